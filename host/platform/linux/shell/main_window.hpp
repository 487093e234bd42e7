// The program's one top-level window, which holds the web view.
#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "core/result.hpp"

namespace kavio {

class MainWindow {
public:
    // A window titled "KAVIO" with the program's icon, role and name "main"
    // and a default size of 800 × 600; not yet shown.
    static Result<std::unique_ptr<MainWindow>> create();
    // Destroys the window if it is still open.
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Null once the window has been closed.
    GtkWindow* handle() const { return window_ ? GTK_WINDOW(window_) : nullptr; }
    // Shows the window with what it holds and brings it to the front.
    void show();

private:
    explicit MainWindow(GtkWidget* window);

    GtkWidget* window_;  // cleared by GTK when the window is destroyed
};

// The main window while it is open, else null: the parent the desktop's
// dialogs name, found when one opens.
GtkWindow* find_main_window();

}  // namespace kavio
