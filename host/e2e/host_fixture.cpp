/*
 * Gives each test a live window on the GTK main loop and tears it down again. SetUp builds the
 * window over the scratch folder and hooks the script-dialog signal; the hook records each message
 * and queues an idle callback that presses OK. Tests then load pages, run scripts and capture
 * pixels through that one window, so none of the helpers works before SetUp has succeeded.
 */
#include "e2e/host_fixture.hpp"

#include <glib/gstdio.h>

#include <filesystem>
#include <utility>

namespace kavio::e2e {

ScratchDir::ScratchDir() {
    char* dir = g_dir_make_tmp("kavio-e2e-XXXXXX", nullptr);
    // A failed creation leaves the path empty, which the destructor takes as nothing to remove.
    path_ = dir ? dir : "";
    g_free(dir);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void HostTest::SetUp() {
    auto shell = WebWindow::create({storage_.path(), &AssetTable::embedded(),
                                    [this](const std::string& uri) { opened_externally_.push_back(uri); }});
    ASSERT_TRUE(shell.ok()) << shell.error();
    window_ = std::move(*shell);
    window_->show();
    // Alerts are recorded (a hook sees them before the shell shows them) and,
    // unless a test answers them itself, answered once shown, so no page's
    // script waits on a dialog.
    dialog_hook_ = g_signal_add_emission_hook(g_signal_lookup("script-dialog", WEBKIT_TYPE_WEB_VIEW), 0,
                                              &HostTest::on_script_dialog, this, nullptr);
}

void HostTest::TearDown() {
    g_signal_remove_emission_hook(g_signal_lookup("script-dialog", WEBKIT_TYPE_WEB_VIEW), dialog_hook_);
    // A callback left pending would run with a pointer to a destroyed fixture. The hook goes first
    // so that no new one can be queued.
    if (answering_) g_source_remove(std::exchange(answering_, 0));
    window_.reset();
}

gboolean HostTest::on_script_dialog(GSignalInvocationHint*, guint, const GValue* values, gpointer self) {
    auto* test = static_cast<HostTest*>(self);
    auto* dialog = static_cast<WebKitScriptDialog*>(g_value_get_boxed(&values[1]));
    test->dialogs_.emplace_back(webkit_script_dialog_get_message(dialog));
    // However many dialogs arrive before the idle callback runs, one callback answers them all.
    if (test->answer_dialogs_ && !test->answering_) test->answering_ = g_idle_add(&HostTest::answer_open_dialogs, self);
    return TRUE;  // stays for the next one
}

gboolean HostTest::answer_open_dialogs(gpointer self) {
    auto* test = static_cast<HostTest*>(self);
    // Returning G_SOURCE_REMOVE ends this source, so its id must not stay behind for TearDown to
    // remove again.
    test->answering_ = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        if (GTK_IS_MESSAGE_DIALOG(item->data) &&
            gtk_window_get_transient_for(GTK_WINDOW(item->data)) == test->window()) {
            gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
        }
    }
    g_list_free(windows);
    return G_SOURCE_REMOVE;
}

// A failed assertion returns from this helper only; the calling test goes on.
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
    // An idle window may have no frame due, so one is requested after the handler is connected.
    gtk_widget_queue_draw(GTK_WIDGET(view()));
    const bool done = run_until([&] { return painted; }, 10s);
    // The handler points at a local variable, so it goes before the assertion can return.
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
    // A page's own string arrives in JSON quotes, so a returned "error: x" still differs from a
    // failure.
    return result ? *result : "error: " + result.error();
}

}  // namespace kavio::e2e
