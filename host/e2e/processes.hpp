// Processes as /proc shows them, for the tests that watch what the real
// program starts and leaves behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>

namespace kavio::e2e {

// One process: its parent, and whether it still runs (a zombie has ended).
struct ProcessState {
    pid_t parent = 0;
    std::string name;  // cut at 15 characters
    bool running = false;
    std::chrono::milliseconds busy{};  // processor time used
};

std::optional<ProcessState> process_state(pid_t pid);

bool running(pid_t pid);

// Every running process below `root`.
std::set<pid_t> descendants(pid_t root);

}  // namespace kavio::e2e
