// The program's one top-level window, which holds the web view.
#pragma once

#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "core/result.hpp"

namespace kavio {

// What the window tells the view it holds; any of them may be left empty.
struct WindowEvents {
    // The client area's new size, whenever it changes while the window is not minimized.
    std::function<void(const RECT& client)> resized;
    // Minimized (false), or shown again (true).
    std::function<void(bool shown)> shown;
    // The window became the active one again.
    std::function<void()> activated;
    // The window moved on the screen.
    std::function<void()> moved;
    // The window is about to be destroyed.
    std::function<void()> closing;
};

class MainWindow {
public:
    // A window titled "KAVIO" with the program's icon, a dark background and
    // a client area of 800 × 600 at 96 dpi, scaled for its monitor; not yet shown.
    static Result<std::unique_ptr<MainWindow>> create(WindowEvents events);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND handle() const { return window_; }
    RECT client_area() const;
    void show();
    // Ends the message loop as if the user had closed the window.
    void close();
    // Runs `task` from the message loop, once the callback now running has returned.
    void post(std::function<void()> task);
    // Runs `task` from the message loop once `delay` has passed, unless the window is gone by then.
    void post_after(std::chrono::milliseconds delay, std::function<void()> task);

private:
    explicit MainWindow(WindowEvents events) : events_(std::move(events)) {}
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void destroy();

    WindowEvents events_;
    std::deque<std::function<void()>> posted_;
    std::map<UINT_PTR, std::function<void()>> timed_;  // by their timers' identifiers
    UINT_PTR last_timer_ = 0;
    HWND window_ = nullptr;  // cleared when the window is destroyed
};

// Runs the thread's message loop until the window is closed.
void run_message_loop();

// Runs it until `done` holds (or the loop is told to quit).
void run_messages_until(const std::function<bool()>& done);

}  // namespace kavio
