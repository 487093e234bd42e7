#include "platform/windows/cli/console_output.hpp"

#include <algorithm>

#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A standard handle worth writing to: a file, a pipe, a console or another
// character device (NUL). A windowed program started from a console may
// hold handle values that name nothing of its own.
bool is_usable(HANDLE handle) {
    if (!handle || handle == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
}

// Writes all of `units` (bytes or UTF-16 units) with `write_some`, which may take fewer than asked.
template <typename Unit, typename WriteSome>
bool write_all(const Unit* units, std::size_t count, WriteSome write_some) {
    while (count > 0) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 20));
        DWORD written = 0;
        if (!write_some(units, chunk, &written) || written == 0) return false;
        units += written;
        count -= written;
    }
    return true;
}

// How many bytes at the end of `text` begin a UTF-8 sequence not yet whole.
std::size_t unfinished_tail(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace

// A failed write fails the stream (its badbit), so the caller can tell.
HandleBuffer::int_type HandleBuffer::overflow(int_type c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize HandleBuffer::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<std::size_t>(count));
    const std::size_t keep = unfinished_tail(pending_);
    const bool written = write(std::string_view(pending_).substr(0, pending_.size() - keep));
    pending_.erase(0, pending_.size() - keep);
    return written ? count : 0;
}

int HandleBuffer::sync() { return 0; }

bool HandleBuffer::write(std::string_view utf8) {
    // With nowhere to write, only the exit status tells, and nothing failed.
    if (!handle_ || utf8.empty()) return true;
    if (is_console(handle_)) {
        const std::wstring wide = to_utf16(utf8);
        return write_all(wide.data(), wide.size(), [this](const wchar_t* units, DWORD count, DWORD* written) {
            return WriteConsoleW(handle_, units, count, written, nullptr) != 0;
        });
    }
    return write_all(utf8.data(), utf8.size(), [this](const char* bytes, DWORD count, DWORD* written) {
        return WriteFile(handle_, bytes, count, written, nullptr) != 0;
    });
}

ProgramOutput::ProgramOutput()
    : out_buffer_(handle(STD_OUTPUT_HANDLE)),
      err_buffer_(handle(STD_ERROR_HANDLE)),
      out_(&out_buffer_),
      err_(&err_buffer_) {}

HANDLE ProgramOutput::handle(DWORD which) {
    HANDLE given = GetStdHandle(which);
    if (is_usable(given)) return given;
    if (!console_) {
        // Refused when the program has a console already, which serves as well.
        AttachConsole(ATTACH_PARENT_PROCESS);
        console_.reset(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
    }
    return console_ ? console_.get() : nullptr;
}

}  // namespace kavio
