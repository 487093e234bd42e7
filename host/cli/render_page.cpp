#include "cli/render_page.hpp"

#include <charconv>
#include <memory>
#include <optional>
#include <system_error>

#include "commands/byte_array.hpp"
#include "core/json_reader.hpp"
#include "core/json_text.hpp"

namespace kavio {
namespace {

// The one member `key` of the argument object, read by `read`.
template <typename T, typename Read>
Result<T> read_member(std::string_view args_json, std::string_view key, Read read) {
    std::optional<Result<T>> found;
    JsonReader reader(args_json);
    if (reader.peek() != '{') return Error{"the arguments are no object"};
    Status walked = reader.read_object([&](std::string_view name, JsonReader& value) -> Status {
        if (name == key && !found) {
            found = read(value);
            return found->ok() ? ok() : Status(Error{found->error()});
        }
        auto skipped = value.skip_value();
        return skipped ? ok() : Status(Error{skipped.error()});
    });
    if (!walked) return Error{walked.error()};
    if (!found) return Error{"missing " + std::string(key)};
    return std::move(*found);
}

Result<std::string> read_text(JsonReader& reader) {
    auto literal = reader.skip_value();
    if (!literal) return Error{literal.error()};
    if (literal->empty() || literal->front() != '"') return Error{"not a string"};
    return json_decode_string(*literal);
}

}  // namespace

std::string render_page_address(const Picture& picture, PixelSize size, Handover handover) {
    return "render/index.html?width=" + std::to_string(size.width) + "&height=" + std::to_string(size.height) +
           "&pattern=" + std::to_string(picture.pattern) + "&palette=" + std::to_string(picture.palette) +
           "&seed=" + std::to_string(picture.seed) + "&light=" + (picture.inverted ? "1" : "0") +
           (handover == Handover::pixels ? "&pixels=1" : "");
}

std::optional<std::uint32_t> posted_band_row(std::string_view address) {
    constexpr std::string_view kPrefix = "render/pixels?row=";
    if (!address.starts_with(kPrefix)) return std::nullopt;
    const std::string_view digits = address.substr(kPrefix.size());
    std::uint32_t row = 0;
    const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    if (failed != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return row;
}

Dispatcher make_render_dispatcher(RenderDone done, PostedPng posted) {
    // Shared by the dispatcher's copies; the first answer is the only one.
    auto once = std::make_shared<RenderDone>(std::move(done));
    auto finish = [once](Result<std::vector<std::uint8_t>> outcome) {
        if (!*once) return;
        RenderDone call = std::move(*once);
        *once = nullptr;
        call(std::move(outcome));
    };
    return [once, finish, posted = std::move(posted)](std::string_view command, std::string_view args_json,
                                                      Responder& responder) {
        if (command == "render_done") {
            auto bytes = read_member<std::vector<std::uint8_t>>(args_json, "bytes", read_byte_array);
            if (!bytes) {
                responder.reject(bytes.error());
                finish(Error{"o desenho chegou ilegível: " + bytes.error()});
                return true;
            }
            responder.resolve("");
            finish(std::move(*bytes));
            return true;
        }
        if (command == "render_posted" && posted) {
            responder.resolve("");
            // A late post is answered as the other late calls: the PNG was
            // taken already, and asking for it again would find it gone.
            if (*once) finish(posted());
            return true;
        }
        if (command == "render_failed") {
            auto text = read_member<std::string>(args_json, "text", read_text);
            responder.resolve("");
            finish(Error{"o desenho falhou: " + (text ? *text : text.error())});
            return true;
        }
        return false;
    };
}

}  // namespace kavio
