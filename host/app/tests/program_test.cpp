// The program above the platforms against a fake shell, platform and system:
// which document it runs and how, what the pages' calls reach, the screen
// from the monitors, the drawing's bound, what each way a run ends becomes,
// and what the system does at the command line's end.
#include "app/program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/tests/fake_clock.hpp"
#include "commands/tests/fake_platform.hpp"

namespace kavio {
namespace {

// A shell whose document's page makes one call, as the test says, and whose
// event loop delivers `next_event` while the program waits. With `posts`, it
// takes posts, and its hidden document posts those bodies before its call.
class FakeShell final : public Shell {
public:
    Result<std::vector<Monitor>> screens = std::vector<Monitor>{{.name = "DP-1", .width = 1920, .height = 1080}};
    Status run_end = ok();
    std::optional<std::pair<std::string, std::string>> page_call;                         // command and argument object
    std::optional<std::vector<std::pair<std::string, std::vector<std::uint8_t>>>> posts;  // address and body
    std::vector<std::string> post_answers;  // "taken", or the refusal's text
    PostReceiver receiver;
    std::function<void()> next_event;

    std::vector<std::string> steps;
    std::vector<std::string> replies;  // what the page's call got: "resolved VALUE" or "rejected VALUE"

    std::vector<std::chrono::milliseconds> limits;  // each hidden run's

    Status run_main_window(std::string_view document, Dispatcher commands) override {
        return run("shown " + std::string(document), commands);
    }
    Status run_hidden_document(std::string_view document, Dispatcher calls,
                               std::chrono::milliseconds time_limit) override {
        limits.push_back(time_limit);
        return run("hidden " + std::string(document), calls);
    }
    bool receive_posts(const PostReceiver& taker) override {
        receiver = taker;
        return posts.has_value();
    }
    void close_document() override { steps.push_back("close"); }
    void run_until(const std::function<bool()>& done) override {
        while (!done() && next_event) {
            steps.push_back("event");
            std::exchange(next_event, nullptr)();
        }
    }
    Result<std::vector<Monitor>> monitors() override {
        steps.push_back("monitors");
        return screens;
    }

private:
    Status run(std::string step, const Dispatcher& calls) {
        steps.push_back(std::move(step));
        for (auto& [address, body] : posts.value_or(std::vector<std::pair<std::string, std::vector<std::uint8_t>>>{})) {
            Status taken = receiver(address, body);
            post_answers.push_back(taken ? "taken" : taken.error());
        }
        if (page_call) {
            dispatch_call(calls, page_call->first, page_call->second,
                          Responder([this](bool resolved, const std::string& json) {
                              replies.push_back((resolved ? "resolved " : "rejected ") + json);
                          }));
        }
        return run_end;
    }
};

class FakeSystem final : public CommandLineSystem {
public:
    Status output = ok();
    int words = 0;
    int exit_status = -1;  // what finish() makes of every status; -1 keeps it
    std::vector<std::string> checked, finished;
    std::ostringstream out_text, err_text;
    test_support::FakeClock local_clock;

    std::uint32_t random_word() override { return static_cast<std::uint32_t>(++words); }
    Result<PixelSize> screen_size(Shell& shell) override { return primary_screen_size(shell); }
    unsigned processors() override { return 3; }
    // A bound that tells the picture's size.
    std::chrono::milliseconds drawing_bound(PixelSize size) override {
        return std::chrono::milliseconds(size.width * 10000 + size.height);
    }
    Status check_output(std::string_view path) override {
        checked.emplace_back(path);
        return output;
    }
    std::string output_target(std::string_view path) override { return "target:" + std::string(path); }
    LocalClock& clock() override { return local_clock; }
    std::ostream& out() override { return out_text; }
    std::ostream& err() override { return err_text; }
    int finish(int status) override {
        finished.push_back(std::to_string(status));
        return exit_status < 0 ? status : exit_status;
    }
};

struct Parts {
    FakeShell shell;
    FakePlatform platform;
    FakeSystem system;

    int run(std::vector<std::string_view> args) { return run_program(args, shell, platform, system); }
};

constexpr std::string_view kPngCall = R"({"bytes":[137,80,78,71]})";
const std::vector<std::uint8_t> kPng = {137, 80, 78, 71};
// hills-fire: flowing hills, Fire, seed 2718, light.
constexpr std::string_view kHillsFire = "&pattern=0&palette=4&seed=2718&light=1";

TEST(Program, WithoutOptionsTheWindowShowsTheStartDocumentWithTheCommands) {
    for (const bool fails : {false, true}) {
        Parts parts;
        if (fails) parts.shell.run_end = Error{"cannot open the display"};
        parts.shell.page_call = {"save_wallpaper", R"({"bytes":[1,2],"filename":"a.png"})"};
        EXPECT_EQ(parts.run({}), fails ? 101 : 0);
        EXPECT_EQ(parts.shell.steps, (std::vector<std::string>{"shown index.html"}));
        // The pages' calls reach the commands, on the program's platform.
        EXPECT_EQ(parts.platform.files["C:\\Users\\u\\Downloads\\a.png"], (std::vector<std::uint8_t>{1, 2}));
        EXPECT_EQ(parts.shell.replies,
                  (std::vector<std::string>{R"(resolved "shown:C:\\Users\\u\\Downloads\\a.png")"}));
        // The shell has told a failure itself; the command line's end is not the window's.
        EXPECT_EQ(parts.system.out_text.str() + parts.system.err_text.str(), "");
        EXPECT_TRUE(parts.system.finished.empty());
    }
}

TEST(Program, ExportDrawsInAHiddenDocumentThatMayOnlyHandOverItsPicture) {
    Parts parts;
    parts.shell.page_call = {"render_done", std::string(kPngCall)};
    EXPECT_EQ(parts.run({"--export", "hills-fire", "--out", "/tmp/a.png", "--size", "320x200"}), 0);
    EXPECT_EQ(parts.system.checked, (std::vector<std::string>{"/tmp/a.png"}));
    EXPECT_EQ(
        parts.shell.steps,
        (std::vector<std::string>{"hidden render/index.html?width=320&height=200" + std::string(kHillsFire), "close"}));
    // Drawn within the system's bound for its size, written where the system says.
    EXPECT_EQ(parts.shell.limits, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(3200200)}));
    EXPECT_EQ(parts.platform.files["target:/tmp/a.png"], kPng);
    EXPECT_EQ(parts.system.out_text.str(), "Salvo em /tmp/a.png\n");

    // Nothing else: the page cannot write a file of its choosing.
    Parts saving;
    saving.shell.page_call = {"save_wallpaper", R"({"bytes":[1],"filename":"x.png"})"};
    saving.shell.run_end = Error{"fechou"};
    EXPECT_EQ(saving.run({"--export", "hills-fire", "--out", "a.png"}), 2);
    EXPECT_EQ(saving.shell.replies, (std::vector<std::string>{R"(rejected "Command save_wallpaper not found")"}));
    EXPECT_TRUE(saving.platform.files.empty());
}

// Rows of a 16-pixel-wide picture, 4 bytes a pixel.
std::vector<std::uint8_t> rows(int count) { return std::vector<std::uint8_t>(static_cast<std::size_t>(count) * 64, 7); }

TEST(Program, WhereTheShellTakesPostsThePagePostsItsPixelsForTheHostToEncode) {
    Parts parts;
    parts.shell.posts = {{{"render/pixels?row=8", rows(8)}, {"render/pixels?row=0", rows(8)}}};
    parts.shell.page_call = {"render_posted", "{}"};
    EXPECT_EQ(parts.run({"--export", "hills-fire", "--out", "/tmp/a.png", "--size", "16x16"}), 0)
        << parts.system.err_text.str();
    EXPECT_EQ(parts.shell.steps,
              (std::vector<std::string>{
                  "hidden render/index.html?width=16&height=16" + std::string(kHillsFire) + "&pixels=1", "close"}));
    EXPECT_EQ(parts.shell.post_answers, (std::vector<std::string>{"taken", "taken"}));
    const std::vector<std::uint8_t>& png = parts.platform.files["target:/tmp/a.png"];
    const std::vector<std::uint8_t> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                              'I',  'H', 'D', 'R', 0,    0,    0,    16,   0, 0, 0, 16};
    ASSERT_GE(png.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), png.begin()));
    // The receiver held the run's own state: it is gone with the run.
    EXPECT_FALSE(parts.shell.receiver);

    // A band that is not the picture's fails the post, and the run with its text.
    Parts wrong;
    wrong.shell.posts = {{{"render/pixels?row=0", rows(16)}, {"render/pixels?row=4", rows(1)}}};
    wrong.shell.page_call = {"render_posted", "{}"};
    EXPECT_EQ(wrong.run({"--export", "hills-fire", "--out", "/tmp/a.png", "--size", "16x16"}), 2);
    EXPECT_EQ(wrong.shell.post_answers[1], "uma linha da imagem chegou duas vezes");
    EXPECT_EQ(wrong.system.err_text.str(), "kavio: o desenho chegou ilegível: uma linha da imagem chegou duas vezes\n");
    EXPECT_TRUE(wrong.platform.files.empty());
}

TEST(Program, TheScreenIsThePrimaryMonitorOrTheFirst) {
    const Monitor side{.name = "HDMI-A-1", .x = 2560, .width = 1080, .height = 1920};
    const Monitor main{.name = "DP-1", .width = 2560, .height = 1440, .scale = 2, .primary = true};
    const struct {
        Result<std::vector<Monitor>> screens;
        int status;
        std::string drawn_at, err;
    } cases[] = {
        {std::vector<Monitor>{side, main}, 0, "width=2560&height=1440", ""},
        {std::vector<Monitor>{side, {.name = "DP-1", .width = 1366, .height = 768}}, 0, "width=1080&height=1920", ""},
        {Error{"não foi possível abrir a tela"}, 2, "", "kavio: não foi possível abrir a tela\n"},
        // Beyond what a picture can be: the nearest size that can.
        {std::vector<Monitor>{{.name = "DP-1", .width = 20000, .height = 1000, .primary = true}}, 0,
         "width=16384&height=1000", ""},
    };
    for (const auto& c : cases) {
        Parts parts;
        parts.shell.screens = c.screens;
        parts.shell.page_call = {"render_done", std::string(kPngCall)};
        EXPECT_EQ(parts.run({"--export", "hills-fire", "--out", "a.png", "--size", "screen"}), c.status);
        std::vector<std::string> steps = {"monitors"};
        if (!c.drawn_at.empty()) {
            steps.insert(steps.end(), {"hidden render/index.html?" + c.drawn_at + std::string(kHillsFire), "close"});
        }
        EXPECT_EQ(parts.shell.steps, steps);
        EXPECT_EQ(parts.system.err_text.str().substr(0, c.err.size()), c.err);
    }
}

TEST(Program, AHiddenDocumentThatEndsWithoutItsPictureIsAPlatformError) {
    const struct {
        std::optional<std::pair<std::string, std::string>> page_call;
        Status run_end;
        std::string err;
    } cases[] = {
        {std::nullopt, Error{"o processo do web view terminou durante o desenho"},
         "kavio: o processo do web view terminou durante o desenho\n"},
        {std::pair<std::string, std::string>{"render_failed", R"({"text":"sem memória"})"}, ok(),
         "kavio: o desenho falhou: sem memória\n"},
        {std::pair<std::string, std::string>{"render_done", R"({"bytes":[300]})"}, ok(),
         "kavio: o desenho chegou ilegível"},
        // A shell that ends a hidden run well without close_document().
        {std::nullopt, ok(), "kavio: o desenho terminou sem uma imagem\n"},
    };
    for (const auto& c : cases) {
        Parts parts;
        parts.shell.page_call = c.page_call;
        parts.shell.run_end = c.run_end;
        EXPECT_EQ(parts.run({"--export", "hills-fire", "--out", "a.png"}), 2) << c.err;
        EXPECT_EQ(parts.system.err_text.str().substr(0, c.err.size()), c.err);
        EXPECT_TRUE(parts.platform.files.empty());
    }
}

TEST(Program, SetWaitsInTheShellsEventLoopForTheDesktopsAnswer) {
    Parts parts;
    parts.shell.page_call = {"render_done", std::string(kPngCall)};
    parts.platform.answer_later = true;
    parts.shell.next_event = [&parts] { parts.platform.pending(); };
    EXPECT_EQ(parts.run({"--set", "hills-fire"}), 0) << parts.system.err_text.str();
    const std::string file = "C:\\Users\\u\\AppData\\Local\\Temp\\kavio\\kavio-hills-fire.png";
    EXPECT_EQ(parts.platform.files[file], kPng);
    EXPECT_EQ(parts.shell.steps.back(), "event");
    EXPECT_EQ(parts.system.out_text.str(), "Papel de parede definido: shown:" + file + "\n");
}

TEST(Program, RandomTakesItsWordsFromTheSystem) {
    Parts parts;
    parts.shell.page_call = {"render_done", std::string(kPngCall)};
    EXPECT_EQ(parts.run({"--export", "random", "--out", "a.png"}), 0);
    EXPECT_GT(parts.system.words, 0);
    EXPECT_EQ(parts.system.out_text.str().rfind("Desenhado: ", 0), 0u) << parts.system.out_text.str();
}

TEST(Program, TheSystemHasTheLastWordOnTheCommandLinesStatus) {
    const struct {
        std::vector<std::string_view> args;
        int exit_status, status;
        std::string finished;
    } cases[] = {
        {{"--list"}, -1, 0, "0"},
        {{"--export", "no-such-picture", "--out", "a.png"}, -1, 1, "1"},
        // Such as output that never reached its reader.
        {{"--list"}, 2, 2, "0"},
    };
    for (const auto& c : cases) {
        Parts parts;
        parts.system.exit_status = c.exit_status;
        EXPECT_EQ(parts.run(c.args), c.status);
        EXPECT_EQ(parts.system.finished, (std::vector<std::string>{c.finished}));
    }
}

TEST(Program, EveryScreenGoesThroughThePlatformsWallpaperRoad) {
    Parts parts;
    parts.shell.screens = std::vector<Monitor>{{.name = "DP-1", .width = 1920, .height = 1080, .primary = true},
                                               {.name = "HDMI-A-1", .x = 1920, .width = 1080, .height = 1920}};
    parts.shell.page_call = {"render_done", std::string(kPngCall)};
    parts.platform.answer_later = true;
    parts.shell.next_event = [&parts] { parts.platform.pending(); };
    EXPECT_EQ(parts.run({"--set", "hills-fire", "--size", "screens"}), 0)
        << parts.system.err_text.str() << parts.system.out_text.str();
    ASSERT_EQ(parts.platform.requests.size(), 1u);
    const WallpaperRequest& request = parts.platform.requests.front();
    EXPECT_EQ(request.monitors, parts.shell.screens.value());
    ASSERT_EQ(request.shown.renditions.size(), 2u);
    EXPECT_EQ(request.shown.renditions[1].file, "kavio-hills-fire-1080x1920.png");
    const std::string folder = "C:\\Users\\u\\AppData\\Local\\Temp\\kavio\\";
    EXPECT_EQ(parts.platform.files[folder + "kavio-hills-fire-1920x1080.png"], kPng);
    EXPECT_EQ(parts.shell.steps.back(), "event");
}

}  // namespace
}  // namespace kavio
