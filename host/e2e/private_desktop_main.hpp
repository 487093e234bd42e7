// The main() of an end-to-end binary whose tests reach the desktop's settings.
#pragma once

#include <gio/gio.h>

namespace kavio::e2e {

// Runs the binary's tests in a desktop session of the run's own: a scratch
// home (configuration, runtime and data folders inside it, no desktop named),
// a session bus without activatable services and a dconf-service, so nothing
// the tests set reaches the developer's desktop. `settings_service`, when
// given, is told the dconf-service while the tests run (they may stop it).
int run_in_private_desktop(int argc, char** argv, GSubprocess** settings_service = nullptr);

}  // namespace kavio::e2e
