// Setting the wallpaper where no portal answers, on each desktop by its own
// setting: the real settings services where Debian ships them headless (dconf
// for Cinnamon and MATE, xfconfd for Xfce) on the test's private session bus,
// a stand-in of the Plasma shell's D-Bus interface and of LXQt's command.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/linux/linux_platform.hpp"
#include "platform/linux/tests/command_call.hpp"
#include "platform/linux/tests/private_session_bus.hpp"
#include "platform/linux/tests/settings_services.hpp"
#include "platform/linux/tests/stand_in_service.hpp"
#include "platform/linux/tests/temp_folder.hpp"

namespace kavio {
namespace {

using test_support::TempFolder;

TempFolder* scratch;

constexpr const char* kPlasmaShell = R"(<node><interface name='org.kde.PlasmaShell'>
  <method name='evaluateScript'><arg type='s' direction='in'/><arg type='s' direction='out'/></method>
</interface></node>)";

std::string setting(const char* schema, const char* key) {
    GObjectHandle<GSettings> settings(g_settings_new(schema));
    return GText(g_settings_get_string(settings.get(), key)).get();
}

GVariant* xfconf(const char* method, GVariant* parameters) {
    GObjectHandle<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    return g_dbus_connection_call_sync(bus.get(), "org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", method,
                                       parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
}

std::string xfce_property(const char* property) {
    GVariant* reply = xfconf("GetProperty", g_variant_new("(ss)", "xfce4-desktop", property));
    if (!reply) return "(none)";
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    std::string text = g_variant_is_of_type(value, G_VARIANT_TYPE_STRING) ? g_variant_get_string(value, nullptr)
                                                                          : g_variant_print(value, FALSE);
    g_variant_unref(value);
    g_variant_unref(reply);
    return text;
}

void set_xfce_property(const char* property, GVariant* value) {
    g_variant_unref(xfconf("SetProperty", g_variant_new("(ssv)", "xfce4-desktop", property, value)));
}

std::string uri_of(const std::string& path) { return GText(g_filename_to_uri(path.c_str(), nullptr, nullptr)).get(); }

TEST(Desktops, EachDesktopGetsThePictureThroughItsOwnSetting) {
    // Xfce's desktop has made its backdrops before KAVIO comes.
    set_xfce_property("/backdrop/screen0/monitor0/workspace0/last-image", g_variant_new_string("/old.png"));
    set_xfce_property("/backdrop/screen0/monitorHDMI-1/workspace1/last-image", g_variant_new_string("/old.png"));
    set_xfce_property("/backdrop/screen0/monitor0/workspace0/image-style", g_variant_new_int32(5));
    test_support::StandInService plasma("org.kde.plasmashell", "/PlasmaShell", kPlasmaShell,
                                        [](const auto&) { return g_variant_new("(s)", ""); });
    const std::string bin = *scratch / "bin";
    std::filesystem::create_directory(bin);
    const std::string lxqt_log = *scratch / "pcmanfm-qt.log";
    std::ofstream(bin + "/pcmanfm-qt") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << lxqt_log << "\n";
    std::filesystem::permissions(bin + "/pcmanfm-qt", std::filesystem::perms::owner_all);

    TempFolder home;
    const std::string picture = home / ".cache/kavio/kavio-x.png";
    const std::string old_path = g_getenv("PATH");

    const struct {
        const char* desktop;
        std::string path_variable;
        std::string error;  // empty: set
        std::function<void()> check;
    } cases[] = {
        {"ubuntu:GNOME", old_path, "",
         [&] { EXPECT_EQ(setting("org.gnome.desktop.background", "picture-uri-dark"), uri_of(picture)); }},
        {"X-Cinnamon", old_path, "",
         [&] { EXPECT_EQ(setting("org.cinnamon.desktop.background", "picture-uri"), uri_of(picture)); }},
        {"MATE", old_path, "", [&] { EXPECT_EQ(setting("org.mate.background", "picture-filename"), picture); }},
        {"XFCE", old_path, "",
         [&] {
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitor0/workspace0/last-image"), picture);
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitorHDMI-1/workspace1/last-image"), picture);
             EXPECT_EQ(xfce_property("/backdrop/screen0/monitor0/workspace0/image-style"), "5");
         }},
        {"KDE", old_path, "",
         [&] {
             ASSERT_EQ(plasma.calls().size(), 1u);
             const std::string script = plasma.calls()[0];
             EXPECT_NE(script.find("writeConfig('Image', \\\"" + uri_of(picture) + "\\\")"), std::string::npos)
                 << script;
         }},
        {"LXQt", bin + ":" + old_path, "",
         [&] {
             EXPECT_EQ(test_support::read_file(lxqt_log), std::vector<std::uint8_t>([&] {
                           std::string s = "--set-wallpaper\n" + picture + "\n";
                           return std::vector<std::uint8_t>(s.begin(), s.end());
                       }()));
         }},
        {"LXQt", old_path, "o desktop LXQt (pcmanfm-qt) não pôde ser iniciada: ", [] {}},
        {"Hyprland", old_path,
         "o desktop Hyprland não oferece ao KAVIO um jeito de mudar o papel de parede; a imagem foi "
         "salva em " +
             picture,
         [] {}},
        {"", old_path,
         "o desktop desconhecido não oferece ao KAVIO um jeito de mudar o papel de parede; a imagem "
         "foi salva em " +
             picture,
         [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop + std::string(" ") + c.error);
        g_setenv("XDG_CURRENT_DESKTOP", c.desktop, TRUE);
        g_setenv("PATH", c.path_variable.c_str(), TRUE);
        // The platform reads the session's desktop once, when it is made.
        auto platform = make_linux_platform(nullptr, UserFolders{home / "Downloads", home / ".cache"});
        auto settled = test_support::run_command(*platform, "set_wallpaper", {137, 80}, "kavio-x.png");
        if (c.error.empty()) {
            EXPECT_TRUE(settled.resolved) << settled.text;
            c.check();
        } else {
            EXPECT_FALSE(settled.resolved);
            EXPECT_EQ(settled.text.substr(0, c.error.size()), c.error);
        }
        EXPECT_EQ(test_support::read_file(picture), (std::vector<std::uint8_t>{137, 80}));
    }
    g_setenv("PATH", old_path.c_str(), TRUE);
}

TEST(Desktops, AServiceThatIsNotThereIsAFailureNeverASuccess) {
    TempFolder home;
    g_setenv("XDG_CURRENT_DESKTOP", "KDE", TRUE);  // no Plasma shell on this bus
    auto platform = make_linux_platform(nullptr, UserFolders{home / "Downloads", home / ".cache"});
    auto settled = test_support::run_command(*platform, "set_wallpaper", {1}, "kavio-y.png");
    EXPECT_FALSE(settled.resolved);
    EXPECT_EQ(settled.text.rfind("o shell do Plasma não está acessível: ", 0), 0u) << settled.text;
}

}  // namespace
}  // namespace kavio

// A private session bus with the real settings services of the desktops
// started on it, their files in a scratch home.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    kavio::test_support::TempFolder scratch;
    kavio::scratch = &scratch;
    g_setenv("HOME", scratch.path().c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), TRUE);
    g_setenv("XDG_RUNTIME_DIR", scratch.path().c_str(), TRUE);
    g_setenv("GSETTINGS_BACKEND", "dconf", TRUE);
    kavio::test_support::PrivateSessionBus bus;
    const kavio::test_support::SettingsServices services;
    return RUN_ALL_TESTS();
}
