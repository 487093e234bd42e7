#include "platform/linux/file_system.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "commands/os_error.hpp"
#include "platform/linux/glib_handles.hpp"
#include "platform/linux/interrupt_cleanup.hpp"
#include "platform/linux/output_file.hpp"

namespace kavio {
namespace {

// The folder part of `path` ("." for a bare name, "/" for a top-level one).
std::string parent_of(const std::string& path) {
    auto end = path.find_last_not_of('/');
    if (end == std::string::npos) return "/";
    const auto slash = path.rfind('/', end);
    if (slash == std::string::npos) return ".";
    end = path.find_last_not_of('/', slash);
    return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

struct TemporaryFile {
    int fd;
    std::string path;
    std::unique_ptr<TemporaryFileMark> removed_on_interrupt;
};

// Creates a new, empty file with a random name in `folder`, readable as any
// other new file of the user's (the umask applies). It is marked before it
// is made, so that no signal ending the program can find it unmarked; a
// name someone else's file already has is unmarked at once.
Result<TemporaryFile> create_temporary_file(const std::string& folder) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "/.kavio-%08x.tmp", g_random_int());
        std::string path = folder + name;
        auto mark = std::make_unique<TemporaryFileMark>(path);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return TemporaryFile{fd, std::move(path), std::move(mark)};
        if (errno != EEXIST) return Error{errno_text(errno)};
    }
    return Error{errno_text(EEXIST)};
}

// The first of `path` and the folders above it that exists: the file that
// stands where a folder should be.
std::string file_in_the_way(const std::string& path) {
    struct stat info;
    std::string at = path;
    while (::lstat(at.c_str(), &info) != 0 && parent_of(at) != at) at = parent_of(at);
    return at;
}

// What `in_the_way` is, said after its name: a link says it is one, since a
// link that leads nowhere is no file either.
std::string not_a_folder(const std::string& in_the_way) {
    struct stat info;
    if (::lstat(in_the_way.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return " é um arquivo, não uma pasta";
    if (::stat(in_the_way.c_str(), &info) != 0) return " é um link simbólico que não leva a nada";
    return " é um link simbólico para um arquivo, não uma pasta";
}

Status write_all(int fd, std::span<const std::uint8_t> bytes) {
    // Linux moves at most about 2 GiB per call.
    constexpr std::size_t kMaxChunk = 1u << 30;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), kMaxChunk));
        if (written < 0) {
            if (errno == EINTR) continue;
            return Error{errno_text(errno)};
        }
        if (written == 0) return Error{std::string(kWriteWholeBufferText)};
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return ok();
}

}  // namespace

std::string errno_text(int code) { return os_error_text(g_strerror(code), code); }

Result<std::string> read_text_file(const std::string& path) {
    gchar* contents = nullptr;
    gsize length = 0;
    GErrorHandle error;
    if (!g_file_get_contents(path.c_str(), &contents, &length, error.put())) {
        const bool absent = g_error_matches(error.get(), G_FILE_ERROR, G_FILE_ERROR_NOENT);
        return Error{error_message(error), absent ? ErrorKind::unavailable : ErrorKind::failed};
    }
    const GText owned(contents);
    return std::string(contents, length);
}

bool is_directory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Status create_folders(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return ok();
    int error = errno;
    if (error == ENOENT) {
        const std::string parent = parent_of(path);
        if (parent != path) {
            if (auto made = create_folders(parent); !made) return made;
            if (::mkdir(path.c_str(), 0777) == 0) return ok();
            error = errno;
        }
    }
    // Already there (perhaps made meanwhile by another instance) is fine; a
    // file or a link of that name is not.
    if (is_directory(path)) return ok();
    if (error == EEXIST || error == ENOTDIR) {
        const std::string in_the_way = file_in_the_way(path);
        return Error{in_the_way + not_a_folder(in_the_way) + ": " + errno_text(error)};
    }
    return Error{"a pasta " + path + " não pôde ser criada: " + errno_text(error)};
}

Status write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    // A symbolic link stays: the file it leads to is replaced, in its own folder.
    auto target = file_to_replace(path);
    if (!target) return Error{target.error()};
    auto temporary = create_temporary_file(parent_of(*target));
    if (!temporary) return Error{temporary.error()};

    Status written = write_all(temporary->fd, bytes);
    // Closing can report a failed write too (for example on network folders).
    if (::close(temporary->fd) != 0 && written && errno != EINTR) written = Error{errno_text(errno)};
    if (written && ::rename(temporary->path.c_str(), target->c_str()) != 0) written = Error{errno_text(errno)};
    if (!written) ::unlink(temporary->path.c_str());
    return written;
}

}  // namespace kavio
