// kavio.exe with options under Wine: its texts on the standard output and
// error it was handed, and --export on the fake runtime, at a size given and
// at the screen's, where the hidden document's PNG (posted by the fake on the
// page's behalf: it draws nothing) is written where --out says, the page may
// call nothing else, and a process of the runtime that ends, or a drawing
// that never does, ends the command.
#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/json_text.hpp"
#include "platform/windows/shell/tests/fake_web_view_run.hpp"
#include "platform/windows/shell/tests/null_window_driver.hpp"
#include "platform/windows/wide_text.hpp"

namespace {

namespace fs = std::filesystem;
using fake_web_view::expect_clean;
using fake_web_view::FakeRuntimeRun;
using fake_web_view::find;
using fake_web_view::kNowhere;
using fake_web_view::read_bytes;
using fake_web_view::text_of;

TEST(CommandLine, AnswersOnTheStandardHandlesItWasGiven) {
    const struct {
        std::wstring_view arguments;
        DWORD status;
        std::string out, err;  // how each begins
    } cases[] = {
        {L"--help", 0, "Uso: kavio [OPÇÃO...]\n", ""},
        {L"--version", 0, "kavio 0.1.0\n", ""},
        {L"--list", 0, "hills-fire\tColinas Fogo\tflowing-hills\tfire\tclaro\n", ""},
        {L"--bogus", 1, "", "kavio: opção desconhecida: --bogus\n"},
        {L"--export hills-fire --out x.png --size 0x0", 1, "", "kavio: tamanho fora dos limites: 0x0"},
    };
    for (const auto& c : cases) {
        RunningProgram program(program_path(), c.arguments);
        ASSERT_TRUE(program.started());
        // Read as it comes: --list fills a pipe's buffer before it ends.
        const std::string out = program.output(), err = program.error_output();
        EXPECT_EQ(program.exit_status(), c.status) << kavio::to_utf8(c.arguments);
        EXPECT_EQ(out.substr(0, c.out.size()), c.out) << out;
        EXPECT_EQ(err.substr(0, c.err.size()), c.err) << err;
        if (c.out.empty()) {
            EXPECT_EQ(out, "");
        }
    }
}

std::string call_message(int id, std::string_view command, std::string_view args_json) {
    return "{\"id\":" + std::to_string(id) + ",\"command\":" + kavio::json_quote(command) +
           ",\"args\":" + std::string(args_json) + "}";
}

std::string local_app_data() {
    wchar_t* path = nullptr;
    SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path);
    std::string folder = path ? kavio::to_utf8(path) : "";
    CoTaskMemFree(path);
    return folder;
}

// The primary monitor as this process sees it, under the same window driver.
std::pair<long, long> primary_monitor() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return {info.rcMonitor.right - info.rcMonitor.left, info.rcMonitor.bottom - info.rcMonitor.top};
}

TEST(CommandLine, ExportWritesTheHiddenDocumentsPngOnTheFakeRuntime) {
    const NullWindowDriver null_driver;
    const std::string png = read_bytes(fs::path(KAVIO_ICON_DIR) / "kavio-64.png");
    ASSERT_GT(png.size(), 100u);
    std::string bytes;
    for (const char byte : png) bytes += (bytes.empty() ? "" : ",") + std::to_string(static_cast<unsigned char>(byte));
    const fs::path out = fs::temp_directory_path() / ("kavio-cli-" + std::to_string(GetCurrentProcessId()) + ".png");
    const auto [screen_width, screen_height] = primary_monitor();
    const struct {
        std::wstring_view size;
        long width, height;
    } cases[] = {{L"320x200", 320, 200}, {L"screen", screen_width, screen_height}};

    for (const auto& c : cases) {
        fs::remove(out);
        // hills-fire: flowing hills, Fire, seed 2718, light.
        const std::string page = "kavio://app/render/index.html?width=" + std::to_string(c.width) +
                                 "&height=" + std::to_string(c.height) + "&pattern=0&palette=4&seed=2718&light=1";
        FakeRuntimeRun run(
            {
                "message " + page + " " + call_message(1, "save_wallpaper", R"({"bytes":[1],"filename":"x.png"})"),
                "message " + page + " " + call_message(2, "render_done", "{\"bytes\":[" + bytes + "]}"),
            },
            {}, L"--export hills-fire --size " + std::wstring(c.size) + L" --out \"" + out.wstring() + L"\"");
        ASSERT_TRUE(run.program().started());
        EXPECT_EQ(run.program().exit_status(), 0u) << run.program().error_output() << text_of(run.log());
        EXPECT_EQ(run.program().output(), "Salvo em " + kavio::to_utf8(out.wstring()) + "\n");
        EXPECT_TRUE(read_bytes(out) == png);

        const auto log = run.log();
        EXPECT_NE(find(log, {"navigate", page}), kNowhere) << text_of(log);
        // A profile of its own, apart from the window's; no focus taken from anyone.
        ASSERT_NE(find(log, {"environment"}), kNowhere) << text_of(log);
        EXPECT_EQ(log[find(log, {"environment"})][2], local_app_data() + "\\kavio\\command-line");
        EXPECT_EQ(find(log, {"focus"}), kNowhere) << text_of(log);
        // The page may hand over its picture and nothing else: no file of its choosing.
        EXPECT_NE(find(log, {"post-json", R"({"id":1,"reply":"[false,\"Command save_wallpaper not found\"]"})"}),
                  kNowhere)
            << text_of(log);
    }
    fs::remove(out);
}

// A drawing ends with the process it runs in, and a drawing that never
// answers ends when its time is up: status 2, a text, and no file.
TEST(CommandLine, ExportEndsWhenTheRuntimeLosesTheDrawingOrItNeverEnds) {
    const NullWindowDriver null_driver;
    const fs::path out = fs::temp_directory_path() /
                         ("kavio-cli-lost-" + std::to_string(GetCurrentProcessId()) + ".png");
    const std::string page = "kavio://app/render/index.html?width=320&height=200&pattern=0&palette=4&seed=2718&light=1";
    const std::string drawn = "message " + page + " " + call_message(1, "render_done", "{\"bytes\":[137,80,78,71]}");
    constexpr char kCannotDraw[] = "kavio: não foi possível desenhar no visualizador web do sistema: ";
    const struct {
        const char* name;
        std::vector<std::string> steps;
        const wchar_t* program;  // beside the fake: kavio.exe, or its build with a limit of 3 s
        DWORD status;
        std::string err;
    } cases[] = {
        {"the page's process ends",
         {"process-failed render-exited", drawn},
         L"kavio.exe",
         2,
         std::string(kCannotDraw) + "o processo que desenhava a imagem terminou\n"},
        {"the browser process ends",
         {"process-failed browser-exited", drawn},
         L"kavio.exe",
         2,
         std::string(kCannotDraw) + "o visualizador web do sistema terminou durante o desenho\n"},
        {"the page stalls",
         {},
         L"kavio_short_bound.exe",
         2,
         std::string(kCannotDraw) + "o desenho não terminou em 3 s\n"},
        // A picture of the largest size keeps its page busy: that alone ends nothing.
        {"the page is busy for a while", {"process-failed render-unresponsive", drawn}, L"kavio.exe", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(out);
        FakeRuntimeRun run(c.steps, {}, L"--export hills-fire --size 320x200 --out \"" + out.wstring() + L"\"",
                           c.program);
        ASSERT_TRUE(run.program().started());
        EXPECT_EQ(run.program().exit_status(), c.status) << text_of(run.log());
        EXPECT_EQ(run.program().error_output(), c.err);
        EXPECT_EQ(fs::exists(out), c.status == 0);
        expect_clean(run.log());
    }
    fs::remove(out);
}

}  // namespace
