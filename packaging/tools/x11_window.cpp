// Asks about or closes one X11 window by id, as a window manager would:
//   kavio_x11_window class WINDOW   prints the window's WM_CLASS as "instance class"
//   kavio_x11_window close WINDOW   sends WM_DELETE_WINDOW, the polite close request
// The test display runs no window manager, so nothing else would deliver the
// close request a user's click on the close button produces.

// Before Xlib, which defines Status as a macro.
#include "core/result.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};

kavio::Result<Window> parse_window(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const unsigned long id = std::strtoul(copy.c_str(), &end, 0);  // xdotool prints decimal; hex also works
    if (copy.empty() || *end != '\0' || id == 0) return kavio::Error{"not a window id: " + copy};
    return static_cast<Window>(id);
}

kavio::Result<std::string> window_class(Display* display, Window window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) return kavio::Error{"the window has no WM_CLASS"};
    const std::unique_ptr<char, XFreeDeleter> name(hint.res_name);
    const std::unique_ptr<char, XFreeDeleter> klass(hint.res_class);
    return std::string(name ? name.get() : "") + " " + (klass ? klass.get() : "");
}

kavio::Result<kavio::Done> request_close(Display* display, Window window) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);

    Atom* offered = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &offered, &count) == 0)
        return kavio::Error{"the window lists no WM_PROTOCOLS"};
    const std::unique_ptr<Atom, XFreeDeleter> owned(offered);
    bool takes_delete = false;
    for (int i = 0; i < count; ++i) takes_delete = takes_delete || offered[i] == delete_window;
    if (!takes_delete) return kavio::Error{"the window does not take WM_DELETE_WINDOW"};

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display, window, False, NoEventMask, &event) == 0)
        return kavio::Error{"cannot send WM_DELETE_WINDOW"};
    XSync(display, False);
    return kavio::ok();
}

int fail(const std::string& text) {
    std::fprintf(stderr, "kavio_x11_window: %s\n", text.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: kavio_x11_window class|close WINDOW");
    const std::string_view action = argv[1];
    const auto window = parse_window(argv[2]);
    if (!window) return fail(window.error());

    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) return fail("cannot open the display");

    if (action == "class") {
        const auto text = window_class(display.get(), *window);
        if (!text) return fail(text.error());
        std::printf("%s\n", text->c_str());
        return 0;
    }
    if (action == "close") {
        const auto sent = request_close(display.get(), *window);
        return sent ? 0 : fail(sent.error());
    }
    return fail("unknown action: " + std::string(action));
}
