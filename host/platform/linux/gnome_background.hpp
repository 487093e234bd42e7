// Setting the desktop wallpaper through GNOME's background settings, for
// sessions without a desktop portal.
#pragma once

#include <string>

namespace kavio {

struct BackgroundOutcome {
    enum class Kind {
        set,
        failed,       // the settings are there but refused the change: `text`
        unavailable,  // no GNOME background settings, or none that are kept
    };
    Kind kind;
    std::string text;
};

// Points picture-uri and picture-uri-dark (where the schema has it; dark mode
// shows that one) at the file; picture-options (the placement) stays as is.
// A key that already names the file is given the other spelling of the same
// file URI ("file:///..." or "file://localhost/..."), because settings ignore
// the write of an unchanged value and the desktop would keep showing the
// picture it has loaded from that path.
BackgroundOutcome set_wallpaper_with_gnome_settings(const std::string& path);

}  // namespace kavio
