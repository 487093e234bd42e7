#include "platform/linux/lxqt_wallpaper.hpp"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/linux/glib_handles.hpp"
#include "platform/linux/real_time_limit.hpp"

namespace kavio {
namespace {

constexpr std::string_view kWho = "o desktop LXQt (pcmanfm-qt)";

}  // namespace

void set_lxqt_wallpaper(const std::string& path, const std::shared_ptr<DesktopWait>& wait) {
    GObjectHandle<GSubprocessLauncher> launcher(g_subprocess_launcher_new(
        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_SILENCE | G_SUBPROCESS_FLAGS_STDERR_SILENCE)));
    // A group of its own: whatever the command starts in turn ends with it.
    // Should KAVIO end in a way that runs nothing of its own (SIGKILL), the
    // command is still ended with it. It runs under the real-time limit KAVIO
    // was started with, not the window's.
    g_subprocess_launcher_set_child_setup(
        launcher.get(),
        [](gpointer) {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            restore_inherited_limits();
        },
        nullptr, nullptr);
    GErrorHandle error;
    GObjectHandle<GSubprocess> command(g_subprocess_launcher_spawn(launcher.get(), error.put(), "pcmanfm-qt",
                                                                   "--set-wallpaper", path.c_str(), nullptr));
    if (!command) {
        wait->finish(Error{std::string(kWho) + " não pôde ser iniciada: " + error_message(error)});
        return;
    }
    // No identifier once the command has already ended and been reaped.
    if (const gchar* pid = g_subprocess_get_identifier(command.get())) wait->own_process_group(std::atoi(pid));
    wait->set_late(not_confirmed(kWho, path));
    g_subprocess_wait_check_async(
        command.get(), wait->cancellable(),
        [](GObject* source, GAsyncResult* result, gpointer data) {
            const std::unique_ptr<std::shared_ptr<DesktopWait>> wait(static_cast<std::shared_ptr<DesktopWait>*>(data));
            GErrorHandle failed;
            const bool exited_well = g_subprocess_wait_check_finish(G_SUBPROCESS(source), result, failed.put());
            if ((*wait)->finished()) return;
            (*wait)->helper_ended();
            if (exited_well) {
                (*wait)->finish(ok());
            } else {
                (*wait)->finish(Error{"o pcmanfm-qt recusou a imagem: " + error_message(failed)});
            }
        },
        new std::shared_ptr<DesktopWait>(wait));
}

}  // namespace kavio
