// The host's part of a wallpaper export: the `bytes` argument arrives as JSON
// text of several million numbers (about 7 MB for a 2 MiB PNG), is decoded
// into one buffer and written out. Goals on a 2-core machine: decoding at
// 500 MB/s of JSON text or more, and a whole 4K save (parse, decode, write)
// in 50 ms or less.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "commands/byte_array.hpp"
#include "commands/commands.hpp"
#include "commands/wallpaper_args.hpp"
#include "platform/linux/linux_platform.hpp"

namespace {

// PNG data is compressed, so random bytes give it the same mix of one-, two-
// and three-digit numbers.
std::string picture_json(std::size_t size) {
    std::mt19937 random(2160);
    std::string json = "[";
    json.reserve(size * 4 + 2);
    for (std::size_t i = 0; i < size; ++i) {
        if (i) json += ',';
        json += std::to_string(random() & 0xFF);
    }
    return json + "]";
}

constexpr std::size_t kDesktopPng = 2 << 20;  // a 3840x2160 export

void DecodeByteArray(benchmark::State& state) {
    const std::string json = picture_json(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto bytes = kavio::decode_byte_array(json);
        if (!bytes) state.SkipWithError(bytes.error().c_str());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(DecodeByteArray)->Arg(kDesktopPng)->Arg(28 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the dispatcher does before a command runs: read `bytes` and
// `filename` from the argument object in one pass.
void ReadArguments(benchmark::State& state) {
    const std::string args = "{\"bytes\":" + picture_json(kDesktopPng) + ",\"filename\":\"kavio-desktop-4k.png\"}";
    for (auto _ : state) {
        auto read = kavio::read_wallpaper_args("save_wallpaper", args);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * args.size()));
}
BENCHMARK(ReadArguments)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole save_wallpaper call as the bridge delivers it, into a Downloads
// folder under /tmp.
void SaveDesktopPicture(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavio-bench-XXXXXX").string();
    const std::filesystem::path downloads = ::mkdtemp(pattern.data());
    auto platform = kavio::make_linux_platform(nullptr, {downloads.string(), downloads.string()});
    const kavio::Dispatcher dispatcher = kavio::make_command_dispatcher(*platform);
    const std::string args = "{\"bytes\":" + picture_json(kDesktopPng) + ",\"filename\":\"kavio-desktop-4k.png\"}";
    for (auto _ : state) {
        bool resolved = false;
        kavio::Responder responder([&](bool ok, const std::string&) { resolved = ok; });
        kavio::dispatch_call(dispatcher, "save_wallpaper", args, std::move(responder));
        if (!resolved) state.SkipWithError("save_wallpaper failed");
    }
    std::filesystem::remove_all(downloads);
}
BENCHMARK(SaveDesktopPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
