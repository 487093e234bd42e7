// kavio_probe: one run of the shell that opens a document, evaluates a script
// in it and prints the JSON of the result, so tests can compare separate runs.
//
//   kavio_probe DOCUMENT READY_CONDITION SCRIPT_BODY
//
// Storage is the program's own folder ($XDG_DATA_HOME/kavio).
#include <gtk/gtk.h>

#include <cstdio>

#include "page_driver.hpp"
#include "shell.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: kavio_probe DOCUMENT READY_CONDITION SCRIPT_BODY\n", stderr);
        return 2;
    }
    g_set_prgname("kavio");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("kavio_probe: no display\n", stderr);
        return 101;
    }
    auto shell = kavio::Shell::create({kavio::default_storage_dir(), &kavio::AssetTable::embedded(), nullptr});
    if (!shell) {
        std::fprintf(stderr, "kavio_probe: %s\n", shell.error().c_str());
        return 101;
    }
    (*shell)->show();
    if (!kavio::e2e::load((*shell)->view(), kavio::app_uri(argv[1])) ||
        !kavio::e2e::wait_for((*shell)->view(), argv[2], std::chrono::seconds(60))) {
        std::fprintf(stderr, "kavio_probe: %s never became true\n", argv[2]);
        return 1;
    }
    auto result = kavio::e2e::eval((*shell)->view(), argv[3]);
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
