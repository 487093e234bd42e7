// The real kavio run with options: pictures drawn by the pages' engine in a
// window never shown, written as PNGs that decode to the pages' own pixels,
// at the sizes asked or the screen's, the wallpaper set through the desktop's
// setting, the catalogue listed, and every error with its status, its message
// and no file; every wait ending, and nothing left behind by a stalled or
// killed web process, a lost X server or a signal. Each run has a home, a
// session bus and a dconf-service of its own.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/json_text.hpp"
#include "e2e/host_fixture.hpp"
#include "e2e/private_desktop_main.hpp"
#include "e2e/processes.hpp"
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

// The SHA-256 of a PNG file's pixels, RGBA row after row, as a decoder gives them.
std::string file_pixels(const std::string& path) {
    GError* raw_error = nullptr;
    GObjectHandle<GdkPixbuf> image(gdk_pixbuf_new_from_file(path.c_str(), &raw_error));
    GErrorHandle error(raw_error);
    if (!image || gdk_pixbuf_get_n_channels(image.get()) != 4) return error ? error->message : "not RGBA";
    const int width = gdk_pixbuf_get_width(image.get());
    const int height = gdk_pixbuf_get_height(image.get());
    const int stride = gdk_pixbuf_get_rowstride(image.get());
    const guchar* pixels = gdk_pixbuf_read_pixels(image.get());
    GChecksum* checksum = g_checksum_new(G_CHECKSUM_SHA256);
    for (int y = 0; y < height; ++y)
        g_checksum_update(checksum, pixels + std::ptrdiff_t{y} * stride, gssize{width} * 4);
    std::string text = g_checksum_get_string(checksum);
    g_checksum_free(checksum);
    return text;
}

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

    // The SHA-256 of the pixels the pages' engine draws for this picture on
    // a canvas (RGBA, not premultiplied), as the canvas gives them; none when
    // a pixel is translucent, as a premultiplied canvas would lose its colour.
    std::string page_pixels(std::string_view call) {
        const std::string json = eval(
            "const { drawPattern } = await import('../scripts/engine.js');"
            "const [w, h, ...rest] = [" +
            std::string(call) +
            "];"
            "const canvas = document.createElement('canvas'); canvas.width = w; canvas.height = h;"
            "const ctx = canvas.getContext('2d'); drawPattern(ctx, w, h, ...rest);"
            "const { data } = ctx.getImageData(0, 0, w, h);"
            "for (let i = 3; i < data.length; i += 4) if (data[i] !== 255) return 'translucent';"
            "const sum = new Uint8Array(await crypto.subtle.digest('SHA-256', data));"
            "return Array.from(sum, (b) => b.toString(16).padStart(2, '0')).join('');");
        auto text = json_decode_string(json);
        EXPECT_TRUE(text) << json.substr(0, 200);
        return text ? *text : "";
    }

    ScratchDir out_;
};

TEST_F(CommandLineTest, ExportWritesThePagesOwnPixelsAtEachShape) {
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
        // hills-fire: flowing hills, Fire, seed 2718, light. The pictures are
        // opaque, so the canvas's pixels are exactly what it drew.
        const std::string drawn = page_pixels(std::to_string(c.width) + ", " + std::to_string(c.height) +
                                              ", 0, 4, 2718, true");
        ASSERT_NE(drawn, "translucent") << c.size;
        EXPECT_EQ(file_pixels(file), drawn) << c.size << ": the file's pixels differ from the page's";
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
    ~OwnXServer() { end(); }
    void end() {
        if (!server_) return;
        g_subprocess_send_signal(server_.get(), SIGTERM);
        g_subprocess_wait(server_.get(), nullptr, nullptr);
        server_.reset();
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
    EXPECT_EQ(file_pixels(file), page_pixels("640, 360, 0, 4, 2718, false"));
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

// kavio's web process once it has worked for `busy`: 0.4 s of processor
// time is past its start-up and into the drawing of the largest picture,
// which takes about 0.6 s of it before the pixels go to the host. (Until a new web process has
// told WebKit its id, as its start-up ends, WebKit aborts the whole program
// should that process end: a fault at that very instant is not one these
// tests can stand for.)
pid_t web_process(pid_t kavio, std::chrono::milliseconds busy = 400ms) {
    for (pid_t pid : descendants(kavio)) {
        const auto state = process_state(pid);
        if (state && state->parent == kavio && state->name == "WebKitWebProces" && state->busy >= busy) return pid;
    }
    return 0;
}

// How a run ended: its exit status, or the signal that ended it.
struct Ending {
    int status = -1;
    int signal = 0;
    bool operator==(const Ending&) const = default;
};
Ending exits(int status) { return {status, 0}; }
Ending killed_by(int signal) { return {-1, signal}; }

struct WatchedRun {
    Ending ending;
    std::string err;
    std::set<pid_t> started;  // every process that ran below it
};

// Something done to a run while it runs, once what it waits for is there:
// true once done.
using Act = std::function<bool(pid_t kavio)>;

// Runs `program` to its end (standard output to /dev/full when asked),
// recording what it starts and acting on it.
WatchedRun watch_run(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env_changes, bool output_full, const Act& act) {
    const ScratchDir scratch;
    const std::string err_file = scratch.path() + "/stderr";
    GObjectHandle<GSubprocessLauncher> launcher(
        g_subprocess_launcher_new(output_full ? G_SUBPROCESS_FLAGS_NONE : G_SUBPROCESS_FLAGS_STDOUT_SILENCE));
    gchar** env = g_get_environ();
    for (const std::string& change : env_changes) {
        const auto eq = change.find('=');
        env = eq == std::string::npos
                  ? g_environ_unsetenv(env, change.c_str())
                  : g_environ_setenv(env, change.substr(0, eq).c_str(), change.substr(eq + 1).c_str(), TRUE);
    }
    g_subprocess_launcher_set_environ(launcher.get(), env);
    g_strfreev(env);
    if (output_full) g_subprocess_launcher_set_stdout_file_path(launcher.get(), "/dev/full");
    g_subprocess_launcher_set_stderr_file_path(launcher.get(), err_file.c_str());
    std::vector<const char*> argv{program.c_str()};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    GObjectHandle<GSubprocess> run(g_subprocess_launcher_spawnv(launcher.get(), argv.data(), nullptr));
    WatchedRun watched;
    if (!run) return watched;
    const pid_t kavio = std::stoi(g_subprocess_get_identifier(run.get()));

    bool ended = false, acted = !act;
    g_subprocess_wait_async(
        run.get(), nullptr, [](GObject*, GAsyncResult*, gpointer flag) { *static_cast<bool*>(flag) = true; }, &ended);
    run_until(
        [&] {
            if (ended) return true;
            for (pid_t pid : descendants(kavio)) watched.started.insert(pid);
            if (!acted) acted = act(kavio);
            return false;
        },
        120s);
    if (!ended) g_subprocess_force_exit(run.get());
    run_until([&] { return ended; }, 10s);
    watched.ending = g_subprocess_get_if_signaled(run.get()) ? killed_by(g_subprocess_get_term_sig(run.get()))
                                                             : exits(g_subprocess_get_exit_status(run.get()));
    GText err;
    g_file_get_contents(err_file.c_str(), err.put(), nullptr, nullptr);
    watched.err = err ? err.get() : "";
    return watched;
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool is_whole_png(const std::vector<std::uint8_t>& bytes) {
    // The last chunk, IEND, with its CRC.
    constexpr std::array<std::uint8_t, 8> kEnd{'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    return bytes.size() > 24 && bytes[1] == 'P' && std::equal(kEnd.begin(), kEnd.end(), bytes.end() - 8);
}

// A socket file, as a program serving on one leaves it.
void make_socket_file(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

mode_t file_type(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

TEST_F(CommandLineTest, EveryWaitEndsAndNothingIsLeftBehind) {
    OwnXServer x("1280x720x24");
    ASSERT_FALSE(x.display().empty());
    const std::string cache = std::string(g_get_home_dir()) + "/.cache/kavio";
    const std::string bin = out_.path() + "/bin", path = g_getenv("PATH");
    const std::string helper_child = out_.path() + "/helper-child.pid";
    fs::create_directories(bin);
    // Never returns: it starts a child of its own and waits for it.
    std::ofstream(bin + "/pcmanfm-qt") << "#!/bin/sh\nsleep 1000 &\necho $! > " << helper_child << "\nwait\n";
    fs::permissions(bin + "/pcmanfm-qt", fs::perms::owner_all);
    const std::string other = out_.path() + "/other";
    fs::create_directories(other);
    const std::vector<std::string> no_display{"DISPLAY", "WAYLAND_DISPLAY"};

    auto when_drawing = [](int signal, std::chrono::milliseconds busy = 400ms) {
        return [signal, busy](pid_t kavio) {
            const pid_t web = web_process(kavio, busy);
            return web > 0 && ::kill(web, signal) == 0;
        };
    };
    auto helper_waits = [&] {
        std::ifstream in(helper_child);
        pid_t pid = 0;
        return (in >> pid) && running(pid);
    };
    const struct {
        std::string what{};
        std::string program = KAVIO_EXECUTABLE;
        std::vector<std::string> args{};  // "DIR" in them: the case's own folder
        std::vector<std::string> env{};
        std::function<void(const std::string& dir)> arrange = [](const std::string&) {};
        Act act{};
        Ending ending{};
        std::string err{};
        std::vector<std::string> left{};  // in the case's folder
        std::function<void(const std::string& dir)> check = [](const std::string&) {};
        bool output_full = false;
    } cases[] = {
        {.what = "web process stopped, with a bound of 5 s",
         .program = KAVIO_SHORT_BOUND_EXECUTABLE,
         .args = {"--export", "hills-fire", "--out", "DIR/x.png", "--size", "16384x16384"},
         .act = when_drawing(SIGSTOP),
         .ending = exits(2),
         .err = "kavio: o desenho não terminou em 5 s; o processo do web view foi encerrado\n"},
        // Before WebKit knows the process: the command still ends it.
        {.what = "web process stopped as it starts, with a bound of 5 s",
         .program = KAVIO_SHORT_BOUND_EXECUTABLE,
         .args = {"--export", "hills-fire", "--out", "DIR/x.png", "--size", "320x200"},
         .act = when_drawing(SIGSTOP, 0ms),
         .ending = exits(2),
         .err = "kavio: o desenho não terminou em 5 s; o processo do web view foi encerrado\n"},
        {.what = "web process killed",
         .args = {"--export", "hills-fire", "--out", "DIR/x.png", "--size", "16384x16384"},
         .act = when_drawing(SIGKILL),
         .ending = exits(2),
         .err = "kavio: o processo do web view terminou durante o desenho\n"},
        // The largest picture: its web process, left alone, would go on drawing for long after.
        {.what = "X server gone",
         .args = {"--export", "hills-fire", "--out", "DIR/x.png", "--size", "16384x16384"},
         .env = {"DISPLAY=" + x.display()},
         .act = [&](pid_t kavio) { return web_process(kavio) > 0 && (x.end(), true); },
         .ending = exits(2),
         .err = "kavio: a conexão com a tela foi perdida\n"},
        {.what = "SIGTERM between the write and the rename",
         .args = {"--export", "hills-fire", "--out", "DIR/x.png", "--size", "320x200"},
         .env = {std::string("LD_PRELOAD=") + KAVIO_SIGNAL_AT_RENAME},
         .arrange = [](const std::string& dir) { std::ofstream(dir + "/x.png") << "old"; },
         .ending = killed_by(SIGTERM),
         .err = "kavio: interrompido (SIGTERM)\n",
         .left = {"x.png"},
         .check = [](const std::string& dir) { EXPECT_EQ(read_file(dir + "/x.png").size(), 3u); }},
        {.what = "Ctrl-C during --set while pcmanfm-qt hangs",
         .args = {"--set", "peaks-ocean", "--size", "320x200"},
         .env = {"XDG_CURRENT_DESKTOP=LXQt", "PATH=" + bin + ":" + path},
         .act = [&](pid_t kavio) { return helper_waits() && ::kill(kavio, SIGINT) == 0; },
         .ending = killed_by(SIGINT),
         .err = "kavio: interrompido (SIGINT)\n",
         .check =
             [&](const std::string&) {
                 EXPECT_EQ(names_in(cache), std::vector<std::string>{"kavio-peaks-ocean.png"});
                 EXPECT_TRUE(is_whole_png(read_file(cache + "/kavio-peaks-ocean.png")));
             }},
        {.what = "--out a device node",
         .args = {"--export", "hills-fire", "--out", "/dev/null"},
         .env = no_display,
         .ending = exits(1),
         .err = "kavio: /dev/null é um dispositivo, não um arquivo comum\n",
         .check = [](const std::string&) { EXPECT_EQ(file_type("/dev/null"), S_IFCHR); }},
        {.what = "--out a FIFO",
         .args = {"--export", "hills-fire", "--out", "DIR/fifo.png"},
         .env = no_display,
         .arrange = [](const std::string& dir) { ASSERT_EQ(::mkfifo((dir + "/fifo.png").c_str(), 0600), 0); },
         .ending = exits(1),
         .err = "kavio: DIR/fifo.png é um pipe nomeado (FIFO), não um arquivo comum\n",
         .left = {"fifo.png"},
         .check = [](const std::string& dir) { EXPECT_EQ(file_type(dir + "/fifo.png"), S_IFIFO); }},
        {.what = "--out a socket",
         .args = {"--export", "hills-fire", "--out", "DIR/socket.png"},
         .env = no_display,
         .arrange = [](const std::string& dir) { make_socket_file(dir + "/socket.png"); },
         .ending = exits(1),
         .err = "kavio: DIR/socket.png é um socket, não um arquivo comum\n",
         .left = {"socket.png"}},
        {.what = "--out a symbolic link to a device",
         .args = {"--export", "hills-fire", "--out", "DIR/link.png"},
         .env = no_display,
         .arrange = [](const std::string& dir) { fs::create_symlink("/dev/null", dir + "/link.png"); },
         .ending = exits(1),
         .err = "kavio: DIR/link.png é um link para /dev/null, que é um dispositivo, não um arquivo comum\n",
         .left = {"link.png"}},
        {.what = "--out a symbolic link leading nowhere",
         .args = {"--export", "hills-fire", "--out", "DIR/link.png"},
         .env = no_display,
         .arrange = [](const std::string& dir) { fs::create_symlink(dir + "/missing.png", dir + "/link.png"); },
         .ending = exits(1),
         .err = "kavio: DIR/link.png é um link para DIR/missing.png, que não existe\n",
         .left = {"link.png"}},
        {.what = "--out a name longer than the file system takes",
         .args = {"--export", "hills-fire", "--out", "DIR/" + std::string(300, 'a') + ".png"},
         .env = no_display,
         .ending = exits(1),
         .err = "kavio: o nome do arquivo tem 304 bytes; a pasta DIR aceita no máximo 255\n"},
        {.what = "--out a symbolic link to a regular file in another folder",
         .args = {"--export", "hills-fire", "--out", "DIR/link.png", "--size", "320x200"},
         .arrange =
             [&](const std::string& dir) {
                 std::ofstream(other + "/target.png") << "old";
                 fs::create_symlink(other + "/target.png", dir + "/link.png");
             },
         .ending = exits(0),
         .left = {"link.png"},
         .check =
             [&](const std::string& dir) {
                 EXPECT_EQ(fs::read_symlink(dir + "/link.png"), other + "/target.png");
                 EXPECT_EQ(names_in(other), std::vector<std::string>{"target.png"});
                 EXPECT_EQ(png_size(read_file(other + "/target.png")), std::pair(320, 200));
             }},
        {.what = "--list to a full device",
         .args = {"--list"},
         .ending = exits(2),
         .err = "kavio: a saída padrão não pôde ser escrita\n",
         .output_full = true},
        {.what = "--help to a full device",
         .args = {"--help"},
         .ending = exits(2),
         .err = "kavio: a saída padrão não pôde ser escrita\n",
         .output_full = true},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = out_.path() + "/case" + std::to_string(++number);
        fs::create_directories(dir);
        auto in_dir = [&dir](std::string text) {
            for (auto at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at + dir.size())) {
                text.replace(at, 3, dir);
            }
            return text;
        };
        std::vector<std::string> args;
        for (const std::string& arg : c.args) args.push_back(in_dir(arg));
        c.arrange(dir);
        const WatchedRun run = watch_run(c.program, args, c.env, c.output_full, c.act);
        EXPECT_EQ(run.ending, c.ending) << "status " << run.ending.status << ", signal " << run.ending.signal;
        // Its own lines, beside what GTK may say of the accessibility bus.
        const std::string lines = "\n" + run.err;
        EXPECT_EQ(lines.find("\nkavio: ") != std::string::npos, !c.err.empty()) << run.err;
        EXPECT_NE(lines.find("\n" + in_dir(c.err)), std::string::npos) << run.err;
        EXPECT_EQ(names_in(dir), c.left);
        c.check(dir);
        // Nothing it started outlives it, not even a stopped web process.
        std::set<pid_t> left;
        EXPECT_TRUE(run_until(
            [&] {
                left.clear();
                for (pid_t pid : run.started) {
                    if (running(pid)) left.insert(pid);
                }
                return left.empty();
            },
            1s))
            << left.size() << " processes left, the first " << process_state(*left.begin())->name;
        for (pid_t pid : left) ::kill(pid, SIGKILL);
    }
}

}  // namespace
}  // namespace kavio::e2e

int main(int argc, char** argv) { return kavio::e2e::run_in_private_desktop(argc, argv); }
