// The main window, the documents it serves and the bridge, in the real shell.
#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/asset_table.hpp"
#include "core/app_identity.hpp"
#include "e2e/host_fixture.hpp"

namespace kavio::e2e {
namespace {

class ShellTest : public HostTest {};

TEST_F(ShellTest, WindowKeepsItsTitleAndSizeWhateverThePageDoes) {
    open("index.html");
    EXPECT_EQ(eval("document.title = 'Outra coisa'; return document.title;"), "\"Outra coisa\"");
    run_for(200ms);
    EXPECT_STREQ(gtk_window_get_title(window()), "KAVIO");
    EXPECT_STREQ(gtk_window_get_role(window()), "main");
    int width = 0, height = 0;
    gtk_window_get_size(window(), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(gtk_window_get_resizable(window()));
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(window())));
    GList* icons = gtk_window_get_icon_list(window());
    EXPECT_EQ(g_list_length(icons), 6u);
    g_list_free(icons);
    // Not a drop target: a file dropped on the window never reaches the view.
    EXPECT_EQ(gtk_drag_dest_get_target_list(GTK_WIDGET(view())), nullptr);
}

// Never composited, not even a while after a load: composited frames, and
// above all a switch between the two modes, reach the window well after the
// page has drawn them.
TEST_F(ShellTest, NeverComposites) {
    struct Seen {
        std::vector<WebKitHardwareAccelerationPolicy> policies;
    } seen;
    const gulong handler = g_signal_connect(
        view(), "load-changed", G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent, gpointer data) {
            static_cast<Seen*>(data)->policies.push_back(
                webkit_settings_get_hardware_acceleration_policy(webkit_web_view_get_settings(view)));
        }),
        &seen);
    for (const char* document : {"index.html", "create/index.html", "wallpaper/index.html?id=hills-fire"}) {
        open(document);
        // Longer than any settling a switch after the load might wait for.
        run_for(1s);
        seen.policies.push_back(webkit_settings_get_hardware_acceleration_policy(webkit_web_view_get_settings(view())));
    }
    g_signal_handler_disconnect(view(), handler);
    ASSERT_FALSE(seen.policies.empty());
    for (const auto policy : seen.policies) EXPECT_EQ(policy, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

// How many pixels of `shot` differ from the colour, and where the first is;
// empty when none does.
std::string pixels_unlike(GdkPixbuf* shot, const std::array<int, 3>& colour) {
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    const std::ptrdiff_t stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
    int count = 0;
    std::string first;
    for (std::ptrdiff_t y = 0; y < gdk_pixbuf_get_height(shot); ++y) {
        for (std::ptrdiff_t x = 0; x < gdk_pixbuf_get_width(shot); ++x) {
            const guchar* pixel = pixels + y * stride + x * channels;
            if (pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2]) continue;
            if (count++ == 0) {
                first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(pixel[0]) +
                        " " + std::to_string(pixel[1]) + " " + std::to_string(pixel[2]);
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels" + first;
}

// The pages' dark (#1a1a1a) from the first frame: the window before its view
// has any document, and the view behind a document with no background of its
// own, as every page is before its style sheet has loaded.
TEST_F(ShellTest, WindowIsThePagesDarkBeforeAPageHasPainted) {
    constexpr std::array<int, 3> kDark = {0x1a, 0x1a, 0x1a};
    wait_for_window_paint();
    const auto empty = capture();
    ASSERT_TRUE(empty);
    EXPECT_EQ(pixels_unlike(empty.get(), kDark), "");

    webkit_web_view_load_html(view(), "<!DOCTYPE html><html><body></body></html>", app_uri("bare.html").c_str());
    ASSERT_TRUE(wait_for("document.readyState === 'complete'"));
    wait_for_frame();
    const auto bare = capture();
    ASSERT_TRUE(bare);
    EXPECT_EQ(pixels_unlike(bare.get(), kDark), "");
}

TEST_F(ShellTest, BridgeExistsBeforeTheFirstInlineScriptOfADocument) {
    const std::string html =
        "<!DOCTYPE html><html><head><script>window.sawBridge = typeof hostBridge + ':' + "
        "typeof (window.hostBridge && hostBridge.invoke);</script></head><body></body></html>";
    webkit_web_view_load_html(view(), html.c_str(), app_uri("probe.html").c_str());
    ASSERT_TRUE(wait_for("window.sawBridge !== undefined"));
    EXPECT_EQ(eval("return window.sawBridge;"), "\"object:function\"");
}

TEST_F(ShellTest, EveryEmbeddedDocumentHasTheBridgeAfterNavigation) {
    for (const char* page : {"index.html", "create/index.html", "wallpaper/index.html?id=hills-fire"}) {
        open("create/index.html");
        // The page itself navigates; a script evaluated across the navigation
        // may never answer, so the load's end is awaited from the host.
        ASSERT_TRUE(wait_for_load(view(), [&] {
            EXPECT_EQ(eval("setTimeout(() => { location.href = " + js_string(app_uri(page)) + "; }); return true;"),
                      "true");
        })) << page;
        ASSERT_TRUE(wait_for("location.href === " + js_string(app_uri(page)))) << page;
        EXPECT_EQ(eval("return typeof hostBridge.invoke;"), "\"function\"") << page;
    }
}

TEST_F(ShellTest, ServesDocumentsWithTheirContentTypes) {
    open("create/index.html");
    const auto fetched = eval(R"(
        const out = {};
        for (const path of ['/styles.css', '/scripts/engine.js', '/scripts/catalogue.json', '/create', '/create/',
                            '/images/missing.png', '/wallpaper/index.html?id=x']) {
          const response = await fetch(path);
          out[path] = [response.status, response.headers.get('content-type'), await response.text()];
        }
        return out;)");
    auto object = JsonObject::parse(fetched);
    ASSERT_TRUE(object.ok()) << fetched;
    const AssetTable& assets = AssetTable::embedded();
    const struct {
        const char* path;
        const char* type;
        const char* key;
    } cases[] = {{"/styles.css", "text/css", "/styles.css"},
                 {"/scripts/engine.js", "text/javascript", "/scripts/engine.js"},
                 {"/scripts/catalogue.json", "application/json", "/scripts/catalogue.json"},
                 {"/create", "text/html", "/create/index.html"},
                 {"/create/", "text/html", "/create/index.html"},
                 {"/images/missing.png", "text/html", "/index.html"},
                 {"/wallpaper/index.html?id=x", "text/html", "/wallpaper/index.html"}};
    for (const auto& c : cases) {
        const std::string expected = "[200," + json_quote(c.type) + "," + json_quote(*assets.read(c.key)) + "]";
        EXPECT_EQ(object->raw(c.path).value_or(""), expected) << c.path;
    }
}

TEST_F(ShellTest, ModuleScriptsLoad) {
    open("create/index.html");
    EXPECT_EQ(eval("const engine = await import('../scripts/engine.js'); return typeof engine.drawPattern;"),
              "\"function\"");
}

TEST_F(ShellTest, UnknownCommandRejectsWithAPlainText) {
    open("create/index.html");
    EXPECT_EQ(eval(R"(
        try { await hostBridge.invoke('nope', { bytes: [1] }); return 'resolved'; }
        catch (e) { return [typeof e, e]; })"),
              R"(["string","Command nope not found"])");
}

TEST_F(ShellTest, AMessageThatIsNoCallIsToldSoAndRunsNothing) {
    bool dispatched = false;
    web_window().set_dispatcher([&](std::string_view, std::string_view, Responder&) { return dispatched = true; });
    open("create/index.html");
    EXPECT_EQ(eval("const channel = window.webkit.messageHandlers.kavioBridge;"
                   " return [await channel.postMessage('save_wallpaper'), await channel.postMessage(null)];"),
              R"(["[false,\"not a bridge call: pages call the host through hostBridge.invoke\"]",)"
              R"("[false,\"not a bridge call: pages call the host through hostBridge.invoke\"]"])");
    EXPECT_FALSE(dispatched);
}

TEST_F(ShellTest, CommandsGetTheirArgumentsAndSettleThePromise) {
    std::string seen_args;
    web_window().set_dispatcher([&](std::string_view command, std::string_view args_json, Responder& responder) {
        if (command != "echo") return false;
        const auto args = *JsonObject::parse(args_json);
        seen_args = std::string(args.raw("bytes").value_or("?"));
        if (args.raw("fail")) {
            responder.reject("falhou: \"aspas\"");
        } else {
            responder.resolve("C:\\Users\\ana\\kavio.png");
        }
        return true;
    });
    open("create/index.html");
    EXPECT_EQ(eval("return await hostBridge.invoke('echo', { bytes: [0, 255, 7], filename: 'a.png' });"),
              R"("C:\\Users\\ana\\kavio.png")");
    EXPECT_EQ(seen_args, "[0,255,7]");
    EXPECT_EQ(eval("try { await hostBridge.invoke('echo', { fail: 1 }); } catch (e) { return e; }"),
              R"("falhou: \"aspas\"")");
    EXPECT_EQ(eval("try { await hostBridge.invoke('save_wallpaper'); } catch (e) { return typeof e; }"), R"("string")");
}

TEST_F(ShellTest, ForeignAddressesOpenInTheBrowserOnlyWhenAPersonAsks) {
    open("create/index.html");
    // A link clicked, in a new window or in this one, opens the browser.
    ASSERT_EQ(eval(R"(
        for (const [href, target] of [['https://example.org/perfil', '_blank'], ['https://example.org/link', '']]) {
          const link = document.createElement('a');
          link.href = href;
          link.target = target;
          document.body.append(link);
          link.click();
        }
        return true;)"),
              "true");
    ASSERT_TRUE(run_until([&] { return opened_externally_.size() == 2; }, 5s));
    // What a page loads by itself opens nothing: an embedded frame, a link
    // clicked by its script, its script's navigation.
    const std::string html = R"(<!DOCTYPE html><html><body>
        <iframe src="https://example.org/frame"></iframe>
        <a id="link" href="https://example.org/scripted"></a>
        <script>
          document.getElementById('link').click();
          setTimeout(() => { location.href = 'https://example.org/elsewhere'; window.tried = true; }, 50);
        </script></body></html>)";
    webkit_web_view_load_html(view(), html.c_str(), app_uri("frames.html").c_str());
    ASSERT_TRUE(wait_for("window.tried === true"));
    run_for(1000ms);
    EXPECT_EQ(opened_externally_, (std::vector<std::string>{"https://example.org/perfil", "https://example.org/link"}));
    EXPECT_EQ(std::string(webkit_web_view_get_uri(view())), app_uri("frames.html"));
}

TEST_F(ShellTest, DragRegionTakesPressesOnTheBarItselfOnly) {
    const std::string html = R"(<!DOCTYPE html><html><body>
        <nav id="bar" data-drag-region style="height:40px"><div id="group"><a id="link" href="#">x</a>
          <button id="button">b</button><span id="text">t</span></div></nav>
        <div id="deep" data-drag-region="deep"><span id="deepChild">d</span><button id="deepButton">b</button></div>
        <div data-drag-region="deep"><div id="blocked" data-drag-region="false"><span id="blockedChild">x</span></div></div>
        <div id="plain">p</div>
        <script>
          window.reached = [];
          window.addEventListener('mousedown', (e) => window.reached.push(e.target.id));
        </script></body></html>)";
    webkit_web_view_load_html(view(), html.c_str(), app_uri("drag.html").c_str());
    ASSERT_TRUE(wait_for("window.reached !== undefined"));
    // A press the drag takes stops at the document and never reaches the window.
    const auto reached = eval(R"(
        const press = (id, button = 0) => document.getElementById(id).dispatchEvent(
            new MouseEvent('mousedown', { bubbles: true, cancelable: true, composed: true, button, detail: 1 }));
        const out = {};
        for (const id of ['bar', 'group', 'link', 'button', 'text', 'deep', 'deepChild', 'deepButton',
                          'blocked', 'blockedChild', 'plain']) {
          window.reached = [];
          const notPrevented = press(id);
          out[id] = window.reached.length === 0 && !notPrevented ? 'drag' : 'click';
        }
        window.reached = [];
        out.rightButton = press('bar', 2) && window.reached.length === 1 ? 'click' : 'drag';
        return out;)");
    EXPECT_EQ(reached,
              R"({"bar":"drag","group":"click","link":"click","button":"click","text":"click","deep":"drag",)"
              R"("deepChild":"drag","deepButton":"click","blocked":"click","blockedChild":"click","plain":"click",)"
              R"("rightButton":"click"})");
}

// Plays pointer input with xdotool while the main loop keeps running.
void play_pointer(const std::string& script) {
    gchar* argv[] = {const_cast<gchar*>("sh"), const_cast<gchar*>("-c"), const_cast<gchar*>(script.c_str()), nullptr};
    GPid pid = 0;
    ASSERT_TRUE(g_spawn_async(nullptr, argv, nullptr,
                              static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                              nullptr, &pid, nullptr));
    bool ended = false;
    g_child_watch_add(
        pid,
        [](GPid child, gint, gpointer flag) {
            *static_cast<bool*>(flag) = true;
            g_spawn_close_pid(child);
        },
        &ended);
    ASSERT_TRUE(run_until([&] { return ended; }, 30s));
}

TEST_F(ShellTest, PressOnTheBarBackgroundMovesTheWindow) {
    const std::string html = R"(<!DOCTYPE html><html><body style="margin:0">
        <nav data-drag-region style="height:100px;background:#333"><button id="tab" style="margin-left:400px">x</button></nav>
        <script>window.ready = true;</script></body></html>)";
    webkit_web_view_load_html(view(), html.c_str(), app_uri("drag.html").c_str());
    ASSERT_TRUE(wait_for("window.ready === true"));
    run_for(300ms);
    int x0 = 0, y0 = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view())), &x0, &y0);

    // A right-button press on the bar moves nothing.
    play_pointer("xdotool mousemove " + std::to_string(x0 + 100) + " " + std::to_string(y0 + 50) +
                 " mousedown 3 sleep 0.4 mousemove_relative 120 80 sleep 0.4 mouseup 3");
    run_for(300ms);
    int x1 = 0, y1 = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view())), &x1, &y1);
    EXPECT_EQ(std::make_pair(x1, y1), std::make_pair(x0, y0));

    play_pointer(
        "xdotool mousemove " + std::to_string(x0 + 100) + " " + std::to_string(y0 + 50) +
        " mousedown 1 sleep 0.6 mousemove_relative 60 40 sleep 0.2 mousemove_relative 60 40 sleep 0.4 mouseup 1");
    run_for(300ms);
    int x2 = 0, y2 = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(view())), &x2, &y2);
    EXPECT_EQ(std::make_pair(x2 - x0, y2 - y0), std::make_pair(120, 80));
}

}  // namespace
}  // namespace kavio::e2e
