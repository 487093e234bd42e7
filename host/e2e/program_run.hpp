// Runs a program to its end and collects what it said, for tests of whole runs.
#pragma once

#include <string>
#include <vector>

namespace kavio::e2e {

struct ProgramRun {
    int status = -1;  // as waitpid reports it
    std::string out, err;
};

// Runs argv with extra environment entries: "NAME=value" sets, "NAME" unsets.
ProgramRun run_program(const std::vector<std::string>& argv, const std::vector<std::string>& env_changes);

// The status the program exited with; -1 where a signal ended it.
int exit_status(const ProgramRun& run);

}  // namespace kavio::e2e
