#include "wallpaper/day_night_formats.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "wallpaper/desktop_formats.hpp"

namespace kavio {
namespace {

constexpr std::int64_t kCycle = 86'400;
// The reader looks at a picture that stays again only when its slide ends.
constexpr std::int64_t kLongestSlice = 3'600;

std::string sizes_xml(std::span<const SizedFile> files, std::string_view indent) {
    std::string xml;
    for (const SizedFile& file : files) {
        xml += std::string(indent) + "<size width=\"" + std::to_string(file.size.width) + "\" height=\"" +
               std::to_string(file.size.height) + "\">" + xml_text(file.path) + "</size>\n";
    }
    return xml;
}

std::string duration_xml(std::int64_t seconds) {
    return "    <duration>" + std::to_string(seconds) + ".0</duration>\n";
}

// A picture that stays for `seconds`, in slices of at most `slice`.
std::string static_xml(std::int64_t seconds, std::span<const SizedFile> files, std::int64_t slice = kLongestSlice) {
    std::string xml;
    for (std::int64_t left = seconds; left > 0; left -= slice) {
        xml += "  <static>\n" + duration_xml(std::min(left, slice)) + "    <file>\n" + sizes_xml(files, "      ") +
               "    </file>\n  </static>\n";
    }
    return xml;
}

std::string fade_xml(std::int64_t seconds, std::span<const SizedFile> from, std::span<const SizedFile> to) {
    if (seconds <= 0) return {};
    return "  <transition type=\"overlay\">\n" + duration_xml(seconds) + "    <from>\n" + sizes_xml(from, "      ") +
           "    </from>\n    <to>\n" + sizes_xml(to, "      ") + "    </to>\n  </transition>\n";
}

std::string two_digits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::string timed_background_xml(const LocalTime& midnight, const SunDay& day, std::span<const SizedFile> light,
                                 std::span<const SizedFile> dark) {
    std::string xml = "<background>\n  <starttime>\n    <year>" + std::to_string(midnight.year) +
                      "</year>\n    <month>" + std::to_string(midnight.month) + "</month>\n    <day>" +
                      std::to_string(midnight.day) + "</day>\n    <hour>" + std::to_string(midnight.hour) +
                      "</hour>\n    <minute>" + std::to_string(midnight.minute) + "</minute>\n    <second>" +
                      std::to_string(midnight.second) + "</second>\n  </starttime>\n";
    if (day.light != SunDay::Light::rises_and_sets) {
        const bool lit = day.light == SunDay::Light::polar_day;
        // One slide: the reader shows it for good, until the next day's XML.
        return xml + static_xml(kCycle, lit ? light : dark, kCycle) + "</background>\n";
    }
    // Seconds from midnight, each within the cycle and none before the one
    // it follows: a twilight that began before midnight fades from midnight.
    auto since_midnight = [&day](std::int64_t at) { return std::clamp<std::int64_t>(at - day.midnight, 0, kCycle); };
    const std::int64_t dawn = since_midnight(day.dawn);
    const std::int64_t sunrise = std::max(dawn, since_midnight(day.sunrise));
    const std::int64_t sunset = std::max(sunrise, since_midnight(day.sunset));
    const std::int64_t dusk = std::max(sunset, since_midnight(day.dusk));
    xml += static_xml(dawn, dark);
    xml += fade_xml(sunrise - dawn, dark, light);
    xml += static_xml(sunset - sunrise, light);
    xml += fade_xml(dusk - sunset, light, dark);
    xml += static_xml(kCycle - dusk, dark);
    return xml + "</background>\n";
}

std::string systemd_quoted(std::string_view word) {
    std::string quoted = "\"";
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': quoted += "\\\\"; break;
            case '"': quoted += "\\\""; break;
            case '%': quoted += "%%"; break;
            case '$': quoted += "$$"; break;
            default:
                // Control characters and every byte beyond ASCII as \xNN: the
                // unit stays one line of ASCII whatever the file names hold.
                if (byte < 0x20 || byte >= 0x7f) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                    quoted += escaped;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

std::string sun_service_unit(std::span<const std::string> command, std::string_view desktop) {
    std::string exec;
    for (const std::string& word : command) exec += (exec.empty() ? "" : " ") + systemd_quoted(word);
    std::string unit =
        "[Unit]\nDescription=KAVIO: o papel de parede claro de dia e escuro à noite\n"
        "After=graphical-session.target\nStartLimitIntervalSec=1h\nStartLimitBurst=6\n\n"
        "[Service]\nType=oneshot\nExecStart=" +
        exec + "\nRestart=on-failure\nRestartSec=30s\n";
    const bool plain = !desktop.empty() && std::all_of(desktop.begin(), desktop.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' || c == '-' ||
               c == '_';
    });
    if (plain) unit += "Environment=XDG_CURRENT_DESKTOP=" + std::string(desktop) + "\n";
    return unit;
}

std::string sun_timer_unit(std::string_view what, std::string_view calendar) {
    return "[Unit]\nDescription=KAVIO: " + std::string(what) + "\n\n[Timer]\nOnCalendar=" + std::string(calendar) +
           "\nPersistent=true\nAccuracySec=1s\nUnit=kavio-sun.service\n\n[Install]\nWantedBy=timers.target\n";
}

std::string calendar_time(const LocalTime& time) {
    return std::to_string(time.year) + "-" + two_digits(time.month) + "-" + two_digits(time.day) + " " +
           two_digits(time.hour) + ":" + two_digits(time.minute) + ":" + two_digits(time.second);
}

}  // namespace kavio
