// The start script of every document in the Windows web view.
#pragma once

#include <string>

namespace kavio {

// The shared start script around the Windows transport (transport.js).
std::string windows_page_start_script();

}  // namespace kavio
