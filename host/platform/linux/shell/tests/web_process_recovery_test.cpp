// The window's page when its web process is killed: loaded again where it
// was; killed again soon after, a notice in its place whose button brings it
// back; the calls the killed page left waiting never run, and the call under
// way ends without harm.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/page_recovery.hpp"
#include "e2e/host_fixture.hpp"
#include "platform/linux/shell/web_process_recovery.hpp"

namespace kavio::e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kHomeReady[] = "document.getElementById('loadingOverlay').classList.contains('hidden')";

// A process's name and start time from /proc/PID/stat.
struct ProcessStat {
    std::string name;
    char state = 'X';
    pid_t parent = 0;
    unsigned long long started = 0;
};

std::optional<ProcessStat> process_stat(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return std::nullopt;
    ProcessStat stat{line.substr(open + 1, close - open - 1)};
    std::istringstream rest(line.substr(close + 2));
    std::string skip;
    rest >> stat.state >> stat.parent;
    for (int field = 5; field < 22; ++field) rest >> skip;
    rest >> stat.started;
    return stat;
}

// The view's web process: this process's newest living WebKitWebProcess
// (the name is cut at 15 characters), as one a closed view left may still
// be ending.
pid_t web_process() {
    pid_t newest = 0;
    unsigned long long started = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto stat = process_stat(pid);
        if (!stat || stat->parent != getpid() || stat->name != "WebKitWebProces" || stat->state == 'Z') continue;
        if (stat->started >= started) {
            started = stat->started;
            newest = std::stoi(pid);
        }
    }
    return newest;
}

std::string label_of(GtkWidget* widget) {
    if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
    if (GTK_IS_BUTTON(widget)) return gtk_button_get_label(GTK_BUTTON(widget));
    return {};
}

class WebProcessRecoveryTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        watch();
    }
    void TearDown() override {
        recovery_.reset();
        HostTest::TearDown();
    }

    // A fresh recovery, which has never loaded a page again.
    void watch() {
        recovery_.reset();
        recovery_ = std::make_unique<WebProcessRecovery>(window(), view());
    }

    // Kills the view's web process as a fault in it would end it.
    void kill_web_process() {
        const pid_t pid = web_process();
        ASSERT_GT(pid, 0) << "no web process";
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ASSERT_TRUE(run_until([&] { return web_process() != pid; }, 10s));
    }

    // The page at `address` is back and ready, in a process of its own.
    void expect_back(const std::string& address, std::string_view ready) {
        EXPECT_TRUE(wait_for("location.href === " + js_string(app_uri(address)) + " && " + std::string(ready)))
            << address;
        EXPECT_EQ(recovery_->notice(), nullptr);
        EXPECT_EQ(gtk_bin_get_child(GTK_BIN(window())), GTK_WIDGET(view()));
    }

    std::unique_ptr<WebProcessRecovery> recovery_;
};

TEST_F(WebProcessRecoveryTest, AKilledPageIsLoadedAgainAtItsAddress) {
    const struct {
        std::string address;
        std::string_view ready;
    } pages[] = {
        {"index.html", kHomeReady},
        {"wallpaper/index.html?id=hills-fire", "document.getElementById('barTitle').textContent === 'Colinas Fogo'"},
        {"create/index.html", "document.querySelectorAll('#styleGrid canvas').length === 6"},
    };
    for (const auto& page : pages) {
        watch();
        open(page.address, page.ready);
        kill_web_process();
        expect_back(page.address, page.ready);
    }
}

TEST_F(WebProcessRecoveryTest, KilledAgainSoonAfterTheNoticeAndItsButtonBringThePageBack) {
    open("index.html", kHomeReady);
    kill_web_process();
    expect_back("index.html", kHomeReady);
    kill_web_process();

    ASSERT_TRUE(run_until([&] { return recovery_->notice() != nullptr; }, 5s));
    EXPECT_EQ(gtk_bin_get_child(GTK_BIN(window())), recovery_->notice());
    EXPECT_EQ(gtk_widget_get_parent(GTK_WIDGET(view())), nullptr);
    GListHandle parts(gtk_container_get_children(GTK_CONTAINER(recovery_->notice())));
    std::vector<std::string> shown;
    for (GList* part = parts.get(); part; part = part->next) {
        if (gtk_widget_get_visible(GTK_WIDGET(part->data))) shown.push_back(label_of(GTK_WIDGET(part->data)));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{std::string(kPageEndedNotice), std::string(kTryAgainLabel)}));
    GtkWidget* button = GTK_WIDGET(g_list_last(parts.get())->data);
    EXPECT_TRUE(gtk_widget_has_focus(button));
    // The window is still there to answer: painted, with nothing frozen in it.
    wait_for_window_paint();

    // What Enter or Space in the window does: the focused button acts.
    ASSERT_TRUE(gtk_window_activate_focus(window()));
    ASSERT_TRUE(run_until([&] { return recovery_->notice() == nullptr; }, 5s));
    expect_back("index.html", kHomeReady);
}

TEST_F(WebProcessRecoveryTest, CallsLeftWaitingNeverRunAndTheCallUnderWayEndsWithoutHarm) {
    std::unique_ptr<Responder> held;
    std::vector<std::string> ran;
    web_window().set_dispatcher([&](std::string_view command, std::string_view args, Responder& responder) {
        if (command == "hold") {
            held = std::make_unique<Responder>(std::move(responder));
        } else {
            ran.emplace_back(args);
            responder.resolve("feito");
        }
        return true;
    });
    open("create/index.html");
    ASSERT_EQ(eval("hostBridge.invoke('hold', {}); hostBridge.invoke('write', { n: 1 }); return true;"), "true");
    ASSERT_TRUE(run_until([&] { return held != nullptr; }, 5s));

    kill_web_process();
    ASSERT_TRUE(wait_for("document.readyState === 'complete' && window.hostBridge !== undefined"));
    // Its reply goes nowhere, as its page is gone.
    held->resolve("tarde");
    run_for(200ms);
    EXPECT_TRUE(ran.empty()) << ran.front();
    // The page loaded again calls as ever.
    EXPECT_EQ(eval("return await hostBridge.invoke('write', { n: 2 });"), R"("feito")");
    EXPECT_EQ(ran, std::vector<std::string>{R"({"n":2})"});
}

}  // namespace
}  // namespace kavio::e2e
