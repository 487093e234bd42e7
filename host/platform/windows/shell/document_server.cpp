// Answers every request of the app's origin from the embedded documents.

#include <shlwapi.h>

#include <string>

#include "assets/document_response.hpp"
#include "core/app_origin.hpp"
#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/hresult_text.hpp"
#include "platform/windows/shell/web_view.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_handles.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

HRESULT answer(ICoreWebView2Environment* environment, const AssetTable& assets,
               ICoreWebView2WebResourceRequestedEventArgs* event) {
    ComPtr<ICoreWebView2WebResourceRequest> request;
    if (HRESULT result = event->get_Request(request.put()); FAILED(result)) return result;
    wchar_t* raw_uri = nullptr;
    if (HRESULT result = request->get_Uri(&raw_uri); FAILED(result)) return result;
    const CoTaskText uri(raw_uri);

    const DocumentResponse document = serve_document(to_wtf8(uri.get()), assets);
    ComPtr<IStream> body(SHCreateMemStream(reinterpret_cast<const BYTE*>(document.body.data()),
                                           static_cast<UINT>(document.body.size())));
    if (!body) return E_OUTOFMEMORY;
    // Module scripts are fetched in CORS mode, and the runtime applies CORS to
    // custom schemes too: each response names the one origin that may read it,
    // the same one the scheme's registration allows.
    const std::wstring headers = L"Content-Type: " + to_utf16(document.content_type) +
                                 L"\nAccess-Control-Allow-Origin: " + to_utf16(kAppOrigin);
    const wchar_t* reason = document.status == 200 ? L"OK" : L"Internal Server Error";
    ComPtr<ICoreWebView2WebResourceResponse> response;
    if (HRESULT result = environment->CreateWebResourceResponse(body.get(), document.status, reason, headers.c_str(),
                                                                response.put());
        FAILED(result)) {
        return result;
    }
    return event->put_Response(response.get());
}

}  // namespace

Status serve_app_documents(WebView& web_view, const AssetTable& assets) {
    ICoreWebView2* view = web_view.view.get();
    ICoreWebView2Environment* environment = web_view.environment.get();
    const std::wstring filter = to_utf16(kAppOrigin) + L"/*";
    if (HRESULT result = view->AddWebResourceRequestedFilter(filter.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
        FAILED(result)) {
        return Error{"cannot ask for the app's requests: " + hresult_text(result)};
    }
    const ComPtr<ICoreWebView2Environment> held_environment = ComPtr<ICoreWebView2Environment>::retain(environment);
    auto handler =
        make_handler<ICoreWebView2WebResourceRequestedEventHandler, IID_ICoreWebView2WebResourceRequestedEventHandler>(
            [held_environment, &assets](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* event) {
                return answer(held_environment.get(), assets, event);
            });
    EventRegistrationToken token{};
    if (HRESULT result = view->add_WebResourceRequested(handler.get(), &token); FAILED(result)) {
        return Error{"cannot serve the app's documents: " + hresult_text(result)};
    }
    return ok();
}

}  // namespace kavio
