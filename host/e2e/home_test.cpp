// The home page inside the real host: drawn whole, and its theme kept between runs.
#include "e2e/host_fixture.hpp"
#include "e2e/program_run.hpp"

namespace kavio::e2e {
namespace {

constexpr char kHomeReady[] = "document.getElementById('loadingOverlay').classList.contains('hidden')";

class HomePage : public HostTest {};

TEST_F(HomePage, DrawsEveryPictureBeforeTheOverlayGoes) {
    open("index.html", kHomeReady);
    EXPECT_EQ(eval(R"(
        const canvases = [...document.querySelectorAll('canvas')];
        // A drawn canvas has opaque pixels: every picture starts with its background.
        const drawn = canvases.filter((c) => c.getContext('2d').getImageData(c.width >> 1, 1, 1, 1).data[3] === 255);
        return [canvases.length, drawn.length, document.querySelectorAll('.carousel-card').length,
                document.getElementById('featuredTitle').textContent];)"),
              R"([169,169,168,"Onda Tóxico"])");
    EXPECT_STREQ(gtk_window_get_title(window()), "KAVIO");
}

TEST(HomeTheme, ChosenInOneRunIsInEffectAtTheNextStart) {
    ScratchDir data;
    const std::vector<std::string> env{"XDG_DATA_HOME=" + data.path()};
    const auto first = run_program({KAVIO_PROBE, "index.html", kHomeReady,
                                    "document.getElementById('themeLight').click();"
                                    "return localStorage.getItem('kavio-theme');"},
                                   env);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "\"light\"\n");
    const auto next = run_program({KAVIO_PROBE, "index.html", kHomeReady,
                                   "return [getComputedStyle(document.documentElement).getPropertyValue('--bg').trim(),"
                                   " document.getElementById('themeLight').classList.contains('active')];"},
                                  env);
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.out, "[\"#ffffff\",true]\n");
}

}  // namespace
}  // namespace kavio::e2e
