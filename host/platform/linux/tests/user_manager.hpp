// A stand-in of the user's service manager (systemd --user) on the test's
// private session bus.
#pragma once

#include <memory>

#include "platform/linux/tests/stand_in_service.hpp"

namespace kavio::test_support {

// Takes every reload and unit job it is asked for and records the calls.
std::unique_ptr<StandInService> user_manager();

}  // namespace kavio::test_support
