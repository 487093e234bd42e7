// A stand-in for the desktop portal's wallpaper interface on the test's
// private session bus. It records every request, reads the file it was handed
// through the descriptor, and answers with the configured response code.
#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/linux/glib_handles.hpp"
#include "platform/linux/tests/served_name.hpp"

namespace kavio::test_support {

struct WallpaperRequest {
    std::string parent_window;
    std::string file_path;               // where the descriptor points
    std::vector<std::uint8_t> contents;  // read through the descriptor
    bool show_preview = true;
    std::string set_on;
};

class FakePortal {
public:
    enum class Serves { wallpaper, nothing };  // `nothing`: owns the name, offers no interface
    enum class Answers {
        at_once,   // Request.Response right after accepting the request
        never,     // accepts the request and then says nothing
        no_reply,  // never even replies to the method call
        leaves,    // accepts the request, then leaves the bus
    };

    // Owns org.freedesktop.portal.Desktop on the session bus until destroyed.
    // `response` is the code of every Request.Response (0 success, 1 cancelled,
    // 2 other failure).
    explicit FakePortal(std::uint32_t response = 0, Serves serves = Serves::wallpaper,
                        Answers answers = Answers::at_once);
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;

    std::vector<WallpaperRequest> requests() const;

    // Used by the D-Bus handler on the portal's own thread.
    void record(WallpaperRequest request);
    std::uint32_t response() const { return response_; }
    Answers answers() const { return answers_; }
    // Calls left without a reply (Answers::no_reply), released with the portal.
    void keep_unanswered(GDBusMethodInvocation* invocation);

private:
    const std::uint32_t response_;
    const Answers answers_;
    std::vector<GObjectHandle<GDBusMethodInvocation>> unanswered_;
    mutable std::mutex mutex_;
    std::vector<WallpaperRequest> requests_;

    // Last, so that the thread that calls into the members above stops first.
    ServedName served_;
};

}  // namespace kavio::test_support
