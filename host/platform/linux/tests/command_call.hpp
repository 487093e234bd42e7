// Runs one bridge call against a platform the way the host does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glib.h>

#include "commands/commands.hpp"

namespace kavio::test_support {

struct Settled {
    bool resolved = false;
    std::string text;  // the result or error text, decoded from JSON
};

inline std::string bytes_json(const std::vector<std::uint8_t>& bytes) {
    std::string json = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) json += ',';
        json += std::to_string(bytes[i]);
    }
    return json + "]";
}

// Runs the thread's main loop until the call has settled, as the host's
// window does while the desktop answers.
inline Settled run_command(Platform& platform, std::string_view command, const std::vector<std::uint8_t>& bytes,
                           std::string_view filename) {
    Settled settled;
    bool done = false;
    Responder responder([&](bool resolved, const std::string& json) {
        done = true;
        settled.resolved = resolved;
        auto text = json_decode_string(json);
        settled.text = text ? *text : json;
    });
    const std::string args = "{\"bytes\":" + bytes_json(bytes) + ",\"filename\":" + json_quote(filename) + "}";
    dispatch_call(make_command_dispatcher(platform), command, args, std::move(responder));
    while (!done) g_main_context_iteration(nullptr, TRUE);
    return settled;
}

}  // namespace kavio::test_support
