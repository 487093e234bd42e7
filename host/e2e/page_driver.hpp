// Drives the real shell from a test: runs the GTK main loop, evaluates
// JavaScript in the page and waits for conditions in it.
#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace kavio::e2e {

using namespace std::chrono_literals;

// Iterates the main loop until `done()` holds or `timeout` passes; returns done().
bool run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// Iterates the main loop for a while (lets the window system settle).
void run_for(std::chrono::milliseconds duration);

// Runs `start` (which should begin a navigation) and waits until that load has
// finished.
bool wait_for_load(WebKitWebView* view, const std::function<void()>& start, std::chrono::milliseconds timeout = 60s);

// Loads `uri` and waits until the load has finished. Module scripts may still
// be about to run: wait for a condition in the page after this.
bool load(WebKitWebView* view, const std::string& uri, std::chrono::milliseconds timeout = 60s);

// Runs `body` as the body of an async function in the page and returns the
// JSON text of what it returns (awaited); a thrown value becomes an error.
Result<std::string> eval(WebKitWebView* view, std::string_view body, std::chrono::milliseconds timeout = 60s);

// Polls a JavaScript expression until it is true.
bool wait_for(WebKitWebView* view, std::string_view condition, std::chrono::milliseconds timeout = 60s);

// The JSON text of a string, for building page scripts from test values.
std::string js_string(std::string_view text);

}  // namespace kavio::e2e
