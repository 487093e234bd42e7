#include "platform/linux/tests/fake_portal.hpp"

#include <fcntl.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <algorithm>

namespace kavio::test_support {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";

constexpr const char* kWallpaperInterface = R"(
<node>
  <interface name="org.freedesktop.portal.Wallpaper">
    <method name="SetWallpaperFile">
      <arg type="s" name="parent_window" direction="in"/>
      <arg type="h" name="fd" direction="in"/>
      <arg type="a{sv}" name="options" direction="in"/>
      <arg type="o" name="handle" direction="out"/>
    </method>
  </interface>
</node>)";

std::vector<std::uint8_t> read_through(int fd) {
    // The descriptor may be an O_PATH one, which cannot be read itself.
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    std::vector<std::uint8_t> contents;
    const int readable = ::open(proc.c_str(), O_RDONLY | O_CLOEXEC);
    if (readable < 0) return contents;
    std::uint8_t chunk[4096];
    for (ssize_t n; (n = ::read(readable, chunk, sizeof chunk)) > 0;) contents.insert(contents.end(), chunk, chunk + n);
    ::close(readable);
    return contents;
}

std::string target_of(int fd) {
    char path[4096];
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

void on_method_call(GDBusConnection* connection, const gchar* sender, const gchar*, const gchar*, const gchar*,
                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto& portal = *static_cast<FakePortal*>(data);
    const gchar* parent_window = nullptr;
    gint32 fd_index = -1;
    GVariant* options_value = nullptr;
    g_variant_get(parameters, "(&sh@a{sv})", &parent_window, &fd_index, &options_value);
    const GVariantHandle options(options_value);

    WallpaperRequest request;
    request.parent_window = parent_window;
    GUnixFDList* fds = g_dbus_message_get_unix_fd_list(g_dbus_method_invocation_get_message(invocation));
    const int fd = fds ? g_unix_fd_list_get(fds, fd_index, nullptr) : -1;
    if (fd >= 0) {
        request.file_path = target_of(fd);
        request.contents = read_through(fd);
        ::close(fd);
    }
    gboolean show_preview = TRUE;
    const gchar* set_on = "";
    const gchar* token = "t";
    g_variant_lookup(options.get(), "show-preview", "b", &show_preview);
    g_variant_lookup(options.get(), "set-on", "&s", &set_on);
    g_variant_lookup(options.get(), "handle_token", "&s", &token);
    request.show_preview = show_preview;
    request.set_on = set_on;
    portal.record(std::move(request));
    if (portal.answers() == FakePortal::Answers::no_reply) {
        portal.keep_unanswered(invocation);
        return;
    }

    // The request object's path is known to the caller in advance: its unique
    // name without the colon, dots as underscores, then the token.
    std::string caller(sender + 1);
    std::replace(caller.begin(), caller.end(), '.', '_');
    const std::string handle = std::string(kPortalPath) + "/request/" + caller + "/" + token;
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", handle.c_str()));
    if (portal.answers() == FakePortal::Answers::never) return;
    if (portal.answers() == FakePortal::Answers::leaves) {
        // Closing the connection gives up the portal's name.
        g_dbus_connection_flush_sync(connection, nullptr, nullptr);
        g_dbus_connection_close(connection, nullptr, nullptr, nullptr);
        return;
    }
    g_dbus_connection_emit_signal(
        connection, sender, handle.c_str(), "org.freedesktop.portal.Request", "Response",
        g_variant_new("(u@a{sv})", portal.response(), g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
        nullptr);
}

const GDBusInterfaceVTable kVTable = {on_method_call, nullptr, nullptr, {}};

}  // namespace

FakePortal::FakePortal(std::uint32_t response, Serves serves, Answers answers)
    : response_(response),
      answers_(answers),
      served_(kPortalName, kPortalPath, serves == Serves::wallpaper ? kWallpaperInterface : nullptr, &kVTable, this) {}

std::vector<WallpaperRequest> FakePortal::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void FakePortal::keep_unanswered(GDBusMethodInvocation* invocation) {
    std::lock_guard lock(mutex_);
    unanswered_.emplace_back(G_DBUS_METHOD_INVOCATION(g_object_ref(invocation)));
}

void FakePortal::record(WallpaperRequest request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

}  // namespace kavio::test_support
