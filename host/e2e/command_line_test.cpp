// The real kavio run with options: pictures drawn by the pages' engine in a
// window never shown, written byte for byte as the pages' export gives them,
// at the sizes asked or the screen's, the wallpaper set through the desktop's
// setting, the catalogue listed, and every error with its status, its message
// and no file. Each run has a home, a session bus and a dconf-service of its own.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands/byte_array.hpp"
#include "core/json_text.hpp"
#include "e2e/host_fixture.hpp"
#include "e2e/private_desktop_main.hpp"
#include "e2e/program_run.hpp"

namespace kavio::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from a PNG's header.
std::pair<int, int> png_size(const std::vector<std::uint8_t>& png) {
    auto word = [&png](std::size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    return png.size() < 24 ? std::pair{0, 0} : std::pair{word(16), word(20)};
}

int exit_status(const ProgramRun& run) { return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1; }

ProgramRun kavio(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    args.insert(args.begin(), KAVIO_EXECUTABLE);
    return run_program(args, env);
}

// The host's web view, where the pages' engine draws the expected pictures.
class CommandLineTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The hidden document itself, opened without a query: it draws nothing.
        open("render/index.html");
    }

    // The bytes the pages' export hands save_wallpaper for this picture.
    std::vector<std::uint8_t> page_png(std::string_view call) {
        const std::string json = eval(
            "const e = await import('../scripts/engine.js'); const h = await import('../scripts/host.js');"
            "return h.blobToByteList(await e.renderPng(" +
            std::string(call) + "));");
        auto bytes = decode_byte_array(json);
        EXPECT_TRUE(bytes) << json.substr(0, 200);
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }

    ScratchDir out_;
};

TEST_F(CommandLineTest, ExportWritesThePagesOwnPngAtEachShape) {
    const struct {
        std::string_view size;
        int width, height;
    } cases[] = {{"1280x720", 1280, 720}, {"1720x720", 1720, 720}, {"720×1280", 720, 1280}};
    for (const auto& c : cases) {
        const std::string file = out_.path() + "/hills-fire.png";
        const ProgramRun run = kavio({"--export", "hills-fire", "--out", file, "--size", std::string(c.size)});
        ASSERT_EQ(exit_status(run), 0) << run.err;
        EXPECT_EQ(run.out, "Salvo em " + file + "\n");
        const auto png = read_file(file);
        EXPECT_EQ(png_size(png), std::pair(c.width, c.height)) << c.size;
        // hills-fire: flowing hills, Fire, seed 2718, light.
        EXPECT_TRUE(png == page_png(std::to_string(c.width) + ", " + std::to_string(c.height) + ", 0, 4, 2718, true"))
            << c.size << ": the file differs from the page's export";
    }
}

TEST_F(CommandLineTest, ListIsThePagesCatalogue) {
    const std::string expected = eval(R"(
        const { wallpapers } = await import('../scripts/catalogue.js');
        const { PATTERNS, PALETTES } = await import('../scripts/engine.js');
        return wallpapers.map((w) => [w.id, w.name, PATTERNS[w.pattern],
          PALETTES[w.palette].name.toLowerCase().replaceAll(' ', '-'), w.inverted ? 'claro' : 'escuro'].join('\t') + '\n').join('');)");
    const ProgramRun run = kavio({"--list"}, {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 168);
    auto listed = json_decode_string(expected);
    ASSERT_TRUE(listed) << expected.substr(0, 200);
    EXPECT_EQ(run.out, *listed);
}

// An X server of the test's own with a screen size no other test uses.
class OwnXServer {
public:
    explicit OwnXServer(const char* screen) {
        server_.reset(g_subprocess_new(
            static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE), nullptr,
            "Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", nullptr));
        if (!server_) return;
        GObjectHandle<GDataInputStream> out(g_data_input_stream_new(g_subprocess_get_stdout_pipe(server_.get())));
        GText line(g_data_input_stream_read_line(out.get(), nullptr, nullptr, nullptr));
        if (line) display_ = ":" + std::string(line.get());
    }
    ~OwnXServer() {
        if (!server_) return;
        g_subprocess_send_signal(server_.get(), SIGTERM);
        g_subprocess_wait(server_.get(), nullptr, nullptr);
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    const std::string& display() const { return display_; }

private:
    GObjectHandle<GSubprocess> server_;
    std::string display_;
};

TEST_F(CommandLineTest, ScreenSizeIsThePrimaryMonitorsInPhysicalPixels) {
    OwnXServer x("1366x768x24");
    ASSERT_FALSE(x.display().empty());
    // At a scale of 2 GDK reports 683 × 384 logical pixels.
    for (const char* scale : {"GDK_SCALE=1", "GDK_SCALE=2"}) {
        const std::string file = out_.path() + "/screen.png";
        const ProgramRun run = kavio({"--export", "wave-toxic", "--out", file, "--size", "screen"},
                                     {"DISPLAY=" + x.display(), scale});
        ASSERT_EQ(exit_status(run), 0) << scale << ": " << run.err;
        EXPECT_EQ(png_size(read_file(file)), std::pair(1366, 768)) << scale;
    }
}

TEST_F(CommandLineTest, SetWritesTheWindowsFileAndSetsTheDesktopsSetting) {
    const ProgramRun run = kavio({"--set", "hills-fire-d", "--size", "640x360"}, {"XDG_CURRENT_DESKTOP=GNOME"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    const std::string file = std::string(g_get_home_dir()) + "/.cache/kavio/kavio-hills-fire-d.png";
    EXPECT_EQ(run.out, "Papel de parede definido: " + file + "\n");
    EXPECT_TRUE(read_file(file) == page_png("640, 360, 0, 4, 2718, false"));
    GObjectHandle<GSettings> settings(g_settings_new("org.gnome.desktop.background"));
    GText uri(g_settings_get_string(settings.get(), "picture-uri"));
    EXPECT_EQ(std::string(uri.get()), "file://" + file);
}

TEST_F(CommandLineTest, RandomTellsTheCompositionThatDrawsTheSamePictureAgain) {
    const std::string first = out_.path() + "/random.png", again = out_.path() + "/again.png";
    const ProgramRun run = kavio({"--export", "random", "--out", first, "--size", "320x200"});
    ASSERT_EQ(exit_status(run), 0) << run.err;
    ASSERT_TRUE(run.out.starts_with("Desenhado: ")) << run.out;
    const std::string drawn = run.out.substr(11, run.out.find('\n') - 11);
    ASSERT_EQ(exit_status(kavio({"--export", drawn, "--out", again, "--size", "320x200"})), 0);
    EXPECT_TRUE(read_file(first) == read_file(again)) << drawn;
}

TEST_F(CommandLineTest, EachErrorHasItsStatusAndMessageAndLeavesNoFile) {
    const std::string folder_file = out_.path() + "/file";
    std::ofstream(folder_file) << "x";
    const std::string good = out_.path() + "/x.png";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> env;
        int status;
        std::string message;
    } cases[] = {
        {{"--bogus"}, {}, 1, "kavio: opção desconhecida: --bogus\n"},
        {{"--export", "hills-lava", "--out", good}, {}, 1, "kavio: papel de parede desconhecido: \"hills-lava\""},
        {{"--export", "hills-fire", "--out", good, "--size", "0x0"}, {}, 1, "kavio: tamanho fora dos limites: 0x0"},
        {{"--export", "hills-fire", "--out", good, "--size", "16385x16384"}, {}, 1, "kavio: tamanho fora dos limites"},
        {{"--export", "hills-fire", "--out", out_.path() + "/missing/x.png"}, {}, 1, "/missing não existe"},
        {{"--export", "hills-fire", "--out", folder_file + "/x.png"}, {}, 1, "/file não é uma pasta"},
        {{"--export", "hills-fire", "--out", out_.path()}, {}, 1, "é uma pasta"},
        {{"--export", "hills-fire", "--out", good},
         {"DISPLAY", "WAYLAND_DISPLAY"},
         2,
         "kavio: não foi possível abrir a tela"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = kavio(c.args, c.env);
        EXPECT_EQ(exit_status(run), c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.message;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(out_.path())) left.push_back(entry.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{"file"}) << c.message;
    }
}

}  // namespace
}  // namespace kavio::e2e

int main(int argc, char** argv) { return kavio::e2e::run_in_private_desktop(argc, argv); }
