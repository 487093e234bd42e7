// Loaded into kavio (LD_PRELOAD) by the test of a signal between a write and
// its rename: renaming one of kavio's temporary files raises SIGTERM first,
// so the signal comes exactly there, every time.
#include <dlfcn.h>
#include <signal.h>

#include <cstring>

extern "C" int rename(const char* from, const char* to) {
    if (std::strstr(from, "/.kavio-") != nullptr) ::raise(SIGTERM);
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}
