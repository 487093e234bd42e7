// What a signal that ends the program (Ctrl-C, SIGTERM, the terminal closing)
// must not leave behind: the temporary file of a write not yet renamed, a
// helper program's process group, and the web view's processes. The signal's own handler removes and ends
// them, since the signal may come while the program is inside a long write or
// a rename, where nothing else would run; the program then ends by that same
// signal, so whoever started it sees it (a shell reports 130 for SIGINT, 143
// for SIGTERM).
#pragma once

#include <sys/types.h>

#include <string_view>

namespace kavio {

// Installs the handler for SIGINT, SIGTERM and SIGHUP.
void clean_up_on_interrupt();

// Removes the marked temporary files and kills the marked process groups and
// every process the program started.
// Only async-signal-safe calls: fit for a signal handler, or for a handler of
// a lost display that ends the program at once.
void clean_up_before_exit();

// Kills every process the main thread started (the web view's processes, a
// helper program), as the kernel lists them: a web process busy drawing would
// otherwise notice the program gone only once its drawing is done, and one
// stopped never would. Async-signal-safe.
void end_child_processes();

// A temporary file the handler removes while this lives: marked before the
// file is created, unmarked once it has been renamed or removed.
class TemporaryFileMark {
public:
    explicit TemporaryFileMark(std::string_view path);
    ~TemporaryFileMark();
    TemporaryFileMark(const TemporaryFileMark&) = delete;
    TemporaryFileMark& operator=(const TemporaryFileMark&) = delete;

private:
    int slot_ = -1;
};

// A helper's process group, which the handler kills with everything in it.
void mark_helper_group(pid_t group);
void unmark_helper_group(pid_t group);

}  // namespace kavio
