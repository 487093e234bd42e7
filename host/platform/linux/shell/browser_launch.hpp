// Handing a web address to the user's browser.
#pragma once

#include <string>

namespace kavio {

// Opens `uri` in the user's default browser for its scheme, started under
// the real-time limit KAVIO was started with rather than the window's; says
// on stderr when it cannot be opened.
void open_in_browser(const std::string& uri);

}  // namespace kavio
