// The platform the commands' tests and the program's run against.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands/platform.hpp"

namespace kavio {

// Records what the commands ask of the system; folders and files live in maps.
// Joins with "\" as Windows does, to show the commands never assume "/".
class FakePlatform final : public Platform {
public:
    std::optional<std::string> downloads = "C:\\Users\\u\\Downloads";
    Result<std::string> temp = std::string("C:\\Users\\u\\AppData\\Local\\Temp\\");
    std::string fail_create, fail_write, fail_wallpaper;  // error texts; empty succeeds

    std::vector<std::string> calls;
    std::map<std::string, std::vector<std::uint8_t>> files;

    std::optional<std::string> downloads_folder() override {
        calls.push_back("downloads");
        return downloads;
    }
    Result<std::string> temp_folder() override {
        calls.push_back("temp");
        return temp;
    }
    std::string join(std::string_view folder, std::string_view name) const override {
        std::string path(folder);
        if (path.empty() || path.back() != '\\') path += '\\';
        return path + std::string(name);
    }
    std::string display(std::string_view path) const override { return "shown:" + std::string(path); }
    Status create_folders(std::string_view path) override {
        calls.push_back("create " + std::string(path));
        return fail_create.empty() ? ok() : Status(Error{fail_create});
    }
    Status write_file(std::string_view path, std::span<const std::uint8_t> bytes) override {
        calls.push_back("write " + std::string(path));
        if (!fail_write.empty()) return Error{fail_write};
        files[std::string(path)].assign(bytes.begin(), bytes.end());
        return ok();
    }
    // Answers at once, unless `answer_later`: then the answer waits in `pending`.
    void set_wallpaper(std::string_view path, std::function<void(Status)> done) override {
        calls.push_back("wallpaper " + std::string(path));
        Status outcome = fail_wallpaper.empty() ? ok() : Status(Error{fail_wallpaper});
        if (answer_later) {
            pending = [done = std::move(done), outcome] { done(outcome); };
        } else {
            done(std::move(outcome));
        }
    }
    bool answer_later = false;
    std::function<void()> pending;
};

}  // namespace kavio
