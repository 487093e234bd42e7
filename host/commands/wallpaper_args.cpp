#include "wallpaper_args.hpp"

#include "byte_array.hpp"
#include "json_kind.hpp"

namespace kavio {
namespace {

Error invalid_args(std::string_view key, std::string_view command, std::string_view cause) {
    return Error{"invalid args `" + std::string(key) + "` for command `" + std::string(command) +
                 "`: " + std::string(cause)};
}

Error missing_key(std::string_view key, std::string_view command) {
    return invalid_args(key, command,
                        "command " + std::string(command) + " missing required key " + std::string(key));
}

Result<std::string> decode_text(std::string_view json) {
    if (json.empty() || json.front() != '"') {
        const std::string_view kind = json.empty() ? std::string_view{} : json_kind(json.front());
        return Error{kind.empty() ? "malformed JSON" : "expected a string, found " + std::string(kind)};
    }
    return json_decode_string(json);
}

}  // namespace

Result<WallpaperArgs> read_wallpaper_args(std::string_view command, const JsonObject& args) {
    const auto bytes_json = args.raw("bytes");
    if (!bytes_json) return missing_key("bytes", command);
    auto bytes = decode_byte_array(*bytes_json);
    if (!bytes) return invalid_args("bytes", command, bytes.error());

    const auto filename_json = args.raw("filename");
    if (!filename_json) return missing_key("filename", command);
    auto filename = decode_text(*filename_json);
    if (!filename) return invalid_args("filename", command, filename.error());

    return WallpaperArgs{std::move(*bytes), std::move(*filename)};
}

}  // namespace kavio
