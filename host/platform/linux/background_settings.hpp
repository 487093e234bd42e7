// Setting the desktop wallpaper through a desktop's own background settings
// (GSettings), for sessions without a desktop portal.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/desktop_wait.hpp"

namespace kavio {

// One desktop's background schema and the keys that name the picture.
struct BackgroundSchema {
    const char* desktop;            // "GNOME", named in the texts
    const char* id;                 // "org.gnome.desktop.background"
    std::vector<const char*> keys;  // every key that names the picture; a key the schema lacks is passed over
    bool uri;                       // the keys hold a file URI; otherwise a plain path
    const char* dark_key;           // the key of the picture shown under the dark style; none where there is none
};

extern const BackgroundSchema kGnomeBackground;     // picture-uri and picture-uri-dark (dark mode shows that one)
extern const BackgroundSchema kCinnamonBackground;  // picture-uri
extern const BackgroundSchema kMateBackground;      // picture-filename, a path

// Whether the schema is installed and its settings are kept by a settings
// service (not only in this process's memory).
bool background_settings_available(const BackgroundSchema& schema);
// Whether the installed schema has the key.
bool background_schema_has_key(const BackgroundSchema& schema, const char* key);

// Points the schema's keys at the file. A placement "spanned" (a scene across
// the monitors) goes back to the schema's default in the same change, which
// need not be stored for the set to succeed; any other stays as it is. A
// key that already names the file is given another spelling of the same file
// ("file:///..." or "file://localhost/..."; for a path, "/./" before the
// name), because settings ignore the write of an unchanged value and the
// desktop would keep showing the picture it has loaded from that path.
// Ends `wait` once the settings service has stored the keys, or with a text
// where there is no such schema, the settings are not kept, or they refused or
// lost the change. The service is waited for off the main thread.
void set_wallpaper_with_settings(const BackgroundSchema& schema, const std::string& path,
                                 const std::shared_ptr<DesktopWait>& wait);

// The same with a file for each key: GNOME's light and dark pictures. For a
// scene across the monitors (`spanned`) the schema's picture-options is set
// to "spanned" in the same change, checked writable with the other keys;
// otherwise "spanned" is put back as above.
using BackgroundFiles = std::vector<std::pair<const char*, std::string>>;
void set_background_files(const BackgroundSchema& schema, const BackgroundFiles& files,
                          const std::shared_ptr<DesktopWait>& wait, bool spanned = false);

// After the desktop portal has set one picture: a placement "spanned" goes
// back to the schema's default, where the schema is installed and its
// settings kept. Ends `wait` with ok once the settings service has been
// waited for, whether it stored the change or not, as the picture is set
// either way.
void put_back_spanned_placement(const BackgroundSchema& schema, const std::shared_ptr<DesktopWait>& wait);

}  // namespace kavio
