#include "platform/windows/spanned_wallpaper.hpp"

#include "platform/windows/com_call_error.hpp"

namespace kavio {

Status set_spanned_wallpaper(IDesktopWallpaper& wallpaper, const std::wstring& path) {
    // No monitor named: the picture for all of them.
    if (const HRESULT result = wallpaper.SetWallpaper(nullptr, path.c_str()); FAILED(result)) {
        return com_call_error("SetWallpaper", result);
    }
    if (const HRESULT result = wallpaper.SetPosition(DWPOS_SPAN); FAILED(result)) {
        return com_call_error("SetPosition", result);
    }
    return ok();
}

}  // namespace kavio
