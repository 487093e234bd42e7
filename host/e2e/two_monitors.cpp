/*
 * Runs an Xorg server with two dummy monitors and the program on it, and reads back the files the
 * program leaves. The constructor starts the server, learns its display number from a pipe, then
 * lays out the outputs with xrandr. A failure on the way leaves display_ empty and a reason in
 * failure_, which SetUp turns into a failed assertion. The suite must have set the shared screens
 * pointer before SetUp runs.
 */
#include "e2e/two_monitors.hpp"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kavio::e2e {

std::vector<std::string> files_under(const std::string& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), folder));
    }
    // Directory iteration has no specified order, so sorting is what lets tests compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::pair<int, int> png_size(const std::string& path) {
    const std::string png = read_text(path);
    // Reads four bytes, high byte first: 00 00 0D 70 gives 13 * 256 + 112 = 3440. The casts keep a
    // byte such as 0x80 from being sign-extended where char is signed.
    auto word = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // Width and height end at byte 24, after the 8-byte signature and the IHDR chunk's length and
    // type.
    return png.size() < 24 ? std::pair{0, 0} : std::pair{word(16), word(20)};
}

// Xorg with the dummy driver, its first two outputs set to the ultrawide and
// the portrait monitor right of it.
TwoMonitorX::TwoMonitorX(int portrait_top, int widest) {
    // The stream below is a temporary, closed at the end of its statement, so the file is complete
    // before Xorg starts. A portrait_top of 500 makes the virtual screen 2420 high.
    const std::string config = dir_.path() + "/xorg.conf";
    // The monitor's ranges admit the modes' pixel clocks.
    std::ofstream(config) << "Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n  VideoRam 256000\n"
                             "EndSection\nSection \"Monitor\"\n  Identifier \"monitor\"\n  HorizSync 5-1000\n"
                             "  VertRefresh 5-200\nEndSection\nSection \"Screen\"\n  Identifier \"screen\"\n"
                             "  Device \"dummy\"\n  Monitor \"monitor\"\n  DefaultDepth 24\n"
                             "  SubSection \"Display\"\n    Depth 24\n    Virtual "
                          << widest << " " << std::max(1920, portrait_top + 1920) << "\n  EndSubSection\nEndSection\n";
    server_.reset(g_subprocess_new(
        static_cast<GSubprocessFlags>(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE), nullptr,
        "Xorg", "-config", config.c_str(), "-logfile", (dir_.path() + "/xorg.log").c_str(), "-displayfd", "1",
        "-nolisten", "tcp", "-noreset", nullptr));
    if (!server_) {
        failure_ = "Xorg cannot be started";
        return;
    }
    // With -displayfd 1 the server writes its display number to stdout once it is ready, so this
    // read also waits for startup. End of file without a line means it exited first.
    GObjectHandle<GDataInputStream> out(g_data_input_stream_new(g_subprocess_get_stdout_pipe(server_.get())));
    GText line(g_data_input_stream_read_line(out.get(), nullptr, nullptr, nullptr));
    if (!line) {
        failure_ = "Xorg did not start: " + read_text(dir_.path() + "/xorg.log");
        return;
    }
    display_ = ":" + std::string(line.get());
    // Modes as gtf(1) gives them for 60 Hz.
    const std::vector<std::vector<std::string>> steps = {
        {"--newmode", "3440x1440", "419.11", "3440", "3688", "4064", "4688", "1440", "1441", "1444", "1490"},
        {"--newmode", "1080x1920", "178.35", "1080", "1168", "1288", "1496", "1920", "1921", "1924", "1987"},
        {"--addmode", "DUMMY0", "3440x1440"},
        {"--addmode", "DUMMY1", "1080x1920"},
        {"--output", "DUMMY0", "--mode", "3440x1440", "--pos", "0x0", "--primary", "--output", "DUMMY1", "--mode",
         "1080x1920", "--pos", "3440x" + std::to_string(portrait_top)},
        // A full query probes the outputs again: until then the server
        // still reports the second one as disconnected, and GDK skips it.
        {"--query"},
    };
    const GText xrandr(g_find_program_in_path("xrandr"));
    for (auto step : steps) {
        step.insert(step.begin(), xrandr ? xrandr.get() : "xrandr");
        if (const ProgramRun run = run_program(step, {"DISPLAY=" + display_}); exit_status(run) != 0) {
            failure_ = "xrandr " + step[1] + " failed: " + run.err;
            // An empty display marks the whole setup as failed, though the server still runs until
            // the destructor.
            display_.clear();
            return;
        }
    }
}

TwoMonitorX::~TwoMonitorX() {
    if (!server_) return;
    g_subprocess_send_signal(server_.get(), SIGTERM);
    // Waiting keeps dir_, which holds the server's config and log, alive until the process has
    // ended.
    g_subprocess_wait(server_.get(), nullptr, nullptr);
}

void TwoMonitorTest::TearDownTestSuite() {
    delete screens;
    screens = nullptr;
}

void TwoMonitorTest::SetUp() {
    ASSERT_FALSE(screens->display().empty())
        << "Xorg with the dummy driver and xrandr are needed (scripts/deps.sh): " << screens->failure();
    // Clearing before each test means written() lists only what that test produced.
    std::filesystem::remove_all(folder_);
}

ProgramRun TwoMonitorTest::kavio(std::vector<std::string> args, std::vector<std::string> env) {
    args.insert(args.begin(), KAVIO_EXECUTABLE);
    env.push_back("DISPLAY=" + screens->display());
    return run_program(args, env);
}

}  // namespace kavio::e2e
