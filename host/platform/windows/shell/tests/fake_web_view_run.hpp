// kavio.exe started beside the fake web-view runtime (fake_web_view/), with a
// script of page events for it to play, and what the fake recorded read back.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/tests/running_program.hpp"

namespace fake_web_view {

namespace fs = std::filesystem;

// One line of the fake's log: its kind, then its fields.
struct Entry {
    std::vector<std::string> fields;

    const std::string& kind() const { return fields.front(); }
    std::string operator[](std::size_t i) const { return i < fields.size() ? fields[i] : std::string(); }
    bool is(std::initializer_list<std::string_view> start) const {
        std::size_t i = 0;
        for (const std::string_view field : start) {
            if (i >= fields.size() || fields[i] != field) return false;
            ++i;
        }
        return true;
    }
};

using Log = std::vector<Entry>;

inline constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

// The position of the first entry from `from` on that starts with `start`, or kNowhere.
inline std::size_t find(const Log& log, std::initializer_list<std::string_view> start, std::size_t from = 0) {
    for (std::size_t i = from; i < log.size(); ++i) {
        if (log[i].is(start)) return i;
    }
    return kNowhere;
}

inline std::vector<Entry> all(const Log& log, std::initializer_list<std::string_view> start) {
    std::vector<Entry> found;
    for (const Entry& entry : log) {
        if (entry.is(start)) found.push_back(entry);
    }
    return found;
}

inline std::string text_of(const Log& log) {
    std::string text;
    for (const Entry& entry : log) {
        for (std::size_t i = 0; i < entry.fields.size(); ++i) text += (i ? " | " : "") + entry.fields[i].substr(0, 300);
        text += '\n';
    }
    return text;
}

// Nothing the fake waited for failed to come, no handler of the shell's
// failed, every step was understood, every navigation found its scheme and
// no call went to a view the runtime had closed.
inline void expect_clean(const Log& log) {
    for (const char* trouble :
         {"timeout", "handler-failed", "unknown-step", "navigation-failed", "call-on-closed-view"}) {
        EXPECT_EQ(find(log, {trouble}), kNowhere) << text_of(log);
    }
}

inline std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The copy of kavio.exe beside the fake loader, in a folder beside the tests,
// or another program there (`name`).
inline std::wstring program_beside_fake(std::wstring_view name = L"kavio.exe") {
    const std::wstring program = program_path();
    return program.substr(0, program.find_last_of(L'\\') + 1) + L"fake_web_view\\" + std::wstring(name);
}

class FakeRuntimeRun {
public:
    // Starts the program; the fake plays `steps` once the first document has
    // loaded. `runtime`: how the runtime's start goes instead of well (the
    // lines of runtime.txt, fake_runtime.hpp); `arguments`: the program's;
    // `program`: which program beside the fake.
    explicit FakeRuntimeRun(const std::vector<std::string>& steps, const std::vector<std::string>& runtime = {},
                            std::wstring_view arguments = {}, std::wstring_view program = L"kavio.exe") {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("kavio-fake-web-view-" + std::to_string(GetCurrentProcessId()) + "-" + test->name());
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        fs::create_directories(folder_);
        std::ofstream script(folder_ / "script.txt", std::ios::binary);
        for (const std::string& step : steps) script << step << '\n';
        script.close();
        std::ofstream startup(folder_ / "runtime.txt", std::ios::binary);
        for (const std::string& line : runtime) startup << line << '\n';
        startup.close();
        SetEnvironmentVariableW(L"KAVIO_FAKE_WEB_VIEW_DIR", folder_.c_str());
        program_.emplace(program_beside_fake(program), arguments);
        SetEnvironmentVariableW(L"KAVIO_FAKE_WEB_VIEW_DIR", nullptr);
    }
    ~FakeRuntimeRun() {
        program_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    FakeRuntimeRun(const FakeRuntimeRun&) = delete;
    FakeRuntimeRun& operator=(const FakeRuntimeRun&) = delete;

    RunningProgram& program() { return *program_; }

    Log log() const {
        Log entries;
        std::ifstream in(folder_ / "log.txt", std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            Entry entry;
            std::string field;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const char c = line[i];
                if (c == '\t') {
                    entry.fields.push_back(std::move(field));
                    field.clear();
                } else if (c == '\\' && i + 1 < line.size()) {
                    const char next = line[++i];
                    field += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
                } else {
                    field += c;
                }
            }
            entry.fields.push_back(std::move(field));
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    // Waits, while the program runs (with a generous bound), for `count` entries of `kind`.
    bool wait_for(std::string_view kind, std::size_t count = 1) {
        for (int attempt = 0; attempt < 1200; ++attempt) {
            std::size_t seen = 0;
            for (const Entry& entry : log()) seen += entry.kind() == kind ? 1 : 0;
            if (seen >= count) return true;
            if (!program_->running()) return false;
            Sleep(50);
        }
        return false;
    }

    // A file the fake wrote beside its log.
    std::string file(std::string_view name) const { return read_bytes(folder_ / name); }

private:
    fs::path folder_;
    std::optional<RunningProgram> program_;
};

}  // namespace fake_web_view
