// The fake runtime's work runs later, on the thread of the shell's window, as
// the real runtime calls its handlers: from the thread's message loop (and
// from any modal loop inside it, such as a window move).
#pragma once

#include <functional>
#include <string>

namespace fake {

// Runs `task` from the message loop, after the messages already posted.
void post(std::function<void()> task);

// Runs `then` once `ready` holds, checking every few milliseconds; after a
// generous bound it records a timeout named `what` and runs `then` anyway,
// so a test sees what never happened rather than hanging.
void when(std::function<bool()> ready, std::string what, std::function<void()> then);

}  // namespace fake
