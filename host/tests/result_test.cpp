#include "core/result.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kavio {
namespace {

TEST(Result, AnErrorWithOnlyATextIsAFailure) {
    const Result<int> failed = Error{"no room"};
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "no room");
    EXPECT_EQ(failed.error_kind(), ErrorKind::failed);
}

TEST(Result, AnUnavailableErrorKeepsItsKindAndNeedsNoText) {
    const Status none = Error{.kind = ErrorKind::unavailable};
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "");
    EXPECT_EQ(none.error_kind(), ErrorKind::unavailable);
}

TEST(Result, AValueIsNoError) {
    const Result<std::string> value = std::string("path");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "path");
    EXPECT_TRUE(ok());
}

}  // namespace
}  // namespace kavio
