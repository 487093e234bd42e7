// What the fake runtime saw, written for the tests to read: log.txt in the
// folder that KAVIO_FAKE_WEB_VIEW_DIR names, one event a line, its fields
// separated by tabs ("\\", "\t", "\n" and "\r" written escaped as those two
// characters), and larger texts in files of their own beside it. Without the
// variable nothing is written.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace fake {

inline constexpr wchar_t kFolderVariable[] = L"KAVIO_FAKE_WEB_VIEW_DIR";

void record(std::initializer_list<std::string_view> fields);
// How many entries of `kind` (their first field) were recorded so far.
int recorded(std::string_view kind);
// A file beside the log, written whole.
void record_file(std::string_view name, std::string_view bytes);
// A file of the same folder (script.txt, runtime.txt), when there is one.
std::optional<std::string> read_beside(std::string_view name);

// UTF-8 of a UTF-16 text; "(null)" for none.
std::string utf8(const wchar_t* text);
std::string utf8(std::wstring_view text);
std::wstring utf16(std::string_view text);
std::string number(long long value);
std::string flag(BOOL value);
std::string hex(const void* handle);
std::string hresult_text(HRESULT result);  // "0x80004005"

}  // namespace fake
