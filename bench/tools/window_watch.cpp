// Watches a program's top-level window on the X server from the outside, as a
// person sees it, for bench/visible-host.mjs:
//
//   kavio_window_watch CLASS SECONDS
//
// Every 15 ms it reads the pixels of the first mapped top-level window whose
// WM_CLASS instance or class is CLASS and prints one line per reading:
//   TIME_US WIDTH HEIGHT HASH COLOURS RED GREEN BLUE
// (CLOCK_MONOTONIC microseconds, a hash of the whole picture, how many distinct
// colours a grid of its pixels holds up to 256, and its mean colour), or "TIME_US none" while
// there is no such window. It ends after SECONDS.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>

namespace {

constexpr long kIntervalUs = 15000;
constexpr std::size_t kMostColours = 256;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};

long long now_us() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

bool has_class(Display* display, Window window, const std::string& wanted) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) return false;
    const std::unique_ptr<char, XFreeDeleter> name(hint.res_name), klass(hint.res_class);
    return (name && wanted == name.get()) || (klass && wanted == klass.get());
}

// The display runs no window manager, so top-level windows are the root's own children.
Window find_window(Display* display, const std::string& wanted) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0) continue;
        if (attributes.map_state == IsViewable && has_class(display, children[i], wanted)) return children[i];
    }
    return 0;
}

// Tolerates a window that goes away between the search and the reading.
int ignore_errors(Display*, XErrorEvent*) { return 0; }

// The window's pixels through shared memory: read over the X connection, a
// picture every 15 ms would cost a whole core on its own.
class ShmImage {
public:
    ShmImage(Display* display, const XWindowAttributes& window) : display_(display) {
        image_ = XShmCreateImage(display, window.visual, window.depth, ZPixmap, nullptr, &info_, window.width,
                                 window.height);
        if (!image_) return;
        info_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height,
                             IPC_CREAT | 0600);
        if (info_.shmid < 0) return;
        void* memory = shmat(info_.shmid, nullptr, 0);
        // The segment goes once both sides have let go of it.
        shmctl(info_.shmid, IPC_RMID, nullptr);
        if (memory == reinterpret_cast<void*>(-1)) return;
        info_.shmaddr = image_->data = static_cast<char*>(memory);
        info_.readOnly = False;
        attached_ = XShmAttach(display, &info_) != 0;
        XSync(display, False);
    }
    ~ShmImage() {
        if (attached_) XShmDetach(display_, &info_);
        if (info_.shmaddr) shmdt(info_.shmaddr);
        if (image_) {
            image_->data = nullptr;
            XDestroyImage(image_);
        }
    }
    ShmImage(const ShmImage&) = delete;
    ShmImage& operator=(const ShmImage&) = delete;

    // The window's current picture, or null when it cannot be read.
    const XImage* read(Window window) {
        if (!attached_ || XShmGetImage(display_, window, image_, 0, 0, AllPlanes) == 0) return nullptr;
        return image_;
    }
    bool fits(const XWindowAttributes& window) const {
        return image_ && image_->width == window.width && image_->height == window.height;
    }

private:
    Display* display_;
    XShmSegmentInfo info_{};
    XImage* image_ = nullptr;
    bool attached_ = false;
};

void print_reading(const XImage& image, long long at) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    std::unordered_set<std::uint32_t> colours;
    unsigned long long red = 0, green = 0, blue = 0;
    for (int y = 0; y < image.height; ++y) {
        const char* row = image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line;
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
            pixel &= 0xffffff;
            hash = (hash ^ pixel) * 1099511628211ULL;
            // Counted on every eighth pixel of every eighth row: enough to
            // tell a plain colour from a picture.
            if (x % 8 == 0 && y % 8 == 0 && colours.size() < kMostColours) colours.insert(pixel);
            red += pixel >> 16 & 0xff;
            green += pixel >> 8 & 0xff;
            blue += pixel & 0xff;
        }
    }
    const unsigned long long count = static_cast<unsigned long long>(image.width) * image.height;
    std::printf("%lld %d %d %016llx %zu %llu %llu %llu\n", at, image.width, image.height,
                static_cast<unsigned long long>(hash), colours.size(), red / count, green / count, blue / count);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: kavio_window_watch CLASS SECONDS\n", stderr);
        return 2;
    }
    const std::string wanted = argv[1];
    const long long end = now_us() + std::atoll(argv[2]) * 1000000;
    // A display busy with the programs being measured may turn a connection
    // away for a moment.
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    for (int tries = 0; !display && tries < 100; ++tries) {
        const timespec pause{0, 50'000'000};
        nanosleep(&pause, nullptr);
        display.reset(XOpenDisplay(nullptr));
    }
    if (!display) {
        std::fputs("kavio_window_watch: cannot open the display\n", stderr);
        return 1;
    }
    if (!XShmQueryExtension(display.get())) {
        std::fputs("kavio_window_watch: the X server has no shared-memory images\n", stderr);
        return 1;
    }
    XSetErrorHandler(&ignore_errors);
    Window window = 0;
    std::unique_ptr<ShmImage> image;
    for (long long next = now_us(); next < end; next += kIntervalUs) {
        const long long at = now_us();
        if (!window) window = find_window(display.get(), wanted);
        XWindowAttributes attributes{};
        const XImage* picture = nullptr;
        if (window && XGetWindowAttributes(display.get(), window, &attributes) != 0) {
            if (!image || !image->fits(attributes)) image = std::make_unique<ShmImage>(display.get(), attributes);
            picture = image->read(window);
        }
        if (picture && picture->bits_per_pixel == 32) {
            print_reading(*picture, at);
        } else {
            std::printf("%lld none\n", at);
        }
        std::fflush(stdout);
        const long long wait = next + kIntervalUs - now_us();
        if (wait > 0) {
            const timespec pause{static_cast<time_t>(wait / 1000000), static_cast<long>(wait % 1000000) * 1000};
            nanosleep(&pause, nullptr);
        }
    }
    return 0;
}
