#include "e2e/host_fixture.hpp"

#include <glib/gstdio.h>

#include <filesystem>

namespace kavio::e2e {

ScratchDir::ScratchDir() {
    char* dir = g_dir_make_tmp("kavio-e2e-XXXXXX", nullptr);
    path_ = dir ? dir : "";
    g_free(dir);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void HostTest::SetUp() {
    auto shell = Shell::create({storage_.path(), &AssetTable::embedded(),
                                [this](const std::string& uri) { opened_externally_.push_back(uri); }});
    ASSERT_TRUE(shell.ok()) << shell.error();
    shell_ = std::move(*shell);
    shell_->show();
    // Alerts are recorded and dismissed, so no test waits on a modal dialog.
    g_signal_connect(view(), "script-dialog",
                     G_CALLBACK(+[](WebKitWebView*, WebKitScriptDialog* dialog, gpointer self) -> gboolean {
                         auto* test = static_cast<HostTest*>(self);
                         test->dialogs_.emplace_back(webkit_script_dialog_get_message(dialog));
                         return TRUE;
                     }),
                     this);
}

void HostTest::TearDown() { shell_.reset(); }

void HostTest::open(std::string_view relative, std::string_view ready) {
    ASSERT_TRUE(load(view(), app_uri(relative))) << "page " << relative << " did not load";
    ASSERT_TRUE(wait_for(ready)) << "page " << relative << " never became ready: " << ready;
}

std::string HostTest::eval(std::string_view body) {
    auto result = e2e::eval(view(), body);
    return result ? *result : "error: " + result.error();
}

}  // namespace kavio::e2e
