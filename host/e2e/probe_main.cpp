// kavio_probe: one run of the shell that opens a document, evaluates a script
// in it and prints the JSON of the result, so tests can compare separate runs.
//
//   kavio_probe DOCUMENT READY_CONDITION SCRIPT_BODY [INIT_SCRIPT]
//
// Storage is the program's own folder ($XDG_DATA_HOME/kavio). INIT_SCRIPT, if
// given, runs at the start of every document (benchmarks use it to timestamp
// page events). On stderr the probe reports when the load finished, as
// "load-finished-us N" in CLOCK_MONOTONIC microseconds, for start-up timing.
#include <gtk/gtk.h>

#include <cstdio>

#include "e2e/page_driver.hpp"
#include "platform/linux/shell/document_server.hpp"
#include "platform/linux/shell/web_window.hpp"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fputs("usage: kavio_probe DOCUMENT READY_CONDITION SCRIPT_BODY [INIT_SCRIPT]\n", stderr);
        return 2;
    }
    g_set_prgname("kavio");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("kavio_probe: no display\n", stderr);
        return 101;
    }
    auto shell = kavio::WebWindow::create({kavio::default_storage_dir(), &kavio::AssetTable::embedded(), nullptr});
    if (!shell) {
        std::fprintf(stderr, "kavio_probe: %s\n", shell.error().c_str());
        return 101;
    }
    WebKitWebView* view = (*shell)->view();
    if (argc == 5) {
        WebKitUserScript* init = webkit_user_script_new(argv[4], WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), init);
        webkit_user_script_unref(init);
    }
    (*shell)->show();
    const bool loaded = kavio::e2e::load(view, kavio::app_uri(argv[1]));
    std::fprintf(stderr, "load-finished-us %lld\n", static_cast<long long>(g_get_monotonic_time()));
    if (!loaded || !kavio::e2e::wait_for(view, argv[2], std::chrono::seconds(60))) {
        std::fprintf(stderr, "kavio_probe: %s never became true\n", argv[2]);
        return 1;
    }
    auto result = kavio::e2e::eval(view, argv[3]);
    if (!result) {
        std::fprintf(stderr, "kavio_probe: %s\n", result.error().c_str());
        return 1;
    }
    std::printf("%s\n", result->c_str());
    // Let the web view's storage reach its files before the process ends.
    (*shell).reset();
    kavio::e2e::run_for(std::chrono::milliseconds(300));
    return 0;
}
