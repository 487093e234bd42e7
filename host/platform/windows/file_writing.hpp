// Folders and whole-file writes with Win32, failures carrying the system's code.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/result.hpp"

namespace kavio {

// Creates `folder` and every missing folder above it; an existing folder is
// accepted, a file of that name is not.
Status create_folders(const std::wstring& folder);

// Writes `bytes` as the whole content of `path`. The bytes go to a temporary
// file beside it that replaces `path` only once complete, so a failed write
// leaves an earlier file of that name whole.
Status write_whole_file(const std::wstring& path, std::span<const std::uint8_t> bytes);

// The temporary file write_whole_file writes first for `path`.
std::wstring temporary_path_for(const std::wstring& path);

}  // namespace kavio
