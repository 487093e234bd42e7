// The wallpaper commands end to end, in one GTK process on a private display.
// Settings stay in this process's memory, so that even a failed portal step
// never reaches the settings of the developer's desktop.
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
    g_set_prgname("kavio");
    if (!GTEST_FLAG_GET(list_tests) && !gtk_init_check(nullptr, nullptr)) {
        std::fputs("no display: run the end-to-end tests through scripts/with-display.sh\n", stderr);
        return 1;
    }
    return RUN_ALL_TESTS();
}
