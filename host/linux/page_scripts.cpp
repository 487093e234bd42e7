#include "linux/page_scripts.hpp"

#include "core/page_script.hpp"

namespace kavio {
namespace {

// Bridge calls go over a channel that replies, their arguments as JSON text
// that the shell hands to the dispatcher as it is; drags over their own
// channel, so invoke knows only commands.
constexpr const char* kTransport = R"JS((() => {
    const handlers = window.webkit && window.webkit.messageHandlers;
    if (!handlers || !handlers.kavioBridge || !handlers.kavioDrag) return null;
    return {
      call: (command, args) => handlers.kavioBridge.postMessage({ command, args: JSON.stringify(args) ?? '{}' }),
      drag: (action) => handlers.kavioDrag.postMessage(action),
    };
  })())JS";

}  // namespace

std::string linux_page_start_script() { return page_start_script(kTransport); }

}  // namespace kavio
