// What every shell gives the program: the app's documents in the system web
// view, in the main window or in a window never shown, and the monitors.
// Each platform's shell (host/platform/<name>/shell/) implements exactly this.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dispatch.hpp"
#include "core/result.hpp"

namespace kavio {

// One connected monitor, in physical pixels (its scale applied).
struct Monitor {
    std::string name;  // the connector ("DP-1", "HDMI-A-1") where the system names one; each shell says what else
    int x = 0;         // its top left corner on the desktop
    int y = 0;
    int width = 0;
    int height = 0;
    double scale = 1;  // physical pixels per logical pixel
    bool primary = false;
    bool operator==(const Monitor&) const = default;
};

enum class Visibility {
    shown,   // the main window, shown and focused: the person's window
    hidden,  // a window never shown, with storage apart from the main window's
};

class Shell {
public:
    virtual ~Shell() = default;

    // Opens `document` (an address relative to the app's origin,
    // "render/index.html?width=…") and runs until its window closes or
    // close_document() is called; the pages' calls go to `calls`, one at a
    // time in arrival order. A shell that cannot be built or run, or a
    // hidden document ended otherwise than by close_document(), is an error
    // in the shell's own words; a shown window's failure has been told to
    // the person (and on the standard error) by then.
    virtual Status run_document(std::string_view document, Visibility visibility, Dispatcher calls) = 0;

    // Ends the running document once the callback now running has returned,
    // as if its window were closed; nothing when none runs.
    virtual void close_document() = 0;

    // Runs the event loop until `done` holds: for an answer that comes
    // through it, such as the desktop's to a new wallpaper.
    virtual void run_until(const std::function<bool()>& done) = 0;

    // The connected monitors, at least one; none, or no display, is an error
    // in the shell's own words.
    virtual Result<std::vector<Monitor>> monitors() = 0;
};

}  // namespace kavio
