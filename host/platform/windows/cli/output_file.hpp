// What `--out` may name on Windows, and which file a write to it replaces:
// the picture is written beside its file and renamed over it, so only a
// regular file, or a new name in an existing folder, may take that rename.
#pragma once

#include <string>
#include <string_view>

#include "core/result.hpp"

namespace kavio {

// Refuses, before anything is drawn: a folder, a device (NUL, CON, COM1), a
// pipe, a link to nothing, anything else that is no regular file when
// followed through its links, a missing folder, and a name (or the
// temporary name beside it) longer than Windows takes.
Status check_output_file(std::string_view path);

// The file a write to `path` replaces: the file a symbolic link at `path`
// points to (the link stays a link), else `path` itself.
std::wstring output_target(std::string_view path);

}  // namespace kavio
