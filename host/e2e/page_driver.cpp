#include "e2e/page_driver.hpp"

#include <optional>

#include "core/json_text.hpp"

namespace kavio::e2e {

bool run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A steady tick wakes the loop now and then to check the deadline.
    const guint tick = g_timeout_add(
        10, [](gpointer) { return gboolean(G_SOURCE_CONTINUE); }, nullptr);
    bool finished = done();
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
        finished = done();
    }
    g_source_remove(tick);
    return finished;
}

void run_for(std::chrono::milliseconds duration) {
    run_until([] { return false; }, duration);
}

bool load(WebKitWebView* view, const std::string& uri, std::chrono::milliseconds timeout) {
    return wait_for_load(
        view, [&] { webkit_web_view_load_uri(view, uri.c_str()); }, timeout);
}

bool wait_for_load(WebKitWebView* view, const std::function<void()>& start, std::chrono::milliseconds timeout) {
    bool finished = false;
    const gulong handler = g_signal_connect(view, "load-changed",
                                            G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer flag) {
                                                if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(flag) = true;
                                            }),
                                            &finished);
    start();
    const bool loaded = run_until([&] { return finished; }, timeout);
    g_signal_handler_disconnect(view, handler);
    return loaded;
}

Result<std::string> eval(WebKitWebView* view, std::string_view body, std::chrono::milliseconds timeout) {
    struct Outcome {
        bool finished = false;
        std::optional<std::string> value;
        std::string error;
    };
    Outcome outcome;
    const std::string wrapped = "return (async () => {\n" + std::string(body) +
                                "\n})().then((v) => JSON.stringify(v === undefined ? null : v),"
                                " (e) => { throw new Error(typeof e === 'string' ? e : String(e && e.stack || e)); });";
    webkit_web_view_call_async_javascript_function(
        view, wrapped.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* out = static_cast<Outcome*>(data);
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result,
                                                                                    &error);
            if (value) {
                char* text = jsc_value_to_string(value);
                out->value = text ? text : "null";
                g_free(text);
                g_object_unref(value);
            } else {
                out->error = error ? error->message : "unknown JavaScript error";
                if (error) g_error_free(error);
            }
            out->finished = true;
        },
        &outcome);
    if (!run_until([&] { return outcome.finished; }, timeout)) {
        // The callback still points at `outcome`: wait for it before leaving.
        run_until([&] { return outcome.finished; }, 60s);
        return Error{"timed out evaluating: " + std::string(body)};
    }
    if (outcome.value) return *outcome.value;
    return Error{outcome.error};
}

bool wait_for(WebKitWebView* view, std::string_view condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const std::string body = "return Boolean(" + std::string(condition) + ");";
    while (std::chrono::steady_clock::now() < deadline) {
        auto result = eval(view, body, timeout);
        if (result && *result == "true") return true;
        run_for(25ms);
    }
    return false;
}

std::string js_string(std::string_view text) { return json_quote(text); }

}  // namespace kavio::e2e
