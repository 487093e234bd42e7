#include "platform/linux/cli/linux_command_line.hpp"

#include <gtk/gtk.h>

#include <sys/random.h>

#include <cerrno>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/drawing_bound.hpp"
#include "cli/render_page.hpp"
#include "commands/set_wallpaper.hpp"
#include "core/app_identity.hpp"
#include "platform/linux/cli/lost_display.hpp"
#include "platform/linux/cli/screen_wallpaper.hpp"
#include "platform/linux/desktop_names.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/interrupt_cleanup.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/output_file.hpp"
#include "platform/linux/shell/monitors.hpp"
#include "platform/linux/shell/shell.hpp"

namespace kavio {
namespace {

using Drawn = std::optional<Result<std::vector<std::uint8_t>>>;

// A web process that dies never answers: the drawing fails rather than waiting forever.
void on_web_process_ended(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer drawn) {
    auto& outcome = *static_cast<Drawn*>(drawn);
    if (!outcome) outcome = Error{"o processo do web view terminou durante o desenho"};
}

// Nor does one that stalls (stopped, or stuck in a fault): once the bound has
// passed the drawing fails, and the web process is ended, even a stopped one,
// so that nothing of it outlives the command.
class DrawingTimeout {
public:
    DrawingTimeout(Drawn& outcome, WebKitWebView* view, std::chrono::milliseconds bound)
        : outcome_(outcome),
          view_(view),
          bound_(bound),
          source_(g_timeout_add(static_cast<guint>(bound.count()), &DrawingTimeout::on_bound, this)) {}
    ~DrawingTimeout() {
        if (source_) g_source_remove(source_);
    }
    DrawingTimeout(const DrawingTimeout&) = delete;
    DrawingTimeout& operator=(const DrawingTimeout&) = delete;

private:
    static gboolean on_bound(gpointer self) {
        auto* timeout = static_cast<DrawingTimeout*>(self);
        timeout->source_ = 0;  // this source ends with this call
        if (!timeout->outcome_) timeout->outcome_ = Error{drawing_too_long_text(timeout->bound_)};
        webkit_web_view_terminate_web_process(timeout->view_);
        return G_SOURCE_REMOVE;
    }

    Drawn& outcome_;
    WebKitWebView* view_;
    std::chrono::milliseconds bound_;
    guint source_;
};

// Iterates the default main context until `outcome` holds a value.
template <typename T>
void wait_for(const std::optional<T>& outcome) {
    while (!outcome) g_main_context_iteration(nullptr, TRUE);
}

class LinuxCommandLineHost : public CommandLineHost {
public:
    explicit LinuxCommandLineHost(DrawingBound bound) : bound_(bound) {}

    Result<PixelSize> screen_size() override {
        if (auto opened = open_display(); !opened) return Error{opened.error()};
        GdkDisplay* display = gdk_display_get_default();
        GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
        // X servers without a primary output (Xvfb, some setups) name none.
        if (!monitor) monitor = gdk_display_get_monitor(display, 0);
        if (!monitor) return Error{"a tela não informa nenhum monitor"};
        GdkRectangle area{};
        gdk_monitor_get_geometry(monitor, &area);
        // GDK measures in logical pixels; the wallpaper covers physical ones.
        const int scale = gdk_monitor_get_scale_factor(monitor);
        return PixelSize{area.width * scale, area.height * scale};
    }

    Status check_output(std::string_view path) override { return check_output_file(std::string(path)); }

    Result<std::vector<std::uint8_t>> render_png(const Picture& picture, PixelSize size) override {
        if (auto opened = open_display(); !opened) return Error{opened.error()};
        // A storage folder of its own, apart from the window's, which may be open.
        GText storage(g_build_filename(g_get_user_data_dir(), std::string(kAppId).c_str(), "command-line", nullptr));
        auto shell = Shell::create({storage.get(), &AssetTable::embedded(), nullptr});
        if (!shell) return Error{shell.error()};

        Drawn outcome;
        (*shell)->set_dispatcher(make_render_dispatcher([&outcome](auto drawn) { outcome = std::move(drawn); }));
        WebKitWebView* view = (*shell)->view();
        const gulong ended = g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_ended),
                                              &outcome);
        // The window is never shown: the page draws on a canvas of its own.
        const DrawingTimeout timeout(outcome, view, bound_(size));
        (*shell)->load(render_page_address(picture, size));
        wait_for(outcome);
        g_signal_handler_disconnect(view, ended);
        return std::move(*outcome);
    }

    Status write_file(std::string_view path, std::span<const std::uint8_t> bytes) override {
        return platform().write_file(path, bytes);
    }

    Result<std::string> set_wallpaper(std::span<const std::uint8_t> bytes, std::string_view filename) override {
        std::optional<Result<std::string>> outcome;
        kavio::set_wallpaper(platform(), bytes, filename,
                             [&outcome](Result<std::string> set) { outcome = std::move(set); });
        wait_for(outcome);
        return std::move(*outcome);
    }

    Result<std::vector<Monitor>> monitors() override {
        if (auto opened = open_display(); !opened) return Error{opened.error()};
        return list_monitors();
    }

    WallpaperDesktop wallpaper_desktop() override {
        const char* current = g_getenv("XDG_CURRENT_DESKTOP");
        const std::string named = current ? current : "";
        const auto known = known_desktop(named);
        return known ? kavio::wallpaper_desktop(known->kind, known->name)
                     : kavio::wallpaper_desktop(DesktopKind::other, named);
    }

    Result<std::vector<std::string>> set_screen_wallpaper(const ScreenWallpaper& wallpaper) override {
        std::optional<Result<std::vector<std::string>>> outcome;
        // Kept until answered: the wait ends itself when the bound passes.
        const auto wait = kavio::set_screen_wallpaper(wallpaper_desktop().kind, platform(), wallpaper,
                                                      kDesktopAnswerBound,
                                                      [&outcome](auto set) { outcome = std::move(set); });
        wait_for(outcome);
        return std::move(*outcome);
    }

private:
    Status open_display() {
        if (display_open_) return ok();
        if (!gtk_init_check(nullptr, nullptr)) {
            return Error{"não foi possível abrir a tela (DISPLAY ou WAYLAND_DISPLAY): o desenho precisa dela"};
        }
        display_open_ = true;
        end_command_when_display_is_lost();
        return ok();
    }

    Platform& platform() {
        // No window: the desktop's dialogs, if any, have no parent.
        if (!platform_) platform_ = make_linux_platform(nullptr);
        return *platform_;
    }

    DrawingBound bound_;
    bool display_open_ = false;
    std::unique_ptr<Platform> platform_;
};

// One word from the kernel's random source. Requests this small are filled
// whole; only a signal while the kernel's pool is first being seeded, early
// in boot, cuts one short, and then it is asked again.
std::uint32_t kernel_random_word() {
    std::uint32_t word = 0;
    while (getrandom(&word, sizeof word, 0) == -1 && errno == EINTR) {
    }
    return word;
}

}  // namespace

int run_linux_command_line(int argc, char** argv, DrawingBound bound) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const int status = [&] {
        LinuxCommandLineHost host(bound);
        return run_command_line(args, host, kernel_random_word, std::cout, std::cerr);
    }();
    // What WebKit could not end goes with the command: a web process stopped
    // before WebKit knew it, say.
    end_child_processes();
    return status;
}

}  // namespace kavio
