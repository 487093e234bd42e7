#include "platform/linux/interrupt_cleanup.hpp"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace kavio {
namespace {

// The program's one global state outside GTK: a signal handler reaches
// nothing else. It reads only lock-free atomics and fixed buffers, so it may
// run at any point of the code that fills them, on any thread.
struct TemporaryFileSlot {
    std::atomic<bool> taken{false};
    std::atomic<bool> ready{false};  // `path` is whole
    std::array<char, PATH_MAX> path{};
};
// A write at a time on the main thread; a few more leave room.
std::array<TemporaryFileSlot, 4> temporary_files;
std::array<std::atomic<pid_t>, 8> helper_groups{};  // 0 where free

// Appends `number` in decimal.
char* append_number(char* at, long number) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0) *at++ = digits[--count];
    return at;
}

void write_error(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(ignored);
}

const char* interrupted_text(int signal) {
    switch (signal) {
        case SIGINT: return "kavio: interrompido (SIGINT)\n";
        case SIGTERM: return "kavio: interrompido (SIGTERM)\n";
        default: return "kavio: interrompido (SIGHUP)\n";
    }
}

void on_interrupt(int signal) {
    clean_up_before_exit();
    write_error(interrupted_text(signal));
    // SA_RESETHAND has put the default action back: the program ends by this
    // signal as soon as the handler returns.
    ::raise(signal);
}

}  // namespace

void clean_up_on_interrupt() {
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // Another signal of the three waits until this one's cleanup is done.
        sigaddset(&action.sa_mask, signal);
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void clean_up_before_exit() {
    for (TemporaryFileSlot& slot : temporary_files) {
        if (slot.ready.load()) ::unlink(slot.path.data());
    }
    for (std::atomic<pid_t>& group : helper_groups) {
        if (const pid_t leader = group.load(); leader > 0) ::kill(-leader, SIGKILL);
    }
    end_child_processes();
}

void end_child_processes() {
    char path[64] = "/proc/self/task/";
    char* end = append_number(path + std::strlen(path), ::getpid());
    std::strcpy(end, "/children");
    const int list = ::open(path, O_RDONLY | O_CLOEXEC);
    if (list < 0) return;
    char text[4096];
    const ssize_t size = ::read(list, text, sizeof text - 1);
    ::close(list);
    long pid = 0;
    for (ssize_t i = 0; i <= size; ++i) {
        if (i < size && text[i] >= '0' && text[i] <= '9') {
            pid = pid * 10 + (text[i] - '0');
        } else if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
            pid = 0;
        }
    }
}

TemporaryFileMark::TemporaryFileMark(std::string_view path) {
    if (path.size() >= PATH_MAX) return;
    for (std::size_t i = 0; i < temporary_files.size(); ++i) {
        bool free = false;
        if (!temporary_files[i].taken.compare_exchange_strong(free, true)) continue;
        std::memcpy(temporary_files[i].path.data(), path.data(), path.size());
        temporary_files[i].path[path.size()] = '\0';
        temporary_files[i].ready.store(true);
        slot_ = static_cast<int>(i);
        return;
    }
}

TemporaryFileMark::~TemporaryFileMark() {
    if (slot_ < 0) return;
    temporary_files[static_cast<std::size_t>(slot_)].ready.store(false);
    temporary_files[static_cast<std::size_t>(slot_)].taken.store(false);
}

void mark_helper_group(pid_t group) {
    for (std::atomic<pid_t>& slot : helper_groups) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, group)) return;
    }
}

void unmark_helper_group(pid_t group) {
    for (std::atomic<pid_t>& slot : helper_groups) {
        pid_t marked = group;
        if (slot.compare_exchange_strong(marked, 0)) return;
    }
}

}  // namespace kavio
