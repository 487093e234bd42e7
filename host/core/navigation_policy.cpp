/*
 * Decides what happens to an address a page wants to go to. The app's own addresses load whoever
 * asked, web and mail links go to the browser only when the user asked, and the rest is refused.
 */
#include "core/navigation_policy.hpp"

namespace kavio {
namespace {

bool is_web_address(std::string_view uri) {
    return uri.starts_with("https://") || uri.starts_with("http://") || uri.starts_with("mailto:");
}

}  // namespace

bool is_app_address(std::string_view uri, std::string_view app_origin) {
    if (!uri.starts_with(app_origin)) return false;
    return uri.size() == app_origin.size() || uri[app_origin.size()] == '/';
}

NavigationVerdict decide_navigation(std::string_view uri, std::string_view app_origin, bool by_user) {
    if (is_app_address(uri, app_origin)) return NavigationVerdict::load;
    if (by_user && is_web_address(uri)) return NavigationVerdict::open_in_browser;
    return NavigationVerdict::refuse;
}

}  // namespace kavio
