#include "platform/windows/shell/page_script.hpp"

#include "core/page_script.hpp"

namespace kavio {

// transport.js, compiled in by the build.
std::string_view windows_transport_source();

std::string windows_page_start_script() { return page_start_script(windows_transport_source()); }

}  // namespace kavio
