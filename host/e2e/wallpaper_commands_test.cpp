// save_wallpaper and set_wallpaper called by a page through hostBridge.invoke,
// run by the Linux platform in scratch folders. The desktop portal is a fake
// one on the private session bus of scripts/with-display.sh.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands/commands.hpp"
#include "e2e/host_fixture.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/shell/main_window.hpp"
#include "platform/linux/tests/fake_portal.hpp"

// Last: Xlib's macros (None, Status ...) clash with names in the headers above.
#include <gdk/gdkx.h>

namespace kavio::e2e {
namespace {

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same checksum as the page's.
std::string checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t sum = 0;
    for (const auto b : bytes) sum = sum * 31 + b;
    return std::to_string(sum);
}

// Encodes a noisy 1000 x 1000 canvas as PNG (a few MB: millions of numbers on
// the bridge), invokes `command` with it and reports what came back.
std::string invoke_with_png(std::string_view command, std::string_view filename) {
    return std::string(R"(
        const canvas = document.createElement('canvas');
        canvas.width = canvas.height = 1000;
        const context = canvas.getContext('2d');
        const image = context.createImageData(1000, 1000);
        let state = 2160;
        for (let i = 0; i < image.data.length; i++) {
            state = (Math.imul(state, 1103515245) + 12345) >>> 0;
            image.data[i] = i % 4 === 3 ? 255 : state >>> 24;
        }
        context.putImageData(image, 0, 0);
        const blob = await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
        const bytes = Array.from(new Uint8Array(await blob.arrayBuffer()));
        let sum = 0;
        for (const b of bytes) sum = (Math.imul(sum, 31) + b) >>> 0;
        try {
            const path = await hostBridge.invoke(')") +
           std::string(command) + "', { bytes, filename: " + js_string(filename) + R"( });
            return { path, length: bytes.length, sum: String(sum) };
        } catch (error) {
            return { error };
        })";
}

class WallpaperCommands : public HostTest {
protected:
    void use_folders(const std::string& downloads, const std::string& cache,
                     std::chrono::milliseconds portal_bound = kPortalAnswerBound) {
        platform_ = make_linux_platform(find_main_window, UserFolders{downloads, cache}, {.portal = portal_bound});
        web_window().set_dispatcher(make_command_dispatcher(*platform_));
        open("create/index.html");
    }

    // Field `key` of the JSON object text `json`, by a plain text search.
    static std::string field(const std::string& json, const std::string& key) {
        const auto start = json.find("\"" + key + "\":");
        if (start == std::string::npos) return "";
        auto value_start = start + key.size() + 3;
        if (json[value_start] == '"') {
            const auto end = json.find('"', value_start + 1);
            return json.substr(value_start + 1, end - value_start - 1);
        }
        return json.substr(value_start, json.find_first_of(",}", value_start) - value_start);
    }

    ScratchDir home_;
    std::unique_ptr<Platform> platform_;
};

TEST_F(WallpaperCommands, SaveWritesThePagesPngIntoDownloads) {
    const std::string downloads = home_.path() + "/Downloads";
    std::filesystem::create_directory(downloads);
    use_folders(downloads, home_.path() + "/.cache");

    const std::string answer = eval(invoke_with_png("save_wallpaper", "kavio-desktop-4k.png"));
    ASSERT_EQ(field(answer, "path"), downloads + "/kavio-desktop-4k.png") << answer;
    const auto written = read_file(downloads + "/kavio-desktop-4k.png");
    EXPECT_GT(written.size(), 1'000'000u);
    EXPECT_EQ(std::to_string(written.size()), field(answer, "length"));
    EXPECT_EQ(checksum(written), field(answer, "sum"));
}

TEST_F(WallpaperCommands, SaveWithoutDownloadsRejectsAndCreatesNothing) {
    use_folders(home_.path() + "/Downloads", home_.path() + "/.cache");
    EXPECT_EQ(eval("try { await hostBridge.invoke('save_wallpaper', { bytes: [1, 2], filename: 'a.png' }); }"
                   " catch (error) { return error; }"),
              R"("Could not find Downloads folder")");
    EXPECT_TRUE(std::filesystem::is_empty(home_.path()));
}

TEST_F(WallpaperCommands, SetHandsTheWrittenFileToThePortalNamingTheWindow) {
    test_support::FakePortal portal(0);
    use_folders(home_.path() + "/Downloads", home_.path() + "/.cache");

    const std::string answer = eval(invoke_with_png("set_wallpaper", "kavio-custom-2160.png"));
    const std::string path = home_.path() + "/.cache/kavio/kavio-custom-2160.png";
    ASSERT_EQ(field(answer, "path"), path) << answer;
    const auto requests = portal.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file_path, path);
    EXPECT_EQ(checksum(requests[0].contents), field(answer, "sum"));
    // The main window itself, as the platform finds it when the request goes out.
    GText main_window(g_strdup_printf("x11:%lx", gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window())))));
    EXPECT_EQ(requests[0].parent_window, main_window.get());
    EXPECT_FALSE(requests[0].show_preview);
}

TEST_F(WallpaperCommands, SetRejectsWithTheOsErrorOrTheArgumentError) {
    test_support::FakePortal portal(0);
    std::filesystem::create_directory(home_.path() + "/.cache");
    std::ofstream(home_.path() + "/.cache/kavio") << "in the way";
    use_folders(home_.path() + "/Downloads", home_.path() + "/.cache");

    const std::string os_error = eval(
        "try { await hostBridge.invoke('set_wallpaper', { bytes: [1, 2], filename: 'a.png' }); }"
        " catch (error) { return error; }");
    EXPECT_TRUE(os_error.ends_with(" (os error 17)\"")) << os_error;
    EXPECT_EQ(eval("try { await hostBridge.invoke('set_wallpaper', { bytes: [0, 256], filename: 'a.png' }); }"
                   " catch (error) { return error; }"),
              R"("invalid args `bytes` for command `set_wallpaper`: element 1 is 256, not an integer from 0 to 255")");
    EXPECT_TRUE(portal.requests().empty());
}

TEST_F(WallpaperCommands, TheWholeCommandNameCounts) {
    const std::string downloads = home_.path() + "/Downloads";
    std::filesystem::create_directory(downloads);
    use_folders(downloads, home_.path() + "/.cache");
    EXPECT_EQ(eval("try { await hostBridge.invoke('save_wallpaper\\u0000x', { bytes: [1], filename: 'a.png' }); }"
                   " catch (error) { return error; }"),
              R"("Command save_wallpaper\u0000x not found")");
    EXPECT_TRUE(std::filesystem::is_empty(downloads));
}

TEST_F(WallpaperCommands, ADeeplyNestedExtraArgumentIsPassedOver) {
    const std::string downloads = home_.path() + "/Downloads";
    std::filesystem::create_directory(downloads);
    use_folders(downloads, home_.path() + "/.cache");
    EXPECT_EQ(eval(R"(
        let deep = [];
        for (let i = 0; i < 40000; i++) deep = [deep];
        return await hostBridge.invoke('save_wallpaper', { deep, bytes: [7], filename: 'a.png' });)"),
              json_quote(downloads + "/a.png"));
}

TEST_F(WallpaperCommands, WhileThePortalIsAskedTheWindowPaintsAndLaterCallsWaitTheirTurn) {
    test_support::FakePortal portal(0, test_support::FakePortal::Serves::wallpaper,
                                    test_support::FakePortal::Answers::never);
    const std::string downloads = home_.path() + "/Downloads";
    std::filesystem::create_directory(downloads);
    // The bound leaves a loaded machine time to paint ten frames first.
    use_folders(downloads, home_.path() + "/.cache", 4000ms);

    EXPECT_EQ(eval(R"(
        const settled = [];
        const note = (name) => [() => settled.push(name), (error) => settled.push(name + ': ' + error)];
        const set = hostBridge.invoke('set_wallpaper', { bytes: [1], filename: 'a.png' }).then(...note('set'));
        const save = hostBridge.invoke('save_wallpaper', { bytes: [2], filename: 'b.png' }).then(...note('save'));
        // Ten frames painted while the portal is asked, and nothing settled meanwhile.
        const waiting = await new Promise((resolve) => {
            let frames = 0;
            const tick = () => {
                frames += 1;
                if (frames === 10) resolve({ painted: true, settled: settled.length });
                else requestAnimationFrame(tick);
            };
            requestAnimationFrame(tick);
        });
        await Promise.all([set, save]);
        return { waiting, settled };)"),
              R"({"waiting":{"painted":true,"settled":0},"settled":["set: o portal do ambiente de trabalho não )"
              R"(respondeu a tempo","save"]})");
}

TEST_F(WallpaperCommands, TheWindowClosesWhileAWallpaperRequestWaits) {
    test_support::FakePortal portal(0, test_support::FakePortal::Serves::wallpaper,
                                    test_support::FakePortal::Answers::never);
    use_folders(home_.path() + "/Downloads", home_.path() + "/.cache");
    EXPECT_EQ(eval("hostBridge.invoke('set_wallpaper', { bytes: [1], filename: 'a.png' }); return true;"), "true");
    ASSERT_TRUE(run_until([&] { return !portal.requests().empty(); }, 10s));
    gtk_window_close(window());
    EXPECT_TRUE(run_until([&] { return window() == nullptr; }, 5s));
}

}  // namespace
}  // namespace kavio::e2e
