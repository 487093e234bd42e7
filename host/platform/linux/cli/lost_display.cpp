#include "platform/linux/cli/lost_display.hpp"

#include <gdk/gdk.h>
#include <unistd.h>

#include <cstring>

#include "cli/command_line.hpp"
#include "platform/linux/interrupt_cleanup.hpp"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace kavio {
namespace {

#ifdef GDK_WINDOWING_X11
// Xlib ends the program should this return; nothing here may touch the display.
int on_display_lost(Display*) {
    clean_up_before_exit();
    constexpr char kText[] = "kavio: a conexão com a tela foi perdida\n";
    const ssize_t ignored = ::write(STDERR_FILENO, kText, std::strlen(kText));
    static_cast<void>(ignored);
    ::_exit(kExitPlatformError);
}
#endif

}  // namespace

void end_command_when_display_is_lost() {
#ifdef GDK_WINDOWING_X11
    if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) XSetIOErrorHandler(on_display_lost);
#endif
}

}  // namespace kavio
