// The script the host runs at the start of every document of its origin,
// before the document's own scripts: `hostBridge` and the window-drag
// behaviour of `data-drag-region`, written once for every shell.
#pragma once

#include <string>
#include <string_view>

namespace kavio {

// `transport` is a shell's own piece: a JavaScript expression giving either
// null (no way to reach the host: the page then has no bridge) or an object
// with two functions, `call(command, argsJson)` returning a promise of the
// host's reply text ("[resolved, value-as-JSON]") and `drag(action)` sending
// "move" or "toggle-maximize".
std::string page_start_script(std::string_view transport);

}  // namespace kavio
