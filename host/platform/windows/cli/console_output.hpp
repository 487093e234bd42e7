// Standard output and error for kavio.exe, a windowed program, and kavio.com,
// its console twin: a console gets the text as UTF-16, a pipe, file or other
// device it was handed gets it as UTF-8, and a write that fails fails the
// stream.
#pragma once

#include <windows.h>

#include <ostream>
#include <streambuf>
#include <string>

#include "platform/windows/win32_handles.hpp"

namespace kavio {

// Writes UTF-8 text to one handle as it comes: UTF-16 to a console, whose
// code page need not be UTF-8, the bytes themselves to anything else.
class HandleBuffer : public std::streambuf {
public:
    explicit HandleBuffer(HANDLE handle) : handle_(handle) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool write(std::string_view utf8);

    HANDLE handle_;
    std::string pending_;  // an incomplete UTF-8 sequence waits for its end
};

// The program's two output streams. A windowed program has no console of its
// own: where the starter gave no handle to a file, pipe or device, the text
// goes to the console of the program that started it (cmd, PowerShell), if
// there is one; otherwise nowhere, and only the exit status tells.
class ProgramOutput {
public:
    ProgramOutput();
    ProgramOutput(const ProgramOutput&) = delete;
    ProgramOutput& operator=(const ProgramOutput&) = delete;

    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }

private:
    HANDLE handle(DWORD which);

    FileHandle console_;  // the parent's console, opened only when needed
    HandleBuffer out_buffer_, err_buffer_;
    std::ostream out_, err_;
};

}  // namespace kavio
