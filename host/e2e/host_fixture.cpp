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

void HostTest::wait_for_frame() {
    // The second animation frame begins only once the shell has taken the
    // painting of the first, which holds everything drawn before it.
    ASSERT_EQ(eval("await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));"
                   " return true;"),
              "true");
    wait_for_window_paint();
}

void HostTest::wait_for_window_paint() {
    GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(window()));
    bool painted = false;
    const gulong handler = g_signal_connect(
        clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer flag) { *static_cast<bool*>(flag) = true; }),
        &painted);
    gtk_widget_queue_draw(GTK_WIDGET(view()));
    const bool done = run_until([&] { return painted; }, 10s);
    g_signal_handler_disconnect(clock, handler);
    ASSERT_TRUE(done) << "the window never painted";
}

GObjectHandle<GdkPixbuf> HostTest::capture() {
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window()));
    return GObjectHandle<GdkPixbuf>(
        gdk_pixbuf_get_from_window(gdk, 0, 0, gdk_window_get_width(gdk), gdk_window_get_height(gdk)));
}

std::string HostTest::eval(std::string_view body) {
    auto result = e2e::eval(view(), body);
    return result ? *result : "error: " + result.error();
}

}  // namespace kavio::e2e
