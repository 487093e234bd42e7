#include "platform/windows/cli/console_output.hpp"

#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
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

HandleBuffer::int_type HandleBuffer::overflow(int_type c) {
    if (c != traits_type::eof()) {
        const char byte = traits_type::to_char_type(c);
        xsputn(&byte, 1);
    }
    return traits_type::not_eof(c);
}

std::streamsize HandleBuffer::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<std::size_t>(count));
    const std::size_t keep = unfinished_tail(pending_);
    write(std::string_view(pending_).substr(0, pending_.size() - keep));
    pending_.erase(0, pending_.size() - keep);
    return count;
}

int HandleBuffer::sync() { return 0; }

void HandleBuffer::write(std::string_view utf8) {
    if (!handle_ || utf8.empty()) return;
    DWORD written = 0;
    if (is_console(handle_)) {
        const std::wstring wide = to_utf16(utf8);
        WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(handle_, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
}

ProgramOutput::ProgramOutput()
    : out_buffer_(handle(STD_OUTPUT_HANDLE)),
      err_buffer_(handle(STD_ERROR_HANDLE)),
      out_(&out_buffer_),
      err_(&err_buffer_) {}

HANDLE ProgramOutput::handle(DWORD which) {
    HANDLE given = GetStdHandle(which);
    if (given && given != INVALID_HANDLE_VALUE) return given;
    if (!console_ && AttachConsole(ATTACH_PARENT_PROCESS)) {
        console_.reset(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
    }
    return console_ ? console_.get() : nullptr;
}

}  // namespace kavio
