// The window's answer when the runtime loses the page: the page comes back
// by itself, but one that is lost again soon after is not reloaded in a loop:
// the person is asked to try again.
#pragma once

#include <WebView2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "platform/windows/shell/process_failure.hpp"

namespace kavio {

enum class Recovery {
    reload,    // the page again, in the runtime's new render process (its reference's advice)
    recreate,  // a new environment and view, opening the page again (the only way after the browser ended)
    ask,       // the view closed, a text and a button to try again instead
};

// A page lost this soon after the last time it came back is lost for good:
// longer than the home page takes to draw on a slow machine, shorter than
// anyone's patience with a page that keeps failing.
inline constexpr std::uint64_t kQuickRelapseMilliseconds = 30000;

class ViewRecovery {
public:
    // `start`: the document the window opens first, below the app's origin.
    explicit ViewRecovery(std::string_view start);

    // What to do about `failure` at `now` (milliseconds of a steady clock);
    // nothing while the person is being asked already.
    std::optional<Recovery> answer(ProcessFailure failure, std::uint64_t now);
    // The person asked to try again at `now`: always a new view.
    Recovery retry(std::uint64_t now);

    // Keeps address() on the app document `view` shows.
    Status follow(ICoreWebView2* view);
    // The app document to open: the start document, then the last one shown.
    const std::wstring& address() const { return address_; }

private:
    std::wstring address_;
    std::optional<std::uint64_t> last_recovery_;
    bool asking_ = false;
};

}  // namespace kavio
