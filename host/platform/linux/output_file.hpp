// Only a regular file is ever replaced: a write never takes the place of a
// device, a FIFO, a socket or a folder, and a symbolic link keeps being a link
// to the file it names, which is what is written.
#pragma once

#include <string>

#include "core/result.hpp"

namespace kavio {

// The file a write to `path` creates or replaces: `path` itself when nothing
// or a regular file is there, else the regular file the symbolic link at
// `path` leads to. Anything else is refused with a text naming `path`: a
// link leading nowhere too, as writing through it would make a file
// somewhere the name does not show.
Result<std::string> file_to_replace(const std::string& path);

// What can be known of an output before anything is drawn for it: that its
// name fits the file system, that `file_to_replace` takes it, and that the
// folder of the file it names exists and takes new files.
Status check_output_file(const std::string& path);

}  // namespace kavio
