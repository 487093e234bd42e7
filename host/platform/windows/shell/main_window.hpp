// The program's one top-level window, which holds the web view.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "core/result.hpp"

namespace kavio {

class MainWindow {
public:
    // Called with the new client area whenever it changes size.
    using Resized = std::function<void(const RECT& client)>;

    // A window titled "KAVIO" with the program's icon, a dark background and
    // a client area of 800 × 600 at 96 dpi, scaled for its monitor; not yet shown.
    static Result<std::unique_ptr<MainWindow>> create(Resized resized);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window_; }
    RECT client_area() const;
    void show();
    // Ends the message loop as if the user had closed the window.
    void close();

private:
    explicit MainWindow(Resized resized) : resized_(std::move(resized)) {}
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    Resized resized_;
    HWND window_ = nullptr;  // cleared when the window is destroyed
};

// Runs the thread's message loop until the window is closed.
void run_message_loop();

}  // namespace kavio
