#include "e2e/private_desktop_main.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>

#include <cstdio>

#include "e2e/host_fixture.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/tests/private_session_bus.hpp"

namespace kavio::e2e {

int run_in_private_desktop(int argc, char** argv, GSubprocess** settings_service) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    ScratchDir home;
    g_setenv("HOME", home.path().c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", (home.path() + "/.config").c_str(), TRUE);
    g_setenv("XDG_RUNTIME_DIR", home.path().c_str(), TRUE);
    for (const char* name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CURRENT_DESKTOP"}) g_unsetenv(name);
    g_setenv("GSETTINGS_BACKEND", "dconf", TRUE);
    g_set_prgname("kavio");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("no display: run the end-to-end tests through scripts/with-display.sh\n", stderr);
        return 1;
    }
    test_support::PrivateSessionBus bus;
    GObjectHandle<GSubprocess> dconf(
        g_subprocess_new(G_SUBPROCESS_FLAGS_NONE, nullptr, "/usr/libexec/dconf-service", nullptr));
    if (settings_service) *settings_service = dconf.get();
    const int status = RUN_ALL_TESTS();
    // A test may have left it stopped; a stopped process ends only once resumed.
    g_subprocess_send_signal(dconf.get(), SIGCONT);
    g_subprocess_force_exit(dconf.get());
    g_subprocess_wait(dconf.get(), nullptr, nullptr);
    return status;
}

}  // namespace kavio::e2e
