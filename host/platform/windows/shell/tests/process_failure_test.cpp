// The window when the runtime loses its page, on the fake runtime: the page
// comes back where it was (reloaded, or in a new view once the browser
// process has ended), failures that leave the page alone change nothing, and
// a page lost again soon after gives way to a text and a button that brings
// it back.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "platform/windows/shell/failure_panel.hpp"
#include "platform/windows/shell/tests/fake_web_view_run.hpp"
#include "platform/windows/shell/tests/null_window_driver.hpp"
#include "platform/windows/wide_text.hpp"

namespace {

using fake_web_view::all;
using fake_web_view::Entry;
using fake_web_view::expect_clean;
using fake_web_view::FakeRuntimeRun;
using fake_web_view::find;
using fake_web_view::kNowhere;
using fake_web_view::Log;
using fake_web_view::text_of;

constexpr char kCreatePage[] = "kavio://app/create/index.html";
// A call the page makes once it is back: the bridge answers from the view showing it.
constexpr char kCall[] = R"(message kavio://app/create/index.html {"id":1,"command":"nope","args":{}})";
constexpr char kReply[] = R"({"id":1,"reply":"[false,\"Command nope not found\"]"})";

std::string window_profile() {
    wchar_t* path = nullptr;
    SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path);
    std::string folder = path ? kavio::to_utf8(path) + "\\kavio" : "";
    CoTaskMemFree(path);
    return folder;
}

// The failure panel of the program's window once it shows (looked for with
// a generous bound, while the program runs); or null.
HWND wait_for_panel(const RunningProgram& program) {
    for (int attempt = 0; attempt < 1200 && program.running(); ++attempt) {
        const HWND window = program.window_of_class(L"KavioMainWindow", false);
        const HWND panel = window ? FindWindowExW(window, nullptr, kavio::kFailurePanelClass, nullptr) : nullptr;
        if (panel && IsWindowVisible(panel)) return panel;
        Sleep(50);
    }
    return nullptr;
}

std::string count_of(const Log& log, std::initializer_list<std::string_view> start) {
    return std::to_string(all(log, start).size());
}

TEST(ProcessFailure, TheLostPageComesBackWhereItWas) {
    const NullWindowDriver null_driver;
    const struct {
        const char* kind;
        std::size_t reloads;       // of the page shown
        std::size_t environments;  // the runtime's: a second one for a new view
    } cases[] = {
        {"render-exited", 1, 1},
        {"render-unresponsive", 1, 1},
        {"browser-exited", 0, 2},
        // The runtime mends these itself, or they touch no document of the app's.
        {"frame-render-exited", 0, 1},
        {"gpu-exited", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The home page, the create page, then the create page again if it comes back.
        const std::size_t loads = 2 + c.reloads + (c.environments - 1);
        FakeRuntimeRun run({
            std::string("navigate page ") + kCreatePage,
            std::string("process-failed ") + c.kind,
            "await loaded " + std::to_string(loads),
            kCall,
            "close",
        });
        ASSERT_TRUE(run.program().started());
        EXPECT_EQ(run.program().exit_status(), 0u) << text_of(run.log());
        const Log log = run.log();
        expect_clean(log);
        EXPECT_EQ(all(log, {"reload", kCreatePage}).size(), c.reloads) << text_of(log);
        EXPECT_EQ(all(log, {"reload"}).size(), c.reloads) << text_of(log);
        const auto environments = all(log, {"environment"});
        ASSERT_EQ(environments.size(), c.environments) << text_of(log);
        // The new view keeps the window's profile and opens the page it lost.
        for (const Entry& environment : environments) EXPECT_EQ(environment[2], window_profile());
        const auto navigations = all(log, {"navigate"});
        ASSERT_EQ(navigations.size(), c.environments) << text_of(log);
        if (c.environments == 2) {
            EXPECT_EQ(navigations.back()[1], kCreatePage);
        }
        EXPECT_EQ(all(log, {"loaded"}).size(), loads) << text_of(log);
        EXPECT_NE(find(log, {"post-json", kReply}, find(log, {"step", kCall})), kNowhere) << text_of(log);
    }
}

TEST(ProcessFailure, APageLostAgainSoonAfterGivesWayToAButtonThatBringsItBack) {
    const NullWindowDriver null_driver;
    const struct {
        const char* first;
        const char* second;
    } cases[] = {
        {"render-exited", "render-unresponsive"},
        {"browser-exited", "browser-exited"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + ", then " + c.second);
        FakeRuntimeRun run({
            std::string("navigate page ") + kCreatePage,
            std::string("process-failed ") + c.first,
            "await loaded 3",
            std::string("process-failed ") + c.second,
            // Once the button is pressed: a new view, on the page lost.
            "await loaded 4",
            kCall,
            "close",
        });
        ASSERT_TRUE(run.program().started());
        const HWND panel = wait_for_panel(run.program());
        ASSERT_NE(panel, nullptr) << text_of(run.log());

        // Over the whole window, with its text and its button, which has the keyboard.
        const HWND window = GetParent(panel);
        RECT panel_area{}, client{};
        GetClientRect(panel, &panel_area);
        GetClientRect(window, &client);
        EXPECT_TRUE(EqualRect(&panel_area, &client));
        const HWND button = GetDlgItem(panel, kavio::kRetryButtonId);
        EXPECT_EQ(window_text(GetDlgItem(panel, kavio::kFailureTextId)), kavio::kFailureText);
        EXPECT_EQ(window_text(button), kavio::kRetryLabel);
        GUITHREADINFO focus{};
        focus.cbSize = sizeof focus;
        GetGUIThreadInfo(GetWindowThreadProcessId(panel, nullptr), &focus);
        EXPECT_EQ(focus.hwndFocus, button);
        // No reload in a loop: the lost view was closed instead.
        Log log = run.log();
        const std::size_t second = find(log, {"step", std::string("process-failed ") + c.second});
        ASSERT_NE(second, kNowhere) << text_of(log);
        EXPECT_EQ(find(log, {"reload"}, second), kNowhere) << text_of(log);
        EXPECT_NE(find(log, {"controller-closed", "1"}, second), kNowhere) << text_of(log);
        const std::string environments_before = count_of(log, {"environment"});

        PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kavio::kRetryButtonId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        EXPECT_EQ(run.program().exit_status(), 0u) << text_of(run.log());
        log = run.log();
        expect_clean(log);
        EXPECT_EQ(count_of(log, {"environment"}), std::to_string(std::stoi(environments_before) + 1)) << text_of(log);
        EXPECT_EQ(all(log, {"navigate"}).back()[1], kCreatePage) << text_of(log);
        EXPECT_NE(find(log, {"post-json", kReply}, find(log, {"step", kCall})), kNowhere) << text_of(log);
    }
}

}  // namespace
