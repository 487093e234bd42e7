#include "platform/linux/shell/document_server.hpp"

#include <libsoup/soup.h>

#include <utility>

#include "assets/document_response.hpp"
#include "core/app_origin.hpp"
#include "core/navigation_policy.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/shell/web_view.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

void serve(WebKitURISchemeRequest* request, gpointer assets) {
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    DocumentResponse document = serve_document(uri ? uri : "", *static_cast<const AssetTable*>(assets));
    if (document.status != 200) {
        GErrorHandle error(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, document.body.c_str()));
        webkit_uri_scheme_request_finish_error(request, error.get());
        return;
    }
    auto* body = new std::string(std::move(document.body));  // freed with the bytes
    GBytesHandle bytes(g_bytes_new_with_free_func(
        body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body));
    const gint64 size = static_cast<gint64>(g_bytes_get_size(bytes.get()));
    GObjectHandle<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));

    const std::string type(document.content_type);
    GObjectHandle<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
    webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
    webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", type.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

// Every view of the context is served: the one view has a context of its own.
Status serve_app_documents(WebView& web_view, const AssetTable& assets) {
    WebKitWebContext* context = web_view.context.get();
    const std::string scheme(kAppScheme);
    webkit_web_context_register_uri_scheme(context, scheme.c_str(), &serve, const_cast<AssetTable*>(&assets), nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    return ok();
}

std::string app_uri(std::string_view relative) {
    std::string uri(kAppOrigin);
    uri += '/';
    uri += relative;
    return uri;
}

bool is_app_uri(std::string_view uri) { return is_app_address(uri, kAppOrigin); }

}  // namespace kavio
