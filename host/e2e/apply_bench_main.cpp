// kavio_bench_apply: one press of a button that saves or sets a picture, in
// the host's own web view, with each step of the road timed (for
// bench/apply-host.mjs).
//
//   kavio_bench_apply DOCUMENT READY_CONDITION BUTTON_ID
//
// The real commands run with the Linux platform in scratch folders, a fake
// desktop portal on a private session bus and settings in memory, so nothing
// reaches the desktop of the machine. Prints one JSON object: the page's marks
// (press, canvas made, PNG requested and received, blob read, JSON text made),
// the host's (call received, file written, wallpaper call), all wall-clock
// milliseconds, and the sizes that crossed.
#include <gtk/gtk.h>

#include <cstdio>
#include <filesystem>

#include "commands/commands.hpp"
#include "e2e/host_fixture.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/shell/main_window.hpp"
#include "platform/linux/tests/fake_portal.hpp"
#include "platform/linux/tests/private_session_bus.hpp"

namespace {

using namespace std::chrono_literals;

double wall_ms() { return double(g_get_real_time()) / 1000; }

// Runs at the start of the document. It notes the press, the making of the
// full-size canvas, the PNG request and its answer, and the JSON text of the
// bridge call, by wrapping the web platform's own functions.
constexpr char kPageMarks[] = R"JS(
(() => {
  const marks = (window.benchMarks = {});
  const now = () => performance.timeOrigin + performance.now();
  document.addEventListener('click', () => { marks.press ??= now(); }, true);

  const createElement = Document.prototype.createElement;
  Document.prototype.createElement = function (name, ...rest) {
    if (marks.press !== undefined && String(name).toLowerCase() === 'canvas') marks.canvas ??= now();
    return createElement.call(this, name, ...rest);
  };
  const toBlob = HTMLCanvasElement.prototype.toBlob;
  HTMLCanvasElement.prototype.toBlob = function (callback, ...rest) {
    marks.encodeRequested ??= now();
    return toBlob.call(this, (blob) => {
      marks.encoded ??= now();
      callback(blob);
    }, ...rest);
  };
  const arrayBuffer = Blob.prototype.arrayBuffer;
  Blob.prototype.arrayBuffer = function () {
    return arrayBuffer.call(this).then((buffer) => {
      marks.blobRead ??= now();
      return buffer;
    });
  };
  const stringify = JSON.stringify;
  JSON.stringify = function (value, ...rest) {
    const call = value !== null && typeof value === 'object' && Array.isArray(value.bytes);
    if (call) marks.jsonStart = now();
    const text = stringify.call(this, value, ...rest);
    if (call) {
      marks.jsonEnd = now();
      marks.pngBytes = value.bytes.length;
      marks.jsonChars = text.length;
    }
    return text;
  };
})();
)JS";

struct HostMarks {
    double received = 0, write_start = 0, write_end = 0, wallpaper_start = 0, wallpaper_end = 0, returned = 0;
};

// The real platform with its file write and wallpaper call timed: the
// desktop is asked once the picture is written.
class TimedPlatform final : public kavio::Platform {
public:
    TimedPlatform(std::unique_ptr<kavio::Platform> platform, HostMarks& marks)
        : platform_(std::move(platform)), marks_(marks) {}

    std::optional<std::string> downloads_folder() override { return platform_->downloads_folder(); }
    kavio::Result<std::string> temp_folder() override { return platform_->temp_folder(); }
    std::string join(std::string_view folder, std::string_view name) const override {
        return platform_->join(folder, name);
    }
    std::string display(std::string_view path) const override { return platform_->display(path); }
    kavio::Status create_folders(std::string_view path) override { return platform_->create_folders(path); }

    kavio::Status write_file(std::string_view path, std::span<const std::uint8_t> bytes) override {
        marks_.write_start = wall_ms();
        kavio::Status written = platform_->write_file(path, bytes);
        marks_.write_end = wall_ms();
        marks_.wallpaper_start = marks_.write_end;
        return written;
    }

    kavio::WallpaperRoad& wallpaper_road() override { return road_; }

private:
    class TimedRoad final : public kavio::WallpaperRoad {
    public:
        TimedRoad(kavio::Platform& files, HostMarks& marks)
            : road_(files, "", kavio::find_main_window, {}, {}), marks_(marks) {}
        kavio::WallpaperDesktop desktop() override { return road_.desktop(); }
        void set(const kavio::WallpaperRequest& request, kavio::WallpaperDone done) override {
            road_.set(request, [this, done = std::move(done)](auto set) {
                marks_.wallpaper_end = wall_ms();
                done(std::move(set));
            });
        }

    private:
        kavio::LinuxWallpaperRoad road_;
        HostMarks& marks_;
    };

    std::unique_ptr<kavio::Platform> platform_;
    HostMarks& marks_;
    TimedRoad road_{*this, marks_};
};

int fail(const std::string& message) {
    std::fprintf(stderr, "kavio_bench_apply: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: kavio_bench_apply DOCUMENT READY_CONDITION BUTTON_ID\n", stderr);
        return 2;
    }
    kavio::test_support::PrivateSessionBus bus;  // before anything connects to a session bus
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
    g_set_prgname("kavio");
    if (!gtk_init_check(nullptr, nullptr)) return fail("no display");

    kavio::e2e::ScratchDir scratch;
    const std::string downloads = scratch.path() + "/Downloads";
    std::filesystem::create_directory(downloads);
    kavio::test_support::FakePortal portal(0);

    auto shell = kavio::WebWindow::create({scratch.path() + "/storage", &kavio::AssetTable::embedded(), nullptr});
    if (!shell) return fail(shell.error());
    WebKitWebView* view = (*shell)->view();
    WebKitUserScript* marks_script = webkit_user_script_new(kPageMarks, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
                                                            nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), marks_script);
    webkit_user_script_unref(marks_script);
    (*shell)->show();

    HostMarks host;
    TimedPlatform platform(kavio::make_linux_platform(kavio::find_main_window, {downloads, scratch.path() + "/cache"}),
                           host);
    (*shell)->set_dispatcher([&host, commands = kavio::make_command_dispatcher(platform)](
                                 std::string_view name, std::string_view args, kavio::Responder& responder) {
        host.received = wall_ms();
        // The call's end is when it settles, which may be after the command has returned.
        kavio::Responder noting([&host, settle = std::make_shared<kavio::Responder>(std::move(responder))](
                                    bool resolved, std::string json) {
            host.returned = wall_ms();
            if (resolved) {
                settle->resolve_json(std::move(json));
            } else {
                settle->reject_json(std::move(json));
            }
        });
        if (!commands(name, args, noting)) noting.reject(kavio::command_not_found_text(name));
        return true;
    });

    if (!kavio::e2e::load(view, kavio::app_uri(argv[1])) || !kavio::e2e::wait_for(view, argv[2], 60s)) {
        return fail(std::string(argv[2]) + " never became true");
    }
    kavio::e2e::run_for(500ms);  // let the first paint settle
    const std::string press = "document.getElementById(" + kavio::e2e::js_string(argv[3]) + ").click(); return null;";
    if (auto pressed = kavio::e2e::eval(view, press); !pressed) return fail(pressed.error());
    if (!kavio::e2e::run_until([&] { return host.returned != 0; }, 120s)) return fail("no command arrived");
    auto page = kavio::e2e::eval(view, "return window.benchMarks;");
    if (!page) return fail(page.error());

    std::printf(
        "{\"page\":%s,\"host\":{\"received\":%.3f,\"writeStart\":%.3f,\"writeEnd\":%.3f,"
        "\"wallpaperStart\":%.3f,\"wallpaperEnd\":%.3f,\"returned\":%.3f},\"portalRequests\":%zu}\n",
        page->c_str(), host.received, host.write_start, host.write_end, host.wallpaper_start, host.wallpaper_end,
        host.returned, portal.requests().size());
    return 0;
}
