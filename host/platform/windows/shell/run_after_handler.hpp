// Work a runtime's event handler leaves for later, for what may run a modal
// loop (a message box, the browser's first start): inside the handler that
// loop would hold the runtime up.
#pragma once

#include <functional>

namespace kavio {

// Runs a task once the runtime's event handler now running has returned.
using RunAfterHandler = std::function<void(std::function<void()> task)>;

}  // namespace kavio
