// Bounds how long a real-time thread of this process or its children may
// spin.
//
// WebKit makes the threads that receive its processes' messages real-time
// (round-robin) wherever the system lets it: as root, under a real-time
// priority limit, or through RealtimeKit. Such a thread waiting for a lock by
// spinning takes its core from every ordinary thread, the lock's holder among
// them, until the kernel's real-time budget runs out: on a two-core machine a
// start then stood still for about a second, once in ten to forty, with both
// cores spinning while the holder waited.
//
// The kernel counts the processor time a real-time thread uses without
// blocking, and past the soft real-time limit signals the process (SIGXCPU);
// WebKit answers that signal by putting all its real-time threads back to
// ordinary scheduling. A thread that receives messages blocks on its socket
// between them and never comes near the limit; a spinning one reaches it
// within a few milliseconds.
#pragma once

namespace kavio {

// Lowers this process's soft real-time limit to a few milliseconds (its
// children inherit it), and ignores the signal until WebKit, which makes the
// threads real-time, takes it over. Harmless to call again.
void bound_real_time_spins();

}  // namespace kavio
