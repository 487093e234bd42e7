// The real kavio executable as a user starts and closes it, and what outlives a run.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/host_fixture.hpp"
#include "e2e/processes.hpp"
#include "e2e/program_run.hpp"

// Xlib last: its macros (None, Status ...) clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kavio::e2e {
namespace {

std::optional<unsigned long> window_pid(Display* x, Window w) {
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    const Atom pid_atom = XInternAtom(x, "_NET_WM_PID", False);
    if (XGetWindowProperty(x, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left, &data) != Success ||
        !data) {
        return std::nullopt;
    }
    const unsigned long pid = count == 1 ? *reinterpret_cast<unsigned long*>(data) : 0;
    XFree(data);
    return pid;
}

// The mapped top-level window of process `pid` titled `title`, if there is one.
std::optional<Window> find_window(Display* x, GPid pid, const std::string& title) {
    Window root_return, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root_return, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (window_pid(x, children[i]) == static_cast<unsigned long>(pid) &&
            XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable &&
            XFetchName(x, children[i], &name) && name) {
            if (title == name) found = children[i];
        }
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

void send_close_request(Display* x, Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, w, False, NoEventMask, &event);
    XFlush(x);
}

// The soft and hard "Max realtime timeout" of a process, as /proc shows them.
std::pair<std::string, std::string> real_time_limits(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/limits");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Max realtime timeout", 0) != 0) continue;
        std::istringstream fields(line.substr(std::string("Max realtime timeout").size()));
        std::string soft, hard;
        fields >> soft >> hard;
        return {soft, hard};
    }
    return {};
}

// Whether a process ignores or handles SIGXCPU, rather than ending by it.
bool takes_sigxcpu(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    const unsigned long long bit = 1ULL << (SIGXCPU - 1);
    bool taken = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("SigIgn:", 0) == 0 || line.rfind("SigCgt:", 0) == 0) {
            taken = taken || (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
        }
    }
    return taken;
}

TEST(KavioProcess, EndsWithStatus101WhenThereIsNoDisplay) {
    const ProgramRun run = run_program({KAVIO_EXECUTABLE}, {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 101);
    EXPECT_NE(run.err.find("kavio: não foi possível abrir a tela"), std::string::npos) << run.err;
}

TEST(KavioProcess, EndsWithStatus0WhenItsWindowIsClosed) {
    ScratchDir home;
    gchar** env = g_environ_setenv(g_get_environ(), "HOME", home.path().c_str(), TRUE);
    env = g_environ_unsetenv(env, "XDG_DATA_HOME");
    env = g_environ_unsetenv(env, "XDG_CACHE_HOME");
    char* argv[] = {const_cast<char*>(KAVIO_EXECUTABLE), nullptr};
    GPid pid = 0;
    ASSERT_TRUE(g_spawn_async(nullptr, argv, env, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr));
    g_strfreev(env);

    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    std::optional<Window> window;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!window && std::chrono::steady_clock::now() < deadline) {
        window = find_window(x, pid, "KAVIO");
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(window.has_value()) << "no window titled KAVIO appeared";
    XWindowAttributes attributes;
    XGetWindowAttributes(x, *window, &attributes);
    EXPECT_EQ(attributes.width, 800);
    EXPECT_EQ(attributes.height, 600);

    // A thread that WebKit makes real-time and that then spins is cut short
    // after 10 ms of processor time, in the window's process and in the web
    // view's processes, which inherit the limit; the hard limit, past which
    // the kernel ends a process, stays as it was.
    std::set<pid_t> processes = descendants(pid);
    EXPECT_GE(processes.size(), 2u) << "the web view's web and network processes";
    processes.insert(pid);
    const std::string hard_before = real_time_limits(getpid()).second;
    for (const pid_t process : processes) {
        EXPECT_EQ(real_time_limits(process), std::make_pair(std::string("10000"), hard_before))
            << "process " << process;
        EXPECT_TRUE(takes_sigxcpu(process)) << "process " << process;
    }

    send_close_request(x, *window);
    int status = -1;
    while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(x);
    ASSERT_TRUE(WIFEXITED(status)) << "kavio did not end after its window was closed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    g_spawn_close_pid(pid);
    EXPECT_TRUE(g_file_test((home.path() + "/.local/share/kavio").c_str(), G_FILE_TEST_IS_DIR))
        << "the web view's storage lives in the user's data folder";
}

TEST(KavioProcess, LocalStorageOutlivesARun) {
    ScratchDir data;
    const std::vector<std::string> env{"XDG_DATA_HOME=" + data.path()};
    const ProgramRun write = run_program({KAVIO_PROBE, "create/index.html", "document.readyState === 'complete'",
                                          "localStorage.setItem('kavio-probe', 'guardado'); return true;"},
                                         env);
    ASSERT_EQ(write.status, 0) << write.err;
    const ProgramRun read = run_program({KAVIO_PROBE, "index.html", "document.readyState === 'complete'",
                                         "return localStorage.getItem('kavio-probe');"},
                                        env);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "\"guardado\"\n");
    EXPECT_TRUE(g_file_test((data.path() + "/kavio").c_str(), G_FILE_TEST_IS_DIR));
}

}  // namespace
}  // namespace kavio::e2e
