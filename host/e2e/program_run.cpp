#include "e2e/program_run.hpp"

#include <glib.h>
#include <sys/wait.h>

namespace kavio::e2e {

ProgramRun run_program(const std::vector<std::string>& argv, const std::vector<std::string>& env_changes) {
    gchar** env = g_get_environ();
    for (const std::string& change : env_changes) {
        const auto eq = change.find('=');
        env = eq == std::string::npos
                  ? g_environ_unsetenv(env, change.c_str())
                  : g_environ_setenv(env, change.substr(0, eq).c_str(), change.substr(eq + 1).c_str(), TRUE);
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ProgramRun run;
    gchar *out = nullptr, *err = nullptr;
    GError* error = nullptr;
    if (!g_spawn_sync(nullptr, args.data(), env, G_SPAWN_DEFAULT, nullptr, nullptr, &out, &err, &run.status, &error)) {
        run.err = error->message;
        g_error_free(error);
    }
    run.out = out ? out : "";
    run.err += err ? err : "";
    g_free(out);
    g_free(err);
    g_strfreev(env);
    return run;
}

int exit_status(const ProgramRun& run) { return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1; }

}  // namespace kavio::e2e
