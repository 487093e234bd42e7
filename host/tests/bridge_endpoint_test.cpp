#include "core/bridge_endpoint.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_table.hpp"
#include "assets/document_response.hpp"

namespace kavio {
namespace {

TEST(BridgeEndpoint, OnlyTheAppsOwnPagesReachTheCommands) {
    int dispatched = 0;
    CallQueue calls([&](std::string_view command, std::string_view args, Responder& responder) {
        ++dispatched;
        if (command != "echo") return false;
        responder.resolve(args);
        return true;
    });
    std::vector<std::string> replies;
    auto send = [&](std::string reply) { replies.push_back(std::move(reply)); };
    for (const char* page : {"https://example.org/", "kavio://apple/x.html", "", "about:blank"}) {
        receive_bridge_call(calls, page, "kavio://app", "echo", "{}", send);
    }
    EXPECT_EQ(dispatched, 0);
    receive_bridge_call(calls, "kavio://app/create/index.html", "kavio://app", "echo", R"({"a":"\""})", send);
    receive_bridge_call(calls, "kavio://app/index.html", "kavio://app", "nope", "{}", send);
    const std::string foreign = R"([false,"the bridge serves only the app's own pages"])";
    EXPECT_EQ(replies, (std::vector<std::string>{foreign, foreign, foreign, foreign, R"([true,"{\"a\":\"\\\"\"}"])",
                                                 R"([false,"Command nope not found"])"}));
}

TEST(BridgeEndpoint, AMessageThatIsNoCallIsToldSoOnlyOnTheAppsOwnPages) {
    EXPECT_EQ(reply_to_non_call("kavio://app/index.html", "kavio://app"),
              R"([false,"not a bridge call: pages call the host through hostBridge.invoke"])");
    EXPECT_EQ(reply_to_non_call("https://example.org/", "kavio://app"),
              R"([false,"the bridge serves only the app's own pages"])");
}

TEST(DocumentResponse, EveryRequestGetsADocumentWithTheTypeOfWhatIsServed) {
    const AssetTable& assets = AssetTable::embedded();
    const struct {
        const char* uri;
        const char* key;
        const char* type;
    } cases[] = {
        {"kavio://app/wallpaper/index.html?id=hills-fire", "/wallpaper/index.html", "text/html"},
        {"kavio://app/scripts/engine.js", "/scripts/engine.js", "text/javascript"},
        {"kavio://app/create", "/create/index.html", "text/html"},
        {"kavio://app/images/missing.png", "/index.html", "text/html"},
        {"kavio://app/styles.css#x", "/styles.css", "text/css"},
    };
    for (const auto& c : cases) {
        const DocumentResponse response = serve_document(c.uri, assets);
        EXPECT_EQ(response.status, 200) << c.uri;
        EXPECT_EQ(response.content_type, c.type) << c.uri;
        EXPECT_EQ(response.body, *assets.read(c.key)) << c.uri;
    }
}

}  // namespace
}  // namespace kavio
