// The platform the commands' tests and the program's run against.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands/platform.hpp"
#include "commands/set_wallpaper.hpp"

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
    WallpaperRoad& wallpaper_road() override { return road_; }

    // The road writes each rendition and answers at once, unless
    // `answer_later`: then the answer waits in `pending`.
    bool answer_later = false;
    std::function<void()> pending;
    std::vector<WallpaperRequest> requests;  // without their bytes, which are the caller's
    WallpaperDesktop desktop{"GNOME", {.picture_per_monitor = true, .light_dark_pair = true}, {}, {}};

private:
    class Road final : public WallpaperRoad {
    public:
        explicit Road(FakePlatform& platform) : platform_(platform) {}
        WallpaperDesktop desktop() override { return platform_.desktop; }
        void set(const WallpaperRequest& request, WallpaperDone done) override {
            WallpaperRequest recorded = request;
            std::vector<std::string> given;
            for (const ModeRenditions* mode : {&request.shown, request.dark ? &*request.dark : nullptr}) {
                if (!mode) continue;
                auto written = write_renditions(platform_, *mode);
                if (!written) {
                    done(Error{written.error()});
                    return;
                }
                for (const SizedFile& file : *written) given.push_back(platform_.display(file.path));
                for (const SizedFile& file : *written) platform_.calls.push_back("wallpaper " + file.path);
            }
            for (Rendition& rendition : recorded.shown.renditions) rendition.png = {};
            if (recorded.dark) {
                for (Rendition& rendition : recorded.dark->renditions) rendition.png = {};
            }
            platform_.requests.push_back(std::move(recorded));
            Result<std::vector<std::string>> outcome = given;
            if (!platform_.fail_wallpaper.empty()) outcome = Error{platform_.fail_wallpaper};
            if (platform_.answer_later) {
                platform_.pending = [done = std::move(done), outcome] { done(outcome); };
            } else {
                done(std::move(outcome));
            }
        }

    private:
        FakePlatform& platform_;
    };
    Road road_{*this};
};

}  // namespace kavio
