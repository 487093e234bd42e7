#include "core/call_queue.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kavio {
namespace {

// "wait" keeps its responder for the test to settle; every other name echoes at once.
struct Commands {
    std::vector<std::string> started;
    std::vector<std::unique_ptr<Responder>> waiting;

    Dispatcher dispatcher() {
        return [this](std::string_view command, std::string_view args, Responder& responder) {
            started.emplace_back(args);
            if (command == "wait") {
                waiting.push_back(std::make_unique<Responder>(std::move(responder)));
            } else {
                responder.resolve(args);
            }
            return true;
        };
    }
};

TEST(CallQueue, OneCallAtATimeInArrivalOrder) {
    Commands commands;
    CallQueue queue(commands.dispatcher());
    std::vector<std::string> replies;
    auto reply = [&](bool, std::string json) { replies.push_back(std::move(json)); };

    queue.push("wait", "first", reply);
    queue.push("echo", "second", reply);
    queue.push("wait", "third", reply);
    queue.push("echo", "fourth", reply);
    EXPECT_EQ(commands.started, std::vector<std::string>{"first"});
    EXPECT_TRUE(replies.empty());

    commands.waiting[0]->resolve("one");
    EXPECT_EQ(commands.started, (std::vector<std::string>{"first", "second", "third"}));
    commands.waiting[1]->reject("three");
    EXPECT_EQ(commands.started, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(replies, (std::vector<std::string>{R"("one")", R"("second")", R"("three")", R"("fourth")"}));
}

TEST(CallQueue, ALongLineOfQuickCallsNeedsNoDeepStack) {
    Commands commands;
    CallQueue queue(commands.dispatcher());
    int replies = 0;
    queue.push("wait", "", [&](bool, const std::string&) { ++replies; });
    for (int i = 0; i < 200'000; ++i) queue.push("echo", "", [&](bool, const std::string&) { ++replies; });
    commands.waiting[0]->resolve("");
    EXPECT_EQ(replies, 200'001);
}

TEST(CallQueue, CallsOfAPageThatIsGoneAreRejectedUnrunWhileTheOneUnderWayEnds) {
    Commands commands;
    CallQueue queue(commands.dispatcher());
    std::vector<std::string> replies;
    auto reply = [&](bool resolved, const std::string& json) { replies.push_back((resolved ? "+" : "-") + json); };

    queue.push("wait", "under way", reply);
    queue.push("echo", "waiting", reply);
    queue.push("wait", "waiting too", reply);
    queue.reject_waiting("a página terminou");
    EXPECT_EQ(commands.started, std::vector<std::string>{"under way"});
    EXPECT_EQ(replies, (std::vector<std::string>{R"(-"a página terminou")", R"(-"a página terminou")"}));

    // The next page's call waits for the one under way, then runs.
    queue.push("echo", "next page", reply);
    EXPECT_EQ(commands.started.size(), 1u);
    commands.waiting[0]->resolve("done");
    EXPECT_EQ(commands.started, (std::vector<std::string>{"under way", "next page"}));
    EXPECT_EQ(replies, (std::vector<std::string>{R"(-"a página terminou")", R"(-"a página terminou")", R"(+"done")",
                                                 R"(+"next page")"}));
}

TEST(CallQueue, UnknownNamesRejectAndACommandEndingAfterTheQueueOnlyReplies) {
    std::vector<std::string> replies;
    std::unique_ptr<Responder> kept;
    {
        CallQueue queue([&](std::string_view command, std::string_view, Responder& responder) {
            if (command != "wait") return false;
            kept = std::make_unique<Responder>(std::move(responder));
            return true;
        });
        queue.push(std::string("no\0pe", 5), "{}", [&](bool, std::string json) { replies.push_back(std::move(json)); });
        queue.push("wait", "{}", [&](bool, std::string json) { replies.push_back(std::move(json)); });
        queue.push("wait", "{}", [&](bool, std::string json) { replies.push_back(std::move(json)); });
    }
    kept->resolve("late");
    EXPECT_EQ(replies, (std::vector<std::string>{R"("Command no\u0000pe not found")", R"("late")"}));
}

}  // namespace
}  // namespace kavio
