#include "core/navigation_policy.hpp"

#include <gtest/gtest.h>

namespace kavio {
namespace {

TEST(NavigationPolicy, AppDocumentsLoadWebAddressesGoOutOnlyWhenAPersonAsks) {
    using V = NavigationVerdict;
    const struct {
        const char* uri;
        bool by_user;
        NavigationVerdict verdict;
    } cases[] = {
        {"kavio://app/index.html", false, V::load},
        {"kavio://app", false, V::load},
        {"kavio://app/wallpaper/index.html?id=x", true, V::load},
        {"kavio://apple/index.html", true, V::refuse},  // another host that merely starts alike
        {"https://kavio.example/@kavio.wallpapers", true, V::open_in_browser},
        {"http://example.org/", true, V::open_in_browser},
        {"mailto:ana@example.org", true, V::open_in_browser},
        {"https://example.org/frame", false, V::refuse},
        {"file:///etc/passwd", true, V::refuse},
        {"data:text/html,x", true, V::refuse},
        {"javascript:alert(1)", true, V::refuse},
        {"", true, V::refuse},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decide_navigation(c.uri, "kavio://app", c.by_user), c.verdict) << c.uri << " " << c.by_user;
    }
}

}  // namespace
}  // namespace kavio
