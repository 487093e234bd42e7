// With neither a portal nor GNOME background settings kept anywhere, setting
// the wallpaper fails with a clear text and leaves the written file. main()
// removes the session bus and, by its argument, the settings: "--no-schema"
// hides the background schema, "--memory-settings" keeps settings in memory
// only (GLib's fallback where no settings service is installed),
// "--unreachable-settings" uses the settings service's own backend with no
// bus to reach it, "--no-settings-service" with a bus that has no service.
#include <glib.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/linux/linux_platform.hpp"
#include "platform/linux/tests/command_call.hpp"
#include "platform/linux/tests/private_session_bus.hpp"
#include "platform/linux/tests/temp_folder.hpp"

namespace kavio {
namespace {

const char* expected_text =
    "nenhum portal do ambiente de trabalho respondeu e as configurações de fundo do GNOME não estão disponíveis";

TEST(NoWallpaperService, SetWallpaperFailsClearlyAndTheFileStays) {
    test_support::TempFolder home;
    auto platform = make_linux_platform(nullptr, UserFolders{home / "Downloads", home / ".cache"});
    const std::vector<std::uint8_t> picture{137, 80, 78, 71};
    auto settled = test_support::run_command(*platform, "set_wallpaper", picture, "kavio-x.png");
    EXPECT_FALSE(settled.resolved);
    EXPECT_EQ(settled.text, expected_text);
    EXPECT_EQ(test_support::read_file(home.path() / ".cache/kavio/kavio-x.png"), picture);
}

}  // namespace
}  // namespace kavio

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "--no-schema";
    kavio::test_support::TempFolder scratch;
    g_setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + scratch / "no-bus").c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", scratch.path().c_str(), TRUE);
    g_setenv("XDG_CURRENT_DESKTOP", "GNOME", TRUE);
    std::optional<kavio::test_support::PrivateSessionBus> bus;
    if (mode == "--memory-settings") {
        g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
    } else if (mode == "--unreachable-settings" || mode == "--no-settings-service") {
        g_setenv("GSETTINGS_BACKEND", "dconf", TRUE);
        g_setenv("XDG_RUNTIME_DIR", scratch.path().c_str(), TRUE);
        if (mode == "--no-settings-service") bus.emplace();
        kavio::expected_text =
            "a configuração de fundo picture-uri não foi guardada: o serviço de configurações não está acessível";
    } else {
        g_setenv("GSETTINGS_BACKEND", "keyfile", TRUE);
        g_setenv("XDG_DATA_DIRS", scratch.path().c_str(), TRUE);
        g_unsetenv("GSETTINGS_SCHEMA_DIR");
    }
    return RUN_ALL_TESTS();
}
