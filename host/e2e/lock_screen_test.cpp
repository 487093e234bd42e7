// kavio --set … --lock-screen run as a user runs it, each desktop's lock
// screen on a session bus and settings services of the run's own: Plasma's
// kscreenlockerrc read back by KDE's own reader (kreadconfig5), a new file
// each time and every other setting kept; MATE's screensaver picture in
// dconf; GNOME's note; and the desktops without a lock screen setting refused
// before anything is drawn or written.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/desktop_services.hpp"
#include "e2e/file_text.hpp"
#include "e2e/host_fixture.hpp"
#include "e2e/private_desktop_main.hpp"
#include "e2e/program_run.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/tests/stand_in_service.hpp"
#include "wallpaper/kconfig_text.hpp"

namespace kavio::e2e {
namespace {

namespace fs = std::filesystem;

// The lock screen's file as a person's Plasma may have it.
constexpr std::string_view kLockerrc =
    "[$Version]\n"
    "update_info=kscreenlocker.upd:0.1-autolock\n"
    "\n"
    "[Daemon]\n"
    "Timeout=15\n"
    "\n"
    "[Greeter]\n"
    "Theme=org.kde.breeze.desktop\n"
    "\n"
    "[Greeter][Wallpaper][org.kde.image][General]\n"
    "FillMode=2\n"
    "Image=file:///usr/share/wallpapers/Next/\n";

// A value of the file as KDE reads it: kreadconfig5 (or 6), else, where
// neither is installed, KAVIO's own reader.
std::string kde_value(const std::string& file, const KConfigGroup& group, const std::string& key) {
    GText reader(g_find_program_in_path("kreadconfig6"));
    if (!reader) reader = GText(g_find_program_in_path("kreadconfig5"));
    if (!reader) {
        ADD_FAILURE() << "kreadconfig5 is not installed (libkf5config-bin, scripts/deps.sh): read by KAVIO alone";
        return KConfigText(read_text(file)).value(group, key).value_or("");
    }
    std::vector<std::string> args = {reader.get(), "--file", file};
    for (const std::string& name : group) args.insert(args.end(), {"--group", name});
    args.insert(args.end(), {"--key", key});
    const ProgramRun run = run_program(args, {});
    EXPECT_EQ(exit_status(run), 0) << run.err;
    return run.out.substr(0, run.out.find('\n'));
}

class LockScreenTest : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::remove(lockerrc_);
    }

    ProgramRun kavio(const std::string& desktop, std::vector<std::string> args, std::vector<std::string> env = {}) {
        args.insert(args.begin(), KAVIO_EXECUTABLE);
        env.push_back("XDG_CURRENT_DESKTOP=" + desktop);
        return run_program(args, env);
    }

    std::vector<std::string> written() const {
        std::vector<std::string> names;
        if (!fs::exists(folder_)) return names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    const std::string folder_ = std::string(g_get_home_dir()) + "/.cache/kavio";
    const std::string lockerrc_ = std::string(g_get_user_config_dir()) + "/kscreenlockerrc";
};

const KConfigGroup kImage = {"Greeter", "Wallpaper", "org.kde.image", "General"};

// Plasma ignores a file of the same name replaced, so each set gives the lock
// screen a new one, and the one before goes.
TEST_F(LockScreenTest, PlasmasLockScreenGetsANewFileEachTimeAndKeepsEveryOtherSetting) {
    test_support::StandInService plasma = plasma_shell();
    fs::create_directories(fs::path(lockerrc_).parent_path());
    std::ofstream(lockerrc_) << kLockerrc;
    const std::string desktop_file = folder_ + "/kavio-hills-fire.png";
    for (int number : {1, 2}) {
        const ProgramRun run = kavio("KDE", {"--set", "hills-fire", "--size", "640x360", "--lock-screen"});
        ASSERT_EQ(exit_status(run), 0) << number << ": " << run.err;
        const std::string name = "kavio-lock-screen-" + std::to_string(number) + "-hills-fire.png";
        const std::string lock_file = folder_ + "/" + name;
        EXPECT_EQ(run.out, "Papel de parede definido: " + desktop_file + "\nTela de bloqueio: " + lock_file + "\n");
        EXPECT_EQ(written(), (std::vector<std::string>{"kavio-hills-fire.png", name})) << number;
        EXPECT_TRUE(read_text(lock_file) == read_text(desktop_file))
            << "the lock screen's is not the desktop's picture";
        EXPECT_EQ(kde_value(lockerrc_, kImage, "Image"), uri_of(lock_file));
        EXPECT_EQ(kde_value(lockerrc_, kImage, "PreviewImage"), uri_of(lock_file));
        EXPECT_EQ(kde_value(lockerrc_, kImage, "FillMode"), "2");
        EXPECT_EQ(kde_value(lockerrc_, {"Daemon"}, "Timeout"), "15");
        EXPECT_EQ(kde_value(lockerrc_, {"Greeter"}, "Theme"), "org.kde.breeze.desktop");
        // Every other line where it was.
        std::string expected(kLockerrc);
        expected.replace(expected.rfind("Image="), std::string::npos,
                         "Image=" + uri_of(lock_file) + "\nPreviewImage=" + uri_of(lock_file) + "\n");
        EXPECT_EQ(read_text(lockerrc_), expected);
    }
    EXPECT_EQ(plasma.calls().size(), 2u) << "the desktop set each time";
}

// A file of the lock screen's name whose number is too long to be one KAVIO
// gave is neither counted nor removed.
TEST_F(LockScreenTest, AFileWithAnOverlongNumberIsLeftAlone) {
    test_support::StandInService plasma = plasma_shell();
    fs::create_directories(folder_);
    const std::string overlong = "kavio-lock-screen-123456789012345678901-hills-fire.png";
    std::ofstream(folder_ + "/" + overlong) << "not KAVIO's";
    const ProgramRun run = kavio("KDE", {"--set", "hills-fire", "--size", "640x360", "--lock-screen"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    const std::string name = "kavio-lock-screen-1-hills-fire.png";
    EXPECT_EQ(written(), (std::vector<std::string>{"kavio-hills-fire.png", name, overlong}));
    EXPECT_EQ(kde_value(lockerrc_, kImage, "Image"), uri_of(folder_ + "/" + name));
}

TEST_F(LockScreenTest, GnomesLockScreenShowsTheDesktopsOwnPicture) {
    const ProgramRun run = kavio("GNOME", {"--set", "hills-fire", "--size", "640x360", "--lock-screen"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    EXPECT_EQ(run.out, "Papel de parede definido: " + folder_ +
                           "/kavio-hills-fire.png\nTela de bloqueio: o desktop GNOME mostra nela o próprio papel de "
                           "parede; não há nada a definir.\n");
    EXPECT_EQ(written(), (std::vector<std::string>{"kavio-hills-fire.png"}));
}

TEST_F(LockScreenTest, MatesScreensaverGetsThePictureAsItsOwn) {
    const ProgramRun run = kavio("MATE", {"--set", "wave-toxic", "--size", "640x360", "--lock-screen"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    const std::string file = folder_ + "/kavio-wave-toxic.png";
    EXPECT_EQ(run.out, "Papel de parede definido: " + file + "\nTela de bloqueio: " + file + "\n");
    GObjectHandle<GSettings> screensaver(g_settings_new("org.mate.screensaver"));
    EXPECT_EQ(std::string(GText(g_settings_get_string(screensaver.get(), "picture-filename")).get()), file);
}

// MATE's desktop schemas without its screensaver's, as on a MATE where
// mate-screensaver is not installed.
class WithoutMateScreensaver {
public:
    WithoutMateScreensaver() {
        fs::copy_file("/usr/share/glib-2.0/schemas/org.mate.background.gschema.xml",
                      dir_.path() + "/org.mate.background.gschema.xml");
        const GText compile(g_find_program_in_path("glib-compile-schemas"));
        compiled_ = compile && exit_status(run_program({compile.get(), dir_.path()}, {})) == 0;
    }
    bool compiled() const { return compiled_; }
    std::vector<std::string> environment() const {
        return {"GSETTINGS_SCHEMA_DIR=" + dir_.path(), "XDG_DATA_DIRS=" + dir_.path()};
    }

private:
    ScratchDir dir_;
    bool compiled_ = false;
};

TEST_F(LockScreenTest, ADesktopThatCannotIsRefusedBeforeAnythingIsDrawnOrWritten) {
    // So that Xfce is refused for its lock screen and not for a missing service.
    const XfconfService xfce;
    const WithoutMateScreensaver no_mate_screensaver;
    ASSERT_TRUE(no_mate_screensaver.compiled()) << "glib-compile-schemas comes with libglib2.0-bin";
    test_support::StandInService plasma = plasma_shell();
    const std::string slideshow = "[Greeter]\nWallpaperPlugin=org.kde.slideshow\n";
    const auto refused = [](const char* desktop) {
        return "kavio: o desktop " + std::string(desktop) +
               " não tem uma configuração da imagem da tela de bloqueio que o KAVIO possa mudar; defina o papel de "
               "parede sem --lock-screen\n";
    };
    const auto no_timers = [](const char* desktop) {
        return "kavio: o desktop " + std::string(desktop) +
               " só troca o papel de parede com o sol por temporizadores do systemd, e o gerenciador de serviços do "
               "usuário (systemd --user) não está no barramento da sessão; ";
    };
    const struct {
        const char* session;
        std::string lockerrc;  // the lock screen's file before, where there is one
        std::string said;
        std::vector<std::string> env = {};
    } cases[] = {
        {"X-Cinnamon", "", refused("Cinnamon")},
        {"XFCE", "", refused("Xfce")},
        {"LXQt", "", refused("LXQt")},
        {"Hyprland", "", refused("Hyprland")},
        // No user manager runs here either: the reason the sun's check gave is kept.
        {"MATE", "",
         no_timers("MATE") +
             "as configurações do protetor de tela do MATE (org.mate.screensaver) não estão disponíveis: o "
             "mate-screensaver não está instalado aqui\n",
         no_mate_screensaver.environment()},
        {"KDE", slideshow,
         no_timers("KDE Plasma") +
             "a tela de bloqueio do Plasma mostra o papel de parede do plugin org.kde.slideshow, não uma imagem; "
             "escolha \"Imagem\" como papel de parede da tela de bloqueio nas configurações do sistema e tente de novo\n"},
    };
    for (const auto& c : cases) {
        fs::remove(lockerrc_);
        if (!c.lockerrc.empty()) {
            fs::create_directories(fs::path(lockerrc_).parent_path());
            std::ofstream(lockerrc_) << c.lockerrc;
        }
        const ProgramRun run = kavio(c.session, {"--set", "hills-fire", "--size", "640x360", "--lock-screen"}, c.env);
        EXPECT_EQ(exit_status(run), 2) << c.session;
        EXPECT_EQ(run.err, c.said) << c.session;
        EXPECT_EQ(run.out, "") << c.session;
        EXPECT_FALSE(fs::exists(folder_)) << c.session << ": something was written";
        if (!c.lockerrc.empty()) {
            EXPECT_EQ(read_text(lockerrc_), c.lockerrc) << c.session;
        }
    }
    EXPECT_TRUE(plasma.calls().empty()) << "Plasma's desktop was changed";
}

// The screensaver's check keeps the reason the sun's gave before it: without
// a user manager and without mate-screensaver, following the sun is refused
// for the timers, not for the screensaver alone.
TEST_F(LockScreenTest, MatesMissingScreensaverKeepsTheSunsReason) {
    const WithoutMateScreensaver no_mate_screensaver;
    ASSERT_TRUE(no_mate_screensaver.compiled()) << "glib-compile-schemas comes with libglib2.0-bin";
    std::vector<std::string> env = no_mate_screensaver.environment();
    env.push_back("TZ=Europe/Lisbon");
    const ProgramRun run = kavio("MATE", {"--set", "hills-fire", "--follow-sun", "--size", "640x360"}, env);
    EXPECT_EQ(exit_status(run), 2);
    EXPECT_NE(run.err.find("systemd --user"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(folder_)) << "something was written";
}

}  // namespace
}  // namespace kavio::e2e

// The run's own home, session bus and dconf-service.
int main(int argc, char** argv) { return kavio::e2e::run_in_private_desktop(argc, argv); }
