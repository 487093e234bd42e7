// Bounds how long a real-time thread of this process or of the web view's
// processes may spin, and gives the programs it starts their limit back.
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

// Puts back the real-time limit and SIGXCPU's disposition this process had
// before bound_real_time_spins() lowered them, for a program it starts (a
// helper, the browser) that has no handler of its own: a real-time burst past
// 10 ms would end it. Nothing when nothing was lowered. Async-signal-safe, for
// a forked child before exec.
void restore_inherited_limits();

}  // namespace kavio
