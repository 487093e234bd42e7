// The home page inside the real host: drawn whole, the same on every road its
// drawing may take, and its theme kept between runs.
#include <sched.h>

#include <algorithm>
#include <string>

#include "e2e/host_fixture.hpp"
#include "e2e/program_run.hpp"

namespace kavio::e2e {
namespace {

constexpr char kHomeReady[] = "document.getElementById('loadingOverlay').classList.contains('hidden')";

// A canvas's pixels, read from a copy: a worker's picture is a bitmap handed
// to its canvas, which then offers no 2D context.
constexpr char kCanvasPixels[] = R"(
        const canvasPixels = (canvas) => {
          const copy = document.createElement('canvas');
          copy.width = canvas.width;
          copy.height = canvas.height;
          copy.getContext('2d').drawImage(canvas, 0, 0);
          return copy.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        };)";

class HomePage : public HostTest {};

TEST_F(HomePage, DrawsEveryPictureBeforeTheOverlayGoes) {
    open("index.html", kHomeReady);
    EXPECT_EQ(eval(std::string(kCanvasPixels) + R"(
        const canvases = [...document.querySelectorAll('canvas')];
        // A drawn canvas has opaque pixels: every picture starts with its background.
        const drawn = canvases.filter((c) => canvasPixels(c)[4 * (c.width + (c.width >> 1)) + 3] === 255);
        return [canvases.length, drawn.length, document.querySelectorAll('.carousel-card').length,
                document.getElementById('featuredTitle').textContent];)"),
              R"([169,169,168,"Onda Tóxico"])");
    EXPECT_STREQ(gtk_window_get_title(window()), "KAVIO");
}

// The roads the page may find for its drawing: workers as they are, the web
// platform's pieces missing, or a stand-in for the engine's worker that fails
// in one way (its source).
struct DrawingRoad {
    const char* name;
    const char* remove;  // a global taken away, or null
    const char* script;  // the stand-in worker's source, or null for the engine
    bool workers;        // one worker for every two threads the web view reports, at most one fewer than the
                         // processors the program may run on (at least one), or none
    int bitmaps;         // pictures the workers hand over, or kSomeBitmaps
};

// Where workers draw, the page's thread draws beside them once the first
// picture is back: they hand over at least one picture, and the page the rest.
constexpr int kSomeBitmaps = -1;

const DrawingRoad kRoads[] = {
    {"workers", nullptr, nullptr, true, kSomeBitmaps},
    {"no Worker", "Worker", nullptr, false, 0},
    {"no OffscreenCanvas", "OffscreenCanvas", nullptr, false, 0},
    {"module worker fails to load", nullptr, "throw new Error('lost');", true, 0},
    {"worker cannot draw", nullptr, "onmessage = ({ data }) => postMessage({ id: data.id, error: 'no 2D context' });",
     true, 0},
    {"worker never answers", nullptr, "", true, 0},
};

// Runs before the page's scripts: takes the road's pieces away or puts its
// stand-in behind Worker, and counts workers and the pictures they send.
std::string road_script(const DrawingRoad& road) {
    const std::string remove = road.remove ? js_string(road.remove) : "null";
    const std::string script = road.script ? js_string(road.script) : "null";
    return "const remove = " + remove + ", script = " + script + R"(;
        window.roads = { workers: 0, bitmaps: 0 };
        if (remove) {
          delete window[remove];
        } else {
          const RealWorker = window.Worker;
          window.Worker = class extends RealWorker {
            constructor(url, options) {
              super(script === null ? url : URL.createObjectURL(new Blob([script], { type: 'text/javascript' })),
                    options);
              window.roads.workers++;
              this.addEventListener('message', ({ data }) => { if (data.bitmap) window.roads.bitmaps++; });
            }
          };
        })";
}

// A digest of every picture's pixels in page order (hero first), as shown or,
// with `reference`, of the same entries drawn afresh in the page's thread.
std::string digests_script(bool reference) {
    return std::string(kCanvasPixels) + "\n        const reference = " + (reference ? "true" : "false") + R"(;
        const { renderToCanvas } = await import('./scripts/home.js');
        const { wallpapers, getFeatured, PATTERN_SECTIONS } = await import('./scripts/catalogue.js');
        const entries = [getFeatured(),
                         ...PATTERN_SECTIONS.flatMap((row) => wallpapers.filter((wp) => wp.pattern === row.pattern))];
        const digest = (canvas) => {
          const data = canvasPixels(canvas);
          let hash = 2166136261;
          for (const word of new Uint32Array(data.buffer)) hash = Math.imul(hash ^ word, 16777619);
          return hash >>> 0;
        };
        const shown = [...document.querySelectorAll('#featuredHero > canvas, .carousel-card > canvas')];
        return shown.map((canvas, i) =>
          digest(reference ? renderToCanvas(entries[i], canvas.width, canvas.height) : canvas));)";
}

TEST_F(HomePage, AllPicturesThroughWorkersOrAnyFallbackArePixelForPixelTheOneThreadDrawing) {
    open("index.html", kHomeReady);
    const std::string one_thread = eval(digests_script(true));
    ASSERT_EQ(std::count(one_thread.begin(), one_thread.end(), ','), 168) << one_thread;
    // The processors this process may run on, counted apart from the host's
    // own count: held to two cores (taskset), the page must hear 2.
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    const int processors = CPU_COUNT(&set);
    EXPECT_EQ(eval("return hostBridge.processors;"), std::to_string(processors));
    const int threads = std::stoi(eval("return navigator.hardwareConcurrency;"));
    const std::string workers = std::to_string(std::max(1, std::min(threads / 2, processors - 1)));
    WebKitUserContentManager* scripts = webkit_web_view_get_user_content_manager(view());
    for (const auto& road : kRoads) {
        SCOPED_TRACE(road.name);
        WebKitUserScript* script = webkit_user_script_new(
            road_script(road).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(scripts, script);
        open("index.html", kHomeReady);
        EXPECT_EQ(eval("return window.roads.workers;"), road.workers ? workers : "0");
        const int bitmaps = std::stoi(eval("return window.roads.bitmaps;"));
        if (road.bitmaps == kSomeBitmaps) {
            EXPECT_GE(bitmaps, 1);
            EXPECT_LE(bitmaps, 169);
        } else {
            EXPECT_EQ(bitmaps, road.bitmaps);
        }
        EXPECT_EQ(eval(digests_script(false)), one_thread);
        // The page under the overlay, kept unstyled while the first pictures
        // are drawn, is laid out on every road.
        EXPECT_EQ(eval("return ['nav', 'main', 'footer'].every((selector) => "
                       "document.querySelector(selector).getBoundingClientRect().height > 0);"),
                  "true");
        webkit_user_content_manager_remove_script(scripts, script);
        webkit_user_script_unref(script);
    }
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
