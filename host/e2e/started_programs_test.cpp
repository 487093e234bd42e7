// What the programs kavio starts inherit from it. The window and its web view
// run under a real-time limit of 10 ms with SIGXCPU ignored until WebKit takes
// it; a program kavio starts must get the limit and the signal's disposition
// kavio itself was started with, or a real-time burst of its own would end it.
// Each helper is a stand-in on the run's own PATH or desktop entries that
// writes down what it inherited and exits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "e2e/host_fixture.hpp"
#include "e2e/page_driver.hpp"
#include "e2e/private_desktop_main.hpp"
#include "e2e/program_run.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio::e2e {
namespace {

namespace fs = std::filesystem;

// What a process inherited: its "Max realtime timeout" line of /proc/PID/limits
// and whether it ignores SIGXCPU.
struct Inherited {
    std::string real_time_limit;
    bool ignores_sigxcpu = false;
    bool operator==(const Inherited&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Inherited& inherited) {
    return out << "\"" << inherited.real_time_limit << "\", SIGXCPU " << (inherited.ignores_sigxcpu ? "" : "not ")
               << "ignored";
}

// From the lines of /proc/PID/limits and /proc/PID/status in `files`.
Inherited read_inherited(std::initializer_list<std::string> files) {
    Inherited inherited;
    for (const std::string& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("Max realtime timeout", 0) == 0) inherited.real_time_limit = line;
            if (line.rfind("SigIgn:", 0) == 0) {
                inherited.ignores_sigxcpu = (std::stoull(line.substr(7), nullptr, 16) >> (SIGXCPU - 1)) & 1;
            }
        }
    }
    return inherited;
}

// Presses the home page's footer link, which opens the user's browser, from
// the keyboard (the link is the page's last focusable element) until `opened`
// holds: the page may still be loading when the window shows.
void press_footer_link(const std::function<bool()>& opened) {
    const GText xdotool(g_find_program_in_path("xdotool"));
    ASSERT_TRUE(xdotool) << "xdotool is not installed";
    char* argv[] = {const_cast<char*>(KAVIO_EXECUTABLE), nullptr};
    GPid pid = 0;
    ASSERT_TRUE(g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr));
    for (int attempt = 0; attempt < 20 && !opened(); ++attempt) {
        const ProgramRun keys = run_program(
            {xdotool.get(), "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid), "--name", "^KAVIO$",
             "windowfocus", "--sync", "key", "shift+Tab", "Return"},
            {});
        EXPECT_EQ(keys.status, 0) << keys.err;
        run_until(opened, 1s);
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    g_spawn_close_pid(pid);
}

TEST(StartedPrograms, GetTheRealTimeLimitKavioWasStartedWith) {
    const Inherited own = read_inherited({"/proc/self/limits", "/proc/self/status"});
    ASSERT_FALSE(own.real_time_limit.empty());
    ScratchDir scratch;
    const std::string bin = scratch.path() + "/bin", record = scratch.path() + "/record";
    fs::create_directories(bin);
    std::ofstream(bin + "/stand-in") << "#!/bin/sh\ngrep -h -e '^Max realtime timeout' -e '^SigIgn:'"
                                        " /proc/self/limits /proc/self/status > "
                                     << record << ".part\nmv " << record << ".part " << record << "\n";
    fs::permissions(bin + "/stand-in", fs::perms::owner_all);
    fs::create_symlink(bin + "/stand-in", bin + "/pcmanfm-qt");
    // The user's default browser, found as the desktop finds it.
    const std::string home = g_get_home_dir(), config = g_getenv("XDG_CONFIG_HOME");
    fs::create_directories(home + "/.local/share/applications");
    std::ofstream(home + "/.local/share/applications/stand-in-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Navegador\nExec=" << bin << "/stand-in %u\n";
    fs::create_directories(config);
    std::ofstream(config + "/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/https=stand-in-browser.desktop\n";

    const struct {
        std::string what;
        std::function<void(const std::function<bool()>& helper_ran)> start_helper;
    } cases[] = {
        {"pcmanfm-qt, setting the wallpaper on LXQt",
         [&](const std::function<bool()>&) {
             const ProgramRun run = run_program({KAVIO_EXECUTABLE, "--set", "hills-fire", "--size", "640x360"},
                                                {"XDG_CURRENT_DESKTOP=LXQt", "PATH=" + bin + ":" + g_getenv("PATH")});
             EXPECT_EQ(run.status, 0) << run.err;
         }},
        {"the browser, from the home page's footer link", press_footer_link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(record);
        const auto helper_ran = [&] { return fs::exists(record); };
        c.start_helper(helper_ran);
        ASSERT_TRUE(run_until(helper_ran, 5s)) << "the helper never ran";
        EXPECT_EQ(read_inherited({record}), own);
    }
}

}  // namespace
}  // namespace kavio::e2e

int main(int argc, char** argv) { return kavio::e2e::run_in_private_desktop(argc, argv); }
