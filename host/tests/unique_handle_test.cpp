#include "core/unique_handle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kavio {
namespace {

// Handles as a C interface hands them out: descriptor-like numbers whose empty
// value is -1 (as Win32's INVALID_HANDLE_VALUE is not null), and pointers to
// structs whose empty value is null. Each release is written down.
std::vector<int> closed;
void close_number(int number) { closed.push_back(number); }

struct NoNumber {
    static int value() noexcept { return -1; }
};
using Number = UniqueHandle<int, close_number, NoNumber>;

struct Thing {
    std::string name;
};
std::vector<std::string> freed;
void free_thing(Thing* thing) {
    freed.push_back(thing->name);
    delete thing;
}
using ThingHandle = UniqueHandle<Thing*, free_thing>;

class UniqueHandleTest : public testing::Test {
protected:
    void SetUp() override {
        closed.clear();
        freed.clear();
    }
};

TEST_F(UniqueHandleTest, ReleasesWhatItHoldsOnceWhenItGoesAway) {
    {
        const Number number(0);  // 0 is a handle here, not the empty value
        EXPECT_TRUE(number);
        EXPECT_EQ(number.get(), 0);
        const ThingHandle thing(new Thing{"a"});
        EXPECT_EQ(thing->name, "a");
    }
    EXPECT_EQ(closed, std::vector<int>{0});
    EXPECT_EQ(freed, std::vector<std::string>{"a"});
}

TEST_F(UniqueHandleTest, AnEmptyHandleIsNeverReleased) {
    {
        const Number none;
        EXPECT_FALSE(none);
        EXPECT_EQ(none.get(), -1);
        const Number also_none(-1);
        EXPECT_FALSE(also_none);
        const ThingHandle no_thing;
        EXPECT_FALSE(no_thing);
        EXPECT_EQ(no_thing.get(), nullptr);
    }
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(freed.empty());
}

TEST_F(UniqueHandleTest, MovingHandsOverWithoutReleasing) {
    Number first(3);
    Number second(std::move(first));
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    EXPECT_EQ(second.get(), 3);
    EXPECT_TRUE(closed.empty());

    Number third(4);
    third = std::move(second);  // 4 is released, 3 moves in
    EXPECT_EQ(closed, std::vector<int>{4});
    EXPECT_EQ(third.get(), 3);

    auto& same = third;
    third = std::move(same);  // onto itself: kept, not released
    EXPECT_EQ(third.get(), 3);
    EXPECT_EQ(closed, std::vector<int>{4});
}

TEST_F(UniqueHandleTest, ResetReleasesTheOldHandleAndReleaseGivesItUp) {
    Number number(5);
    number.reset(6);
    EXPECT_EQ(closed, std::vector<int>{5});
    EXPECT_EQ(number.release(), 6);
    EXPECT_FALSE(number);
    number.reset();
    EXPECT_EQ(closed, std::vector<int>{5});  // 6 was given up, never released here
}

TEST_F(UniqueHandleTest, PutReleasesFirstThenTakesWhatACallStores) {
    ThingHandle thing(new Thing{"old"});
    auto hand_out = [](Thing** out) { *out = new Thing{"new"}; };
    hand_out(thing.put());
    EXPECT_EQ(freed, std::vector<std::string>{"old"});
    EXPECT_EQ(thing->name, "new");
}

}  // namespace
}  // namespace kavio
