#include "platform/windows/shell/view_settings.hpp"

#include "platform/windows/shell/com_ptr.hpp"

namespace kavio {
namespace {

// Developers keep the browser's tools and keys in debug builds.
#ifdef NDEBUG
constexpr bool kReleaseBuild = true;
#else
constexpr bool kReleaseBuild = false;
#endif

}  // namespace

void apply_view_settings(ICoreWebView2* view, ICoreWebView2Controller* controller) {
    ComPtr<ICoreWebView2Settings> settings;
    if (SUCCEEDED(view->get_Settings(settings.put()))) {
        // The bubble at the bottom left with the address of the link under the pointer.
        settings->put_IsStatusBarEnabled(FALSE);
        if (kReleaseBuild) {
            settings->put_AreDevToolsEnabled(FALSE);
            settings->put_AreDefaultContextMenusEnabled(FALSE);
            // Ctrl with the wheel, Ctrl+Plus and Ctrl+Minus.
            settings->put_IsZoomControlEnabled(FALSE);
            // Find, print, reload, back and the like; the keys of text fields
            // (copy, paste, select all, undo) keep working.
            if (auto keys = settings.query<ICoreWebView2Settings3>(IID_ICoreWebView2Settings3)) {
                keys->put_AreBrowserAcceleratorKeysEnabled(FALSE);
            }
        }
    }
    // Files dropped on the window do nothing (the view would open them).
    ComPtr<ICoreWebView2Controller> held = ComPtr<ICoreWebView2Controller>::retain(controller);
    if (auto droppable = held.query<ICoreWebView2Controller4>(IID_ICoreWebView2Controller4)) {
        droppable->put_AllowExternalDrop(FALSE);
    }
}

}  // namespace kavio
