#include "platform/linux/shell/page_script.hpp"

#include "core/page_script.hpp"

namespace kavio {

// transport.js, compiled in by the build.
std::string_view linux_transport_source();

std::string linux_page_start_script() { return page_start_script(linux_transport_source()); }

}  // namespace kavio
