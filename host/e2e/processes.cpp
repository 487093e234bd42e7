/*
 * Reads /proc/PID/stat for one process and, from one pass over /proc, rebuilds the parent links to
 * find what lies below a given process; each call reads afresh and keeps nothing for the next.
 */
#include "e2e/processes.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace kavio::e2e {

std::optional<ProcessState> process_state(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The name may itself hold spaces and parentheses, so it ends at the last closing one: "7 (a)
    // b) S 1" gives "a) b".
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return std::nullopt;
    char state = 'Z';
    ProcessState process{0, line.substr(open + 1, close - open - 1)};
    std::istringstream fields(line.substr(close + 2));
    fields >> state >> process.parent;
    process.running = state != 'Z' && state != 'X';
    // Fields 14 and 15: user and system time, in clock ticks.
    std::string skip;
    for (int field = 5; field < 14; ++field) fields >> skip;
    long long user = 0, system = 0;
    fields >> user >> system;
    // With 100 ticks a second, 250 ticks make 2500 ms.
    process.busy = std::chrono::milliseconds((user + system) * 1000 / sysconf(_SC_CLK_TCK));
    return process;
}

bool running(pid_t pid) {
    const auto state = process_state(pid);
    return state && state->running;
}

std::set<pid_t> descendants(pid_t root) {
    std::map<pid_t, pid_t> parents;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::stoi(name);
        if (const auto state = process_state(pid); state && state->running) parents[pid] = state->parent;
    }
    std::set<pid_t> below;
    for (const auto& [pid, parent] : parents) {
        // Climbs from the parent, so root itself is left out; pid 1 or a parent not recorded as
        // running ends the climb.
        for (pid_t up = parent; up > 1; up = parents.count(up) ? parents[up] : 0) {
            if (up == root) {
                below.insert(pid);
                break;
            }
        }
    }
    return below;
}

}  // namespace kavio::e2e
