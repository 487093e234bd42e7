// The desktops' own wallpaper roads, taken where no portal answers, against
// stand-ins that hang or answer late: a pcmanfm-qt that never returns, an
// xfconfd and a Plasma shell that never answer or answer slowly, and the real
// dconf-service stopped. While a call waits the window goes on answering the
// page and repainting; each call settles within the bound with a text that
// names the desktop and where the picture is; a helper program ends with the
// wait or with the window. main() gives the run its own home, session bus
// and dconf-service.
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "commands/commands.hpp"
#include "e2e/host_fixture.hpp"
#include "e2e/private_desktop_main.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/shell/main_window.hpp"
#include "platform/linux/tests/stand_in_service.hpp"

namespace kavio::e2e {
namespace {

namespace fs = std::filesystem;
using test_support::StandInService;

// Short, so that the whole table runs in seconds; the program's own is longer.
constexpr auto kBound = 3000ms;

GSubprocess* dconf_service = nullptr;  // started by main()

constexpr const char* kXfconf = R"(<node><interface name='org.xfce.Xfconf'>
  <method name='GetAllProperties'><arg type='s' direction='in'/><arg type='s' direction='in'/>
    <arg type='a{sv}' direction='out'/></method>
  <method name='SetProperty'><arg type='s' direction='in'/><arg type='s' direction='in'/>
    <arg type='v' direction='in'/></method>
</interface></node>)";

constexpr const char* kPlasmaShell = R"(<node><interface name='org.kde.PlasmaShell'>
  <method name='evaluateScript'><arg type='s' direction='in'/><arg type='s' direction='out'/></method>
</interface></node>)";

// Eight backdrops, as two monitors with four workspaces each make.
GVariant* eight_backdrops(const StandInService::Call& call) {
    if (call.method != "GetAllProperties") return nullptr;
    GVariantBuilder properties;
    g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
    for (int monitor = 0; monitor < 2; ++monitor) {
        for (int workspace = 0; workspace < 4; ++workspace) {
            const std::string key = "/backdrop/screen0/monitor" + std::to_string(monitor) + "/workspace" +
                                    std::to_string(workspace) + "/last-image";
            g_variant_builder_add(&properties, "{sv}", key.c_str(), g_variant_new_string("/old.png"));
        }
    }
    return g_variant_new("(a{sv})", &properties);
}

GVariant* empty_script_answer(const StandInService::Call&) { return g_variant_new("(s)", ""); }

// A process that is still running (a zombie has ended).
bool running(const std::string& pid_file) {
    std::ifstream pid_in(pid_file);
    std::string pid;
    if (!(pid_in >> pid)) return false;
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string field, state;
    if (!(stat >> field >> field >> state)) return false;
    return state != "Z";
}

std::string mate_picture() {
    GObjectHandle<GSettings> settings(g_settings_new("org.mate.background"));
    return GText(g_settings_get_string(settings.get(), "picture-filename")).get();
}

class DesktopRoads : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (HasFatalFailure()) return;
        fs::create_directories(bin_);
        // Never returns: it starts a child of its own and waits for it.
        const std::string stand_in = bin_ + "/pcmanfm-qt";
        std::ofstream(stand_in) << "#!/bin/sh\necho $$ > " << home_.path() << "/helper.pid\nsleep 1000 &\necho $! > "
                                << home_.path() << "/helper-child.pid\nwait\n";
        fs::permissions(stand_in, fs::perms::owner_all);
        open("create/index.html");
    }
    // The platform reads the session's desktop once, when it is made.
    void use_desktop(const char* desktop) {
        g_setenv("XDG_CURRENT_DESKTOP", desktop, TRUE);
        platform_ = make_linux_platform(
            find_main_window, UserFolders{home_.path() + "/Downloads", home_.path() + "/.cache"}, {.desktop = kBound});
        web_window().set_dispatcher(make_command_dispatcher(*platform_));
    }
    void TearDown() override {
        HostTest::TearDown();
        platform_.reset();  // as the program: the shell first, then the platform
        g_setenv("PATH", path_.c_str(), TRUE);
    }

    std::string picture() const { return home_.path() + "/.cache/kavio/kavio-x.png"; }
    std::string helper_pid() const { return home_.path() + "/helper.pid"; }
    std::string helper_child_pid() const { return home_.path() + "/helper-child.pid"; }
    void use_stand_in_programs() { g_setenv("PATH", (bin_ + ":" + path_).c_str(), TRUE); }

    void start_set_wallpaper() {
        ASSERT_EQ(eval("window.settled = null;"
                       " hostBridge.invoke('set_wallpaper', { bytes: [137, 80], filename: 'kavio-x.png' })"
                       "   .then((path) => { settled = { path }; }, (error) => { settled = { error }; });"
                       " return true;"),
                  "true");
    }

    // The window answers a script within a second and paints at its new size.
    void expect_window_alive(int width) {
        const auto answered = e2e::eval(view(), "return settled;", 1s);
        EXPECT_TRUE(answered && *answered == "null") << (answered ? *answered : answered.error());
        gtk_window_resize(window(), width, 600);
        const auto painted = e2e::eval(
            view(),
            "await new Promise((resolve) => { const tick = () => innerWidth === " + std::to_string(width) +
                " ? resolve() : requestAnimationFrame(tick); tick(); });"
                " await new Promise(requestAnimationFrame); return innerWidth;",
            2s);
        EXPECT_TRUE(painted && *painted == std::to_string(width)) << (painted ? *painted : painted.error());
    }

    ScratchDir home_;
    const std::string bin_ = home_.path() + "/bin";
    const std::string path_ = g_getenv("PATH");
    std::unique_ptr<Platform> platform_;
};

TEST_F(DesktopRoads, AStuckOrSlowDesktopNeverHoldsTheWindowAndEachCallSettlesInTime) {
    std::unique_ptr<StandInService> service;
    const struct {
        const char* desktop;
        std::function<void()> arrange;
        std::string outcome;  // "path", or the error text
        std::function<void()> check;
    } cases[] = {
        {"LXQt", [&] { use_stand_in_programs(); },
         "o desktop LXQt (pcmanfm-qt) não respondeu a tempo, mas ainda pode aplicar a mudança pedida; a "
         "imagem foi salva em " +
             picture(),
         [&] { EXPECT_TRUE(run_until([&] { return !running(helper_pid()) && !running(helper_child_pid()); }, 1s)); }},
        {"XFCE",
         [&] {
             service = std::make_unique<StandInService>("org.xfce.Xfconf", "/org/xfce/Xfconf", kXfconf, eight_backdrops,
                                                        StandInService::Answers::never);
         },
         "o serviço de configurações do Xfce não respondeu a tempo; a imagem foi salva em " + picture(), [] {}},
        // One second each: one after the other they would take eight.
        {"XFCE",
         [&] {
             service = std::make_unique<StandInService>("org.xfce.Xfconf", "/org/xfce/Xfconf", kXfconf, eight_backdrops,
                                                        StandInService::Answers::yes, 1000ms);
         },
         "path", [&] { EXPECT_EQ(service->calls().size(), 9u); }},
        {"KDE",
         [&] {
             service = std::make_unique<StandInService>("org.kde.plasmashell", "/PlasmaShell", kPlasmaShell,
                                                        empty_script_answer, StandInService::Answers::never);
         },
         "o shell do Plasma não respondeu a tempo, mas ainda pode aplicar a mudança pedida; a imagem foi salva em " +
             picture(),
         [] {}},
        {"MATE", [] { g_subprocess_send_signal(dconf_service, SIGSTOP); },
         "o serviço de configurações do MATE não respondeu a tempo, mas ainda pode aplicar a mudança pedida; a imagem "
         "foi salva em " +
             picture(),
         [&] {
             // Not confirmed, yet stored once the service goes on: the text
             // never says it failed.
             g_subprocess_send_signal(dconf_service, SIGCONT);
             g_settings_sync();
             EXPECT_EQ(mate_picture(), picture());
         }},
    };
    int width = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.desktop) + " " + c.outcome);
        use_desktop(c.desktop);
        c.arrange();
        const auto started = std::chrono::steady_clock::now();
        start_set_wallpaper();
        expect_window_alive(width += 50);
        ASSERT_TRUE(wait_for("settled !== null"));
        EXPECT_LT(std::chrono::steady_clock::now() - started, kBound + 2s);
        const std::string settled = eval("return settled;");
        EXPECT_EQ(settled, c.outcome == "path" ? R"({"path":)" + json_quote(picture()) + "}"
                                               : R"({"error":)" + json_quote(c.outcome) + "}");
        c.check();
        service.reset();
        g_setenv("PATH", path_.c_str(), TRUE);
    }
}

TEST_F(DesktopRoads, ClosingTheWindowWhileTheDesktopHangsEndsItsHelper) {
    use_desktop("LXQt");
    use_stand_in_programs();
    start_set_wallpaper();
    ASSERT_TRUE(run_until([&] { return running(helper_child_pid()); }, 5s));
    gtk_window_close(window());
    EXPECT_TRUE(run_until([&] { return window() == nullptr; }, 1s));
    TearDown();  // the program ends here: its shell, then its platform
    EXPECT_TRUE(run_until([&] { return !running(helper_pid()) && !running(helper_child_pid()); }, 1s));
}

}  // namespace
}  // namespace kavio::e2e

int main(int argc, char** argv) { return kavio::e2e::run_in_private_desktop(argc, argv, &kavio::e2e::dconf_service); }
