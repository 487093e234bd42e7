// libFuzzer target: the fast byte-array decoder must agree with the reference
// decoder on every input, accepting the same texts with the same bytes; and
// the whole argument road (any object, any nesting) must read `bytes` and
// `filename` exactly as the general reader and the reference decoder see them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "commands/byte_array.hpp"
#include "commands/wallpaper_args.hpp"
#include "core/json_text.hpp"
#include "reference_byte_array.hpp"

namespace {

[[noreturn]] void disagree(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

void check_byte_array(std::string_view json) {
    const auto fast = kavio::decode_byte_array(json);
    const auto reference = kavio::reference_decode_byte_array(json);
    if (fast.ok() != reference.has_value() || (fast && *fast != *reference)) {
        disagree("decoders disagree", fast ? "fast accepts" : fast.error());
    }
}

void check_arguments(std::string_view json) {
    const auto args = kavio::read_wallpaper_args("save_wallpaper", json);
    if (!args) return;
    const auto object = kavio::JsonObject::parse(json);
    if (!object) disagree("arguments read from a text that is no object", object.error());
    const auto bytes = kavio::reference_decode_byte_array(*object->raw("bytes"));
    const auto filename = kavio::json_decode_string(*object->raw("filename"));
    if (!bytes || *bytes != args->bytes) disagree("bytes differ", "");
    if (!filename || *filename != args->filename) disagree("filename differs", args->filename);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    check_byte_array(json);
    check_arguments(json);
    return 0;
}
