// Where a navigation of the app's window may go.
#pragma once

#include <string_view>

namespace kavio {

enum class NavigationVerdict {
    load,             // a document of the app's own origin: load it in the window
    open_in_browser,  // a web address a person asked for: hand it to the user's browser
    refuse,           // anything else: drop it silently
};

// Nothing from elsewhere ever loads inside the app's window. A web address
// (http, https, mailto) goes to the user's browser only when a person asked
// for it (`by_user`: a link they clicked, a window their action opened); a
// page loading one by itself, in a frame or by script, gets nothing.
NavigationVerdict decide_navigation(std::string_view uri, std::string_view app_origin, bool by_user);

// True for the app's origin itself and every address below it.
bool is_app_address(std::string_view uri, std::string_view app_origin);

}  // namespace kavio
