// The command line's host, the same on every platform: the picture drawn by
// the hidden document in the shell, the screen from the shell's monitors, the
// file and the wallpaper through the commands' platform, the output's check
// from the system.
#pragma once

#include "app/command_line_system.hpp"
#include "cli/command_line.hpp"
#include "commands/platform.hpp"
#include "shell/shell.hpp"

namespace kavio {

class ShellCommandLineHost final : public CommandLineHost {
public:
    // All three must outlive the host.
    ShellCommandLineHost(Shell& shell, Platform& platform, CommandLineSystem& system)
        : shell_(shell), platform_(platform), system_(system) {}

    // The primary monitor's size, or the first's where the system names none.
    Result<PixelSize> screen_size() override;
    Status check_output(std::string_view path) override { return system_.check_output(path); }
    // The render document's PNG, handed over through its calls.
    Result<std::vector<std::uint8_t>> render_png(const Picture& picture, PixelSize size) override;
    Status write_file(std::string_view path, std::span<const std::uint8_t> bytes) override {
        return platform_.write_file(path, bytes);
    }
    // The window's own set-as-wallpaper road, waited for in the shell's event loop.
    Result<std::string> set_wallpaper(std::span<const std::uint8_t> bytes, std::string_view filename) override;

private:
    Shell& shell_;
    Platform& platform_;
    CommandLineSystem& system_;
};

}  // namespace kavio
