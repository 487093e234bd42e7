#include "portal_wallpaper.hpp"

#include <libportal-gtk3/portal-gtk3.h>
#include <libportal/portal.h>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "glib_handles.hpp"

namespace kavio {
namespace {

struct XdpParentFree {
    void operator()(XdpParent* parent) const { xdp_parent_free(parent); }
};
using ParentHandle = std::unique_ptr<XdpParent, XdpParentFree>;

// The window as the dialogs' parent. Only an X11 window is named: elsewhere
// (Wayland) naming it takes a round trip through the window's own main loop,
// which is held still while a command runs.
ParentHandle parent_for(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
    if (window && gtk_widget_get_realized(GTK_WIDGET(window)) &&
        GDK_IS_X11_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window)))) {
        return ParentHandle(xdp_parent_new_gtk(window));
    }
#endif
    return nullptr;
}

// Errors meaning that no wallpaper portal is there to answer: nobody owns or
// can start the portal's name, or what answers has no wallpaper interface.
bool means_no_portal(const GError* error) {
    if (error->domain == G_IO_ERROR) {
        return error->code == G_IO_ERROR_CLOSED || error->code == G_IO_ERROR_NOT_CONNECTED;
    }
    if (error->domain != G_DBUS_ERROR) return false;
    switch (error->code) {
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_UNKNOWN_METHOD:
        case G_DBUS_ERROR_UNKNOWN_INTERFACE:
        case G_DBUS_ERROR_UNKNOWN_OBJECT:
        case G_DBUS_ERROR_DISCONNECTED:
        case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
        case G_DBUS_ERROR_SPAWN_FORK_FAILED:
        case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
        case G_DBUS_ERROR_SPAWN_CHILD_SIGNALED:
        case G_DBUS_ERROR_SPAWN_FAILED:
        case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
        case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
        case G_DBUS_ERROR_SPAWN_PERMISSIONS_INVALID:
        case G_DBUS_ERROR_SPAWN_FILE_INVALID:
        case G_DBUS_ERROR_SPAWN_NO_MEMORY:
            return true;
        default:
            return false;
    }
}

struct Call {
    bool done = false;
    bool set = false;
    GErrorHandle error;
};

void on_answer(GObject* portal, GAsyncResult* result, gpointer data) {
    auto& call = *static_cast<Call*>(data);
    GError* error = nullptr;
    call.set = xdp_portal_set_wallpaper_finish(XDP_PORTAL(portal), result, &error);
    call.error.reset(error);
    call.done = true;
}

}  // namespace

PortalOutcome set_wallpaper_with_portal(GtkWindow* window, const std::string& path) {
    using Kind = PortalOutcome::Kind;
    // The portal library needs a session bus; without one there is no portal.
    GError* bus_error = nullptr;
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &bus_error));
    if (!bus) {
        GErrorHandle ignored(bus_error);
        return {Kind::absent, {}};
    }

    GError* uri_error = nullptr;
    GText uri(g_filename_to_uri(path.c_str(), nullptr, &uri_error));
    if (!uri) return {Kind::refused, error_message(GErrorHandle(uri_error))};

    PrivateMainContext context;
    Call call;
    {
        GObjectHandle<XdpPortal> portal(xdp_portal_new());
        const ParentHandle parent = parent_for(window);
        // The file goes to the portal as a descriptor of the written file.
        xdp_portal_set_wallpaper(portal.get(), parent.get(), uri.get(), XDP_WALLPAPER_FLAG_BACKGROUND, nullptr,
                                 on_answer, &call);
        while (!call.done) g_main_context_iteration(context.get(), TRUE);
    }
    if (call.set) return {Kind::set, {}};
    if (call.error && means_no_portal(call.error.get())) return {Kind::absent, {}};
    return {Kind::refused, "The desktop did not set the wallpaper: " + error_message(call.error)};
}

}  // namespace kavio
