/*
 * Copies a file through stream-buffer iterators, which, unlike formatted reads, keep whitespace
 * and newlines.
 */
#include "e2e/file_text.hpp"

#include <fstream>
#include <iterator>

namespace kavio::e2e {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kavio::e2e
