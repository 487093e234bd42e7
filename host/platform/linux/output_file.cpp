#include "platform/linux/output_file.hpp"

#include <glib/gstdio.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/linux/file_system.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio {
namespace {

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "uma pasta";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "um dispositivo";
    if (S_ISFIFO(mode)) return "um pipe nomeado (FIFO)";
    if (S_ISSOCK(mode)) return "um socket";
    return "um arquivo especial";
}

// What the link at `path` says, as it says it.
std::string link_text(const std::string& path) {
    GText target(g_file_read_link(path.c_str(), nullptr));
    return target ? target.get() : "?";
}

Status check_name_length(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return Error{"o caminho tem " + std::to_string(path.size()) + " bytes; o sistema aceita no máximo " +
                     std::to_string(PATH_MAX - 1)};
    }
    GText folder(g_path_get_dirname(path.c_str()));
    GText name(g_path_get_basename(path.c_str()));
    // Unknown where the folder is missing: that is told next.
    const long most = ::pathconf(folder.get(), _PC_NAME_MAX);
    if (most > 0 && std::strlen(name.get()) > static_cast<std::size_t>(most)) {
        return Error{"o nome do arquivo tem " + std::to_string(std::strlen(name.get())) + " bytes; a pasta " +
                     folder.get() + " aceita no máximo " + std::to_string(most)};
    }
    return ok();
}

}  // namespace

Result<std::string> file_to_replace(const std::string& path) {
    struct stat info {};
    // Nothing there, or what cannot be looked at: the write itself finds out
    // and says so with the system's text.
    if (::lstat(path.c_str(), &info) != 0) return path;
    if (S_ISREG(info.st_mode)) return path;
    if (!S_ISLNK(info.st_mode)) return Error{path + " é " + kind_of(info.st_mode) + ", não um arquivo comum"};

    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) {
        if (errno == ENOENT) return Error{path + " é um link para " + link_text(path) + ", que não existe"};
        return Error{path + ": " + errno_text(errno)};
    }
    const std::string target(resolved.get());
    if (::stat(target.c_str(), &info) != 0) return Error{path + ": " + errno_text(errno)};
    if (!S_ISREG(info.st_mode)) {
        return Error{path + " é um link para " + target + ", que é " + kind_of(info.st_mode) +
                     ", não um arquivo comum"};
    }
    return target;
}

Status check_output_file(const std::string& path) {
    if (auto fits = check_name_length(path); !fits) return fits;
    auto target = file_to_replace(path);
    if (!target) return Error{target.error()};
    GText folder(g_path_get_dirname(target->c_str()));
    if (!g_file_test(folder.get(), G_FILE_TEST_EXISTS))
        return Error{"a pasta " + std::string(folder.get()) + " não existe"};
    if (!g_file_test(folder.get(), G_FILE_TEST_IS_DIR)) return Error{std::string(folder.get()) + " não é uma pasta"};
    // The file goes in as a temporary file renamed over the name: the folder
    // must take new files.
    if (g_access(folder.get(), W_OK) != 0) {
        return Error{"sem permissão para gravar na pasta " + std::string(folder.get())};
    }
    return ok();
}

}  // namespace kavio
