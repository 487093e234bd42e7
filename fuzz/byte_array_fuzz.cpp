// libFuzzer target: the fast byte-array decoder must agree with the reference
// decoder on every input, accepting the same texts with the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

#include "byte_array.hpp"
#include "reference_byte_array.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto fast = kavio::decode_byte_array(json);
    const auto reference = kavio::reference_decode_byte_array(json);
    if (fast.ok() != reference.has_value() || (fast && *fast != *reference)) {
        std::fprintf(stderr, "decoders disagree: fast %s, reference %s\n",
                     fast ? "accepts" : fast.error().c_str(), reference ? "accepts" : "rejects");
        std::abort();
    }
    return 0;
}
