// The user's two roads in the real host, pressed with real pointer input:
// downloads from the viewer and from the create page land in the Downloads
// folder, and "Definir Papel de Parede" writes the picture into the cache and
// hands it to the desktop portal (a fake one on the private session bus of
// scripts/with-display.sh). The run has a home folder of its own, set up in
// main() before GLib reads the environment, so the platform finds its folders
// the way it does on a user's desktop.
#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "commands/commands.hpp"
#include "e2e/host_fixture.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/shell/main_window.hpp"
#include "platform/linux/tests/fake_portal.hpp"

namespace kavio::e2e {
namespace {

namespace fs = std::filesystem;

// Wide enough for the create page's controls panel beside its previews.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;
// Configured in ~/.config/user-dirs.dirs, so that a fallback to ~/Downloads shows.
constexpr char kDownloadsName[] = "Baixados";

fs::path home() { return g_get_home_dir(); }
fs::path downloads() { return home() / kDownloadsName; }
fs::path wallpaper_folder() { return home() / ".cache" / "kavio"; }

constexpr char kViewer[] = "wallpaper/index.html?id=hills-fire";
constexpr char kViewerReady[] = "document.getElementById('barTitle').textContent !== ''";
constexpr char kCreate[] = "create/index.html";
constexpr char kCreateReady[] = "document.querySelectorAll('#styleGrid canvas').length === 6";

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// "WIDTHxHEIGHT" from the PNG header (signature, then the IHDR chunk).
std::string png_size(const std::vector<std::uint8_t>& png) {
    static constexpr std::uint8_t kHead[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                             0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (png.size() < 24 || !std::equal(std::begin(kHead), std::end(kHead), png.begin())) return "not a PNG";
    const auto word = [&](std::size_t at) {
        return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8 |
               png[at + 3];
    };
    return std::to_string(word(16)) + "x" + std::to_string(word(20));
}

double number(const JsonObject& object, std::string_view key) {
    const auto raw = object.raw(key);
    return raw ? std::stod(std::string(*raw)) : -1;
}

class UserFlows : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (HasFatalFailure()) return;
        gtk_window_resize(window(), kWindowWidth, kWindowHeight);
        GtkWidget* widget = GTK_WIDGET(view());
        ASSERT_TRUE(run_until(
            [&] {
                return gtk_widget_get_allocated_width(widget) == kWindowWidth &&
                       gtk_widget_get_allocated_height(widget) == kWindowHeight;
            },
            10s));
        install_platform();
    }

    // The real commands; the wrapper only notes when a call has settled. The
    // platform reads the session's desktop once, when it is made.
    void install_platform() {
        platform_ = make_linux_platform(find_main_window);
        web_window().set_dispatcher([this, commands = make_command_dispatcher(*platform_)](
                                        std::string_view name, std::string_view args, Responder& responder) {
            Responder noting(
                [this, settle = std::make_shared<Responder>(std::move(responder))](bool resolved, std::string json) {
                    command_returned_ms_ = double(g_get_real_time()) / 1000;
                    if (resolved) {
                        settle->resolve_json(std::move(json));
                    } else {
                        settle->reject_json(std::move(json));
                    }
                });
            if (!commands(name, args, noting)) noting.reject(command_not_found_text(name));
            return true;
        });
    }

    // Each case starts with an empty Downloads folder and no wallpaper folder.
    static void clear_folders() {
        std::error_code ignored;
        fs::remove_all(downloads(), ignored);
        fs::remove_all(wallpaper_folder(), ignored);
        fs::create_directories(downloads());
    }

    // A left click in the middle of the element, as X pointer input; the
    // element is scrolled into view first, as the user would.
    void press(std::string_view id) {
        const std::string centre = eval("const el = document.getElementById(" + js_string(id) +
                                        "); el.scrollIntoView({ block: 'nearest' });"
                                        " const r = el.getBoundingClientRect();"
                                        " return r.width > 0 ? [Math.round(r.left + r.width / 2),"
                                        " Math.round(r.top + r.height / 2)] : 'hidden';");
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(centre.c_str(), "[%d,%d]", &x, &y), 2) << id << ": " << centre;
        int left = 0, top = 0;
        gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view())), &left, &top);
        const std::string at_x = std::to_string(left + x), at_y = std::to_string(top + y);
        const gchar* argv[] = {"xdotool", "mousemove", at_x.c_str(), at_y.c_str(), "sleep",
                               "0.05",    "click",     "1",          nullptr};
        GPid pid = 0;
        ASSERT_TRUE(g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr,
                                  GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr, &pid,
                                  nullptr));
        bool ended = false;
        g_child_watch_add(
            pid,
            [](GPid child, gint, gpointer flag) {
                *static_cast<bool*>(flag) = true;
                g_spawn_close_pid(child);
            },
            &ended);
        ASSERT_TRUE(run_until([&] { return ended; }, 30s));
    }

    // Logs every state the button passes through, with the wall-clock time.
    void watch_button(std::string_view id) {
        ASSERT_EQ(eval("const button = document.getElementById(" + js_string(id) + R"();
            window.buttonStates = [];
            const note = () => {
              const state = (button.disabled ? '[disabled] ' : '') + button.textContent.trim();
              const last = buttonStates[buttonStates.length - 1];
              if (!last || last.state !== state) buttonStates.push({ state, at: Date.now() });
            };
            note();
            new MutationObserver(note).observe(button,
              { childList: true, characterData: true, subtree: true, attributeFilter: ['disabled'] });
            return buttonStates.length;)"),
                  "1");
    }

    std::string button_states() { return eval("return buttonStates.map((s) => s.state);"); }

    std::unique_ptr<Platform> platform_;
    double command_returned_ms_ = 0;  // wall clock, as the page's Date.now()
};

struct DownloadCase {
    const char* page;
    const char* ready;
    const char* menu;  // pressed first to show the options, if any
    const char* button;
    const char* file;
    const char* size;
};

TEST_F(UserFlows, DownloadPressWritesThePngIntoTheDownloadsFolder) {
    const DownloadCase cases[] = {
        {kViewer, kViewerReady, "btnDownload", "btnDownloadDesktop", "kavio-hills-fire-desktop.png", "3840x2160"},
        {kViewer, kViewerReady, "btnDownload", "btnDownloadMobile", "kavio-hills-fire-mobile.png", "1290x2796"},
        {kCreate, kCreateReady, nullptr, "btnDesktop", "kavio-desktop-4k.png", "3840x2160"},
        {kCreate, kCreateReady, nullptr, "btnMobile", "kavio-iphone.png", "1290x2796"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.button);
        clear_folders();
        open(c.page, c.ready);
        if (c.menu) {
            press(c.menu);
            ASSERT_TRUE(wait_for("document.getElementById('downloadDropdown').classList.contains('open')"));
        }
        press(c.button);
        const fs::path file = downloads() / c.file;
        ASSERT_TRUE(run_until([&] { return fs::exists(file); }, 60s)) << "no " << file;
        EXPECT_EQ(png_size(read_bytes(file)), c.size);
        EXPECT_EQ(names_in(downloads()), std::vector<std::string>{c.file});
        EXPECT_FALSE(fs::exists(wallpaper_folder()));
    }
}

struct ApplyCase {
    const char* page;
    const char* ready;
    const char* button;
    const char* name;                   // pattern of the file handed to the desktop
    std::vector<const char*> download;  // presses that save the same picture at 4K
    const char* download_file;
};

const ApplyCase kApplyCases[] = {
    {kViewer,
     kViewerReady,
     "btnSetWallpaper",
     R"(kavio-hills-fire\.png)",
     {"btnDownload", "btnDownloadDesktop"},
     "kavio-hills-fire-desktop.png"},
    // The page's seed starts from 0 to 9999 and shows only in this name.
    {kCreate,
     kCreateReady,
     "btnApply",
     R"(kavio-custom-(0|[1-9][0-9]{0,3})\.png)",
     {"btnDesktop"},
     "kavio-desktop-4k.png"},
};

TEST_F(UserFlows, SetAsWallpaperWritesTheCacheFileReachesThePortalAndRunsThroughTheStates) {
    for (const auto& c : kApplyCases) {
        SCOPED_TRACE(c.page);
        clear_folders();
        test_support::FakePortal portal(0);
        open(c.page, c.ready);
        watch_button(c.button);
        press(c.button);

        // The command runs on the main loop, so once the portal has the request
        // the call has returned, and the 5 s that follow it are running.
        ASSERT_TRUE(run_until([&] { return !portal.requests().empty(); }, 60s));
        EXPECT_EQ(eval("return buttonStates[buttonStates.length - 1].state;"), R"("[disabled] Aplicando...")");
        const auto names = names_in(wallpaper_folder());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(std::regex_match(names[0], std::regex(c.name))) << names[0];
        const fs::path written = wallpaper_folder() / names[0];
        const auto picture = read_bytes(written);
        EXPECT_EQ(png_size(picture), "3840x2160");
        const auto requests = portal.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].file_path, written.string());
        EXPECT_TRUE(requests[0].contents == picture) << "the portal was handed another file";

        ASSERT_TRUE(
            e2e::wait_for(view(), "buttonStates[buttonStates.length - 1].state === 'Definir Papel de Parede'", 30s))
            << button_states();
        EXPECT_EQ(button_states(), R"(["Definir Papel de Parede","[disabled] Aplicando...","[disabled] Aplicado!",)"
                                   R"("Definir Papel de Parede"])");
        const std::string timing = eval(
            "const [, , applied, idle] = buttonStates; return { appliedAfterCall: applied.at - " +
            std::to_string(command_returned_ms_) + ", shown: idle.at - applied.at };");
        const auto gaps = JsonObject::parse(timing);
        ASSERT_TRUE(gaps) << timing;
        // The 5 s count from the command's return, not from the press.
        EXPECT_GE(number(*gaps, "appliedAfterCall"), 4950) << timing;
        EXPECT_GE(number(*gaps, "shown"), 1990) << timing;

        // The wallpaper is the very picture the desktop download saves.
        for (const char* id : c.download) {
            press(id);
            if (id == std::string_view("btnDownload")) {
                ASSERT_TRUE(wait_for("document.getElementById('downloadDropdown').classList.contains('open')"));
            }
        }
        const fs::path saved = downloads() / c.download_file;
        ASSERT_TRUE(run_until([&] { return fs::exists(saved); }, 60s)) << "no " << saved;
        EXPECT_TRUE(read_bytes(saved) == picture) << "the wallpaper differs from the desktop download";
        EXPECT_TRUE(dialogs_.empty()) << dialogs_.front();
    }
}

TEST_F(UserFlows, FailingPortalShowsTheCommandsErrorAndReenablesAtOnce) {
    for (const auto& c : kApplyCases) {
        SCOPED_TRACE(c.page);
        clear_folders();
        dialogs_.clear();
        test_support::FakePortal portal(2);
        open(c.page, c.ready);
        watch_button(c.button);
        press(c.button);

        ASSERT_TRUE(run_until([&] { return !dialogs_.empty(); }, 60s));
        // Straight back to idle after the alert: no 5 s wait, no "Aplicado!".
        EXPECT_EQ(button_states(),
                  R"(["Definir Papel de Parede","[disabled] Aplicando...","Definir Papel de Parede"])");
        EXPECT_EQ(portal.requests().size(), 1u);
        const auto names = names_in(wallpaper_folder());
        ASSERT_EQ(names.size(), 1u) << "the written file stays";
        EXPECT_TRUE(std::regex_match(names[0], std::regex(c.name))) << names[0];

        // The alert shows the command's own rejection text.
        const std::string rejection = eval(
            "try { await hostBridge.invoke('set_wallpaper', { bytes: [137, 80, 78, 71], filename: 'kavio-x.png' });"
            " return null; } catch (error) { return error; }");
        const auto text = json_decode_string(rejection);
        ASSERT_TRUE(text) << rejection;
        EXPECT_FALSE(text->empty());
        EXPECT_EQ(dialogs_, std::vector<std::string>{"Erro: " + *text});
    }
}

// The program's own message dialog over `window`, when one is up.
GtkWidget* open_dialog(GtkWindow* window) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item && !found; item = item->next) {
        if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)) &&
            gtk_window_get_transient_for(GTK_WINDOW(item->data)) == window) {
            found = GTK_WIDGET(item->data);
        }
    }
    g_list_free(windows);
    return found;
}

TEST_F(UserFlows, AFailureShowsInTheProgramsOwnDialogWhichEnterCloses) {
    answer_dialogs_ = false;
    clear_folders();
    g_setenv("XDG_CURRENT_DESKTOP", "GNOME", TRUE);  // and settings in memory only: no road is left
    install_platform();
    open(kViewer, kViewerReady);
    watch_button("btnSetWallpaper");
    press("btnSetWallpaper");

    GtkWidget* dialog = nullptr;
    ASSERT_TRUE(run_until([&] { return (dialog = open_dialog(window())) != nullptr; }, 60s));
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "KAVIO");
    EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(dialog)));
    gchar* text = nullptr;
    g_object_get(dialog, "text", &text, nullptr);
    EXPECT_STREQ(text,
                 "Erro: nenhum portal do ambiente de trabalho respondeu e as configurações de fundo do GNOME não estão "
                 "disponíveis");
    g_free(text);
    GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(ok)), "OK");
    EXPECT_EQ(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL), nullptr);
    run_for(300ms);
    GdkPixbuf* shown = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), 0, 0, kWindowWidth, kWindowHeight);
    fs::create_directories(KAVIO_ARTIFACTS_DIR);
    gdk_pixbuf_save(shown, KAVIO_ARTIFACTS_DIR "/alert-dialog-linux.png", "png", nullptr, nullptr);
    g_object_unref(shown);

    // A window manager gives the new dialog the keyboard; this display has none.
    gtk_window_present(GTK_WINDOW(dialog));
    run_for(200ms);
    const gchar* argv[] = {"xdotool", "key", "Return", nullptr};
    ASSERT_TRUE(g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(run_until([&] { return open_dialog(window()) == nullptr; }, 5s));
    EXPECT_TRUE(
        wait_for("document.getElementById('btnSetWallpaper').textContent.trim() === 'Definir Papel de Parede'"));
    EXPECT_EQ(button_states(), R"(["Definir Papel de Parede","[disabled] Aplicando...","Definir Papel de Parede"])");
    g_unsetenv("XDG_CURRENT_DESKTOP");
}

void save(GdkPixbuf* shot, const std::string& name) {
    fs::create_directories(KAVIO_ARTIFACTS_DIR);
    const std::string path = std::string(KAVIO_ARTIFACTS_DIR) + "/" + name;
    EXPECT_TRUE(gdk_pixbuf_save(shot, path.c_str(), "png", nullptr, nullptr)) << path;
}

// `samples` is the JSON list x, y, red, green, blue, x, y, ... of window
// points and the colours the page drew there; every point of the shot must
// match within `tolerance` per channel.
void expect_shows(GdkPixbuf* shot, const std::string& samples, int tolerance) {
    std::vector<long> values;
    for (const char* at = samples.c_str(); *at;) {
        char* end = nullptr;
        const long value = std::strtol(at, &end, 10);
        if (end == at) {
            ++at;
            continue;
        }
        values.push_back(value);
        at = end;
    }
    ASSERT_TRUE(!values.empty() && values.size() % 5 == 0) << samples;
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
    for (std::size_t i = 0; i < values.size(); i += 5) {
        const long x = values[i], y = values[i + 1];
        ASSERT_TRUE(x >= 0 && y >= 0 && x < gdk_pixbuf_get_width(shot) && y < gdk_pixbuf_get_height(shot)) << samples;
        const guchar* pixel = pixels + y * stride + x * channels;
        for (int c = 0; c < 3; ++c) {
            EXPECT_LE(std::abs(pixel[c] - values[i + 2 + c]), tolerance)
                << "at " << x << "," << y << " channel " << c << ": window " << int(pixel[c]) << ", page "
                << values[i + 2 + c];
        }
    }
}

// Screenshots for a look (artifacts/host-*.png), and a check that the window
// really shows what the pages drew, in the first frame after the drawing: the
// create page's preview unscaled, the viewer's 1920 x 1080 picture scaled to
// cover the window.
TEST_F(UserFlows, WindowShowsThePicturesThePagesDrew) {
    open(kViewer, kViewerReady);
    press("btnDownload");
    ASSERT_TRUE(wait_for("document.getElementById('downloadDropdown').classList.contains('open')"));
    wait_for_frame();
    const auto viewer = capture();
    ASSERT_TRUE(viewer);
    save(viewer.get(), "host-viewer.png");
    // Points along the top and bottom edges (black there if the picture did
    // not cover the window) and in the sky, clear of the bar and the back
    // button, where the scaled picture is smooth.
    expect_shows(viewer.get(), eval(R"(
        const canvas = document.getElementById('wallpaperCanvas');
        const scale = Math.max(innerWidth / 1920, innerHeight / 1080);
        const left = (innerWidth - 1920 * scale) / 2, top = (innerHeight - 1080 * scale) / 2;
        return [[640, 8], [200, 150], [60, 792], [1220, 792]].flatMap(([x, y]) => [x, y,
          ...[...canvas.getContext('2d').getImageData(Math.round((x - left) / scale),
                                                      Math.round((y - top) / scale), 1, 1).data].slice(0, 3)]);)"),
                 6);

    open(kCreate, kCreateReady);
    wait_for_frame();
    const auto create = capture();
    ASSERT_TRUE(create);
    save(create.get(), "host-create.png");
    expect_shows(create.get(), eval(R"(
        const canvas = document.getElementById('previewDesktop');
        const box = canvas.getBoundingClientRect();
        const data = canvas.getContext('2d').getImageData(0, 0, 640, 360).data;
        return [[30, 340], [320, 250], [610, 300], [100, 30], [320, 108]].flatMap(([x, y]) => [
          Math.round(box.left) + canvas.clientLeft + x, Math.round(box.top) + canvas.clientTop + y,
          ...data.slice((y * 640 + x) * 4, (y * 640 + x) * 4 + 3)]);)"),
                 2);
}

}  // namespace
}  // namespace kavio::e2e

// The run's own home: Downloads configured as ~/Baixados, the cache in
// ~/.cache, settings in memory, so nothing reaches the developer's desktop.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    kavio::e2e::ScratchDir home;
    std::filesystem::create_directories(home.path() + "/.config");
    std::ofstream(home.path() + "/.config/user-dirs.dirs")
        << "XDG_DOWNLOAD_DIR=\"$HOME/" << kavio::e2e::kDownloadsName << "\"\n";
    g_setenv("HOME", home.path().c_str(), TRUE);
    g_unsetenv("XDG_CONFIG_HOME");
    g_unsetenv("XDG_CACHE_HOME");
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
    g_set_prgname("kavio");
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fputs("no display: run the end-to-end tests through scripts/with-display.sh\n", stderr);
        return 1;
    }
    return RUN_ALL_TESTS();
}
