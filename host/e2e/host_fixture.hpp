// A fresh shell for each test: its own storage folder, a dispatcher the test
// chooses, and a record of what it handed to the user's browser.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/page_driver.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/shell/document_server.hpp"
#include "platform/linux/shell/web_window.hpp"

namespace kavio::e2e {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class HostTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a document of the app and waits until `ready` holds in it.
    void open(std::string_view relative, std::string_view ready = "document.readyState === 'complete'");
    // The JSON text of what `body` returns, or "error: " and the error.
    std::string eval(std::string_view body);
    bool wait_for(std::string_view condition) { return e2e::wait_for(view(), condition); }
    // Waits until what the page has drawn so far is painted in the window.
    void wait_for_frame();
    // Waits until the window has painted itself afresh.
    void wait_for_window_paint();
    // The window's pixels as the X server shows them.
    GObjectHandle<GdkPixbuf> capture();

    WebKitWebView* view() const { return window_->view(); }
    GtkWindow* window() const { return window_->window(); }
    WebWindow& web_window() { return *window_; }

    ScratchDir storage_;
    std::vector<std::string> opened_externally_;
    std::vector<std::string> dialogs_;  // texts of alerts the pages showed
    bool answer_dialogs_ = true;        // press "OK" in each as soon as it shows

private:
    static gboolean on_script_dialog(GSignalInvocationHint*, guint, const GValue* values, gpointer self);
    static gboolean answer_open_dialogs(gpointer self);

    std::unique_ptr<WebWindow> window_;
    gulong dialog_hook_ = 0;
    guint answering_ = 0;  // the pending answer to dialogs just shown
};

}  // namespace kavio::e2e
