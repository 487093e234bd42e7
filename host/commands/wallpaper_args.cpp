#include "commands/wallpaper_args.hpp"

#include <optional>

#include "commands/byte_array.hpp"
#include "commands/json_kind.hpp"
#include "core/json_reader.hpp"
#include "core/json_text.hpp"

namespace kavio {
namespace {

Error invalid_args(std::string_view key, std::string_view command, std::string_view cause) {
    return Error{"invalid args `" + std::string(key) + "` for command `" + std::string(command) +
                 "`: " + std::string(cause)};
}

Error missing_key(std::string_view key, std::string_view command) {
    return invalid_args(key, command, "command " + std::string(command) + " missing required key " + std::string(key));
}

Result<std::string> decode_text(std::string_view json) {
    if (json.front() != '"') return Error{"expected a string, found " + std::string(json_kind(json.front()))};
    return json_decode_string(json);
}

// Reads one argument's value with `decode`. A value of the wrong type is
// passed over, so that the walk goes on and finds the other argument; text
// that is no JSON value at all stops the walk.
template <typename T, typename Decode>
Status read_argument(JsonReader& reader, std::optional<Result<T>>& slot, Decode decode) {
    const std::size_t start = (reader.peek(), reader.offset());
    slot = decode(reader);
    if ((*slot).ok()) return ok();
    reader.move_to(start);
    auto skipped = reader.skip_value();
    if (!skipped) {
        slot.reset();
        return Error{skipped.error()};
    }
    return ok();
}

}  // namespace

Result<WallpaperArgs> read_wallpaper_args(std::string_view command, std::string_view args_json) {
    std::optional<Result<std::vector<std::uint8_t>>> bytes;
    std::optional<Result<std::string>> filename;

    // Arguments that are not an object (or no arguments at all) have no keys.
    // Otherwise one walk over the object reads both arguments where they
    // stand, the first member of each name counting, and passes over the rest.
    JsonReader reader(args_json);
    Status walked = ok();
    if (reader.peek() == '{') {
        walked = reader.read_object([&](std::string_view key, JsonReader& value) -> Status {
            if (key == "bytes" && !bytes) return read_argument(value, bytes, read_byte_array);
            if (key == "filename" && !filename) {
                return read_argument(value, filename, [](JsonReader& r) -> Result<std::string> {
                    auto literal = r.skip_value();
                    if (!literal) return Error{literal.error()};
                    return decode_text(*literal);
                });
            }
            auto skipped = value.skip_value();
            return skipped ? ok() : Status(Error{skipped.error()});
        });
        if (walked && !reader.at_end()) walked = malformed_json(reader.offset());
    }

    // Broken text makes unreadable the first argument not yet read whole.
    if (!walked) {
        const bool bytes_read = bytes && bytes->ok();
        const bool filename_read = filename && filename->ok();
        const char* unreadable = (!bytes_read || filename_read) ? "bytes" : "filename";
        return invalid_args(unreadable, command, walked.error());
    }
    if (!bytes) return missing_key("bytes", command);
    if (!bytes->ok()) return invalid_args("bytes", command, bytes->error());
    if (!filename) return missing_key("filename", command);
    if (!filename->ok()) return invalid_args("filename", command, filename->error());
    return WallpaperArgs{std::move(**bytes), std::move(**filename)};
}

}  // namespace kavio
