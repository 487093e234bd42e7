#include "linux_platform.hpp"

namespace kavio {

std::unique_ptr<Platform> make_linux_platform(GtkWindow*) { return std::make_unique<Platform>(); }

}  // namespace kavio
