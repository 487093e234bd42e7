// The end-to-end tests run inside one GTK process, on a private display.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    g_set_prgname("kavio");
    // Listing the tests (at build time) needs no display.
    if (!GTEST_FLAG_GET(list_tests) && !gtk_init_check(nullptr, nullptr)) {
        std::fputs("no display: run the end-to-end tests through scripts/with-display.sh\n", stderr);
        return 1;
    }
    return RUN_ALL_TESTS();
}
