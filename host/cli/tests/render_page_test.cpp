#include "cli/render_page.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace kavio {
namespace {

struct Call {
    bool known = false;
    std::optional<bool> resolved;  // unset while the call is unsettled
    std::optional<Result<std::vector<std::uint8_t>>> outcome;
};

Call call(std::string_view command, std::string_view args, PostedPng posted = nullptr) {
    Call c;
    Dispatcher dispatcher = make_render_dispatcher([&c](auto outcome) { c.outcome = std::move(outcome); },
                                                   std::move(posted));
    Responder responder([&c](bool resolved, const std::string&) { c.resolved = resolved; });
    c.known = dispatcher(command, args, responder);
    return c;
}

TEST(RenderPage, AddressCarriesThePictureAndItsSize) {
    EXPECT_EQ(render_page_address({3, 12, 4242, true}, {3440, 1440}),
              "render/index.html?width=3440&height=1440&pattern=3&palette=12&seed=4242&light=1");
    EXPECT_EQ(render_page_address({0, 4, 2718, false}, {16, 16}),
              "render/index.html?width=16&height=16&pattern=0&palette=4&seed=2718&light=0");
    EXPECT_EQ(render_page_address({0, 4, 2718, false}, {16, 16}, Handover::pixels),
              "render/index.html?width=16&height=16&pattern=0&palette=4&seed=2718&light=0&pixels=1");
}

TEST(RenderPage, BandsArePostedToTheirFirstRow) {
    const struct {
        std::string_view address;
        std::optional<std::uint32_t> row;
    } cases[] = {
        {"render/pixels?row=0", 0},
        {"render/pixels?row=16383", 16383},
        {"render/pixels?row=4294967295", 4294967295U},
        {"render/pixels?row=4294967296", std::nullopt},  // past any picture's rows
        {"render/pixels?row=", std::nullopt},
        {"render/pixels?row=-1", std::nullopt},
        {"render/pixels?row=+1", std::nullopt},
        {"render/pixels?row=12&row=13", std::nullopt},
        {"render/pixels?row=1 ", std::nullopt},
        {"render/index.html?row=1", std::nullopt},
        {"pixels?row=1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(posted_band_row(c.address), c.row) << c.address;
}

TEST(RenderPage, AllBandsPostedTakesThePostedPng) {
    Call posted = call("render_posted", "{}", [] { return Result<std::vector<std::uint8_t>>({137, 80}); });
    EXPECT_TRUE(posted.known);
    EXPECT_EQ(posted.resolved, true);
    ASSERT_TRUE(posted.outcome && *posted.outcome);
    EXPECT_EQ(**posted.outcome, (std::vector<std::uint8_t>{137, 80}));

    Call unready = call("render_posted", "{}", [] { return Result<std::vector<std::uint8_t>>(Error{"faltaram"}); });
    ASSERT_TRUE(unready.outcome);
    EXPECT_EQ(unready.outcome->error(), "faltaram");

    // A page that hands over its PNG cannot claim to have posted.
    Call not_asked = call("render_posted", "{}");
    EXPECT_FALSE(not_asked.known);
    EXPECT_FALSE(not_asked.outcome);
}

TEST(RenderPage, TakesThePngOrTheFailureAndNothingElse) {
    Call done = call("render_done", R"({"bytes":[137,80,78,71]})");
    EXPECT_TRUE(done.known);
    EXPECT_EQ(done.resolved, true);
    ASSERT_TRUE(done.outcome && *done.outcome);
    EXPECT_EQ(**done.outcome, (std::vector<std::uint8_t>{137, 80, 78, 71}));

    Call failed = call("render_failed", R"({"text":"sem contexto 2D"})");
    EXPECT_EQ(failed.resolved, true);
    ASSERT_TRUE(failed.outcome);
    EXPECT_EQ(failed.outcome->error(), "o desenho falhou: sem contexto 2D");

    Call unreadable = call("render_done", R"({"bytes":[256]})");
    EXPECT_EQ(unreadable.resolved, false);
    ASSERT_TRUE(unreadable.outcome);
    EXPECT_NE(unreadable.outcome->error().find("o desenho chegou ilegível"), std::string::npos);

    for (std::string_view command : {"save_wallpaper", "set_wallpaper", "render_job"}) {
        Call other = call(command, R"({"bytes":[1],"filename":"x.png"})");
        EXPECT_FALSE(other.known) << command;
        EXPECT_FALSE(other.resolved) << command;
        EXPECT_FALSE(other.outcome) << command;
    }
}

TEST(RenderPage, OnlyTheFirstAnswerCounts) {
    int answers = 0;
    Dispatcher dispatcher = make_render_dispatcher([&answers](auto) { ++answers; });
    for (int i = 0; i < 2; ++i) {
        Responder responder([](bool, const std::string&) {});
        dispatcher("render_done", R"({"bytes":[]})", responder);
    }
    EXPECT_EQ(answers, 1);
}

TEST(RenderPage, ThePostedPngIsAskedForOnlyAsTheFirstAnswer) {
    for (std::string_view first : {"render_posted", "render_done", "render_failed"}) {
        int answers = 0;
        int asked = 0;
        Dispatcher dispatcher = make_render_dispatcher([&answers](auto) { ++answers; },
                                                       [&asked]() -> Result<std::vector<std::uint8_t>> {
                                                           ++asked;
                                                           return std::vector<std::uint8_t>{137, 80};
                                                       });
        Responder first_responder([](bool, const std::string&) {});
        dispatcher(first, R"({"bytes":[],"text":"x"})", first_responder);
        std::optional<bool> late;
        Responder late_responder([&late](bool resolved, const std::string&) { late = resolved; });
        EXPECT_TRUE(dispatcher("render_posted", "{}", late_responder)) << first;
        EXPECT_EQ(late, true) << first;
        EXPECT_EQ(answers, 1) << first;
        EXPECT_EQ(asked, first == "render_posted" ? 1 : 0) << first;
    }
}

}  // namespace
}  // namespace kavio
