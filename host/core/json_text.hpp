// JSON strings both ways, and an object's members by key for whoever needs
// only a few of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/result.hpp"

namespace kavio {

// A JSON string literal (quotes included) decoded to UTF-8. Unpaired
// surrogate escapes become U+FFFD.
Result<std::string> json_decode_string(std::string_view literal);

// A UTF-8 text as a JSON string literal; invalid UTF-8 becomes U+FFFD.
std::string json_quote(std::string_view text);

// The top-level members of a JSON object, each value kept as its raw text.
// Values are looked up by key on demand and decoded by whoever reads them.
class JsonObject {
public:
    // Splits the object's text into members. Anything but an object is an error.
    static Result<JsonObject> parse(std::string_view text);

    // The raw text of the first member named `key`, or nothing when absent.
    std::optional<std::string_view> raw(std::string_view key) const;

private:
    std::vector<std::pair<std::string, std::string_view>> members_;
};

}  // namespace kavio
