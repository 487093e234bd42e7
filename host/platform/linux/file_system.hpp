// Folders and whole-file reads and writes on Linux, reporting failures as OS
// error texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/result.hpp"

namespace kavio {

// "<system message> (os error <errno>)".
std::string errno_text(int code);

bool is_directory(const std::string& path);

// The whole file's bytes. A file that is not there is an error of kind
// `unavailable`, for callers to whom that is an empty one; the error's text
// names the file and why.
Result<std::string> read_text_file(const std::string& path);

// Creates `path` and any missing folder above it; an existing folder is fine.
Status create_folders(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, then renames it over
// `path`. On failure, or a signal ending the program meanwhile, the temporary
// file is removed and `path` is untouched. Only a regular file is replaced: a
// symbolic link's file is written in its own folder (see output_file.hpp).
Status write_file_atomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace kavio
