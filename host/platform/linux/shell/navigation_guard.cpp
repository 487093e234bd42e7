// Where the window's web view may go: the shared navigation policy applied
// to its own navigations, its frames' and the new windows pages ask for, all
// through WebKit's decide-policy.
#include "core/app_origin.hpp"
#include "core/navigation_policy.hpp"
#include "platform/linux/shell/document_server.hpp"
#include "platform/linux/shell/web_view.hpp"
#include "shell/web_view_parts.hpp"

namespace kavio {
namespace {

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer open_external) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* raw_uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string uri = raw_uri ? raw_uri : "";
    const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    // WebKit does not say which frame a navigation is for, so a person's own
    // action is the sign: a link they clicked, or a window they opened. An
    // embedded frame loading, or a page's script navigating, is neither.
    const bool by_user = webkit_navigation_action_is_user_gesture(action) &&
                         (new_window ||
                          webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED);

    const NavigationVerdict verdict = decide_navigation(uri, kAppOrigin, by_user);
    if (verdict == NavigationVerdict::load && !new_window) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    switch (verdict) {
        case NavigationVerdict::load:
            webkit_web_view_load_uri(view, app_uri(uri.substr(kAppOrigin.size() + 1)).c_str());
            break;
        case NavigationVerdict::open_in_browser:
            if (const auto& open = *static_cast<OpenExternal*>(open_external)) open(uri);
            break;
        case NavigationVerdict::refuse: break;
    }
    return TRUE;
}

}  // namespace

// An app document asked for in a new window opens in this one.
Status guard_navigation(WebView& web_view) {
    // The handler owns its copy, released with the view's connection.
    g_signal_connect_data(
        web_view.view.get(), "decide-policy", G_CALLBACK(on_decide_policy), new OpenExternal(web_view.open_external),
        [](gpointer data, GClosure*) { delete static_cast<OpenExternal*>(data); }, GConnectFlags{});
    return ok();
}

}  // namespace kavio
