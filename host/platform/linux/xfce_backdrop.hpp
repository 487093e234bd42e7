// Xfce's wallpaper: the desktop's backdrop properties in its settings
// service (xfconf, over D-Bus).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/desktop_setters.hpp"
#include "platform/linux/desktop_wait.hpp"

namespace kavio {

// Each monitor its own file: `choose` is given the existing last-image
// properties and says which property gets which file (new ones may join).
// An `image_style` is set beside each of them (the same backdrop's
// image-style); none leaves the style as it is.
using BackdropImages = std::vector<std::pair<std::string, std::string>>;
using ChooseBackdrops = std::function<BackdropImages(const std::vector<std::string>& existing)>;
void set_xfce_backdrops(const ChooseBackdrops& choose, const std::string& shown,
                        const std::shared_ptr<DesktopWait>& wait, std::optional<int> image_style = std::nullopt);

// Why a file cannot be given: the settings hold each file's path as a
// string, which must be UTF-8.
Error path_not_text(const std::string& path);

// The row's setters: one picture on every backdrop of every monitor (a
// monitor that has none yet gets one), and each monitor the file drawn for
// it; and its check, the settings service running.
void set_xfce_picture(const std::string& path, std::span<const Monitor> monitors, const Wait& wait);
Result<Prepared> prepare_xfce_backdrops(Platform& files, const WallpaperRequest& request);
void check_xfce(WallpaperDesktop& desktop);

}  // namespace kavio
