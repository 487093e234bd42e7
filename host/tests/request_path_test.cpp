#include <gtest/gtest.h>

#include <ostream>

#include "assets/asset_table.hpp"
#include "assets/request_path.hpp"
#include "core/content_type.hpp"

namespace kavio {
namespace {

struct PathCase {
    const char* request;
    const char* key;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c) { return out << '"' << c.request << '"'; }

class RequestPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(RequestPathTest, ResolvesToTheDocumentThatServesIt) {
    EXPECT_EQ(resolve_asset_key(GetParam().request, AssetTable::embedded()), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestPathTest,
    testing::Values(PathCase{"kavio://app/index.html", "/index.html"},
                    PathCase{"kavio://app/wallpaper/index.html?id=x", "/wallpaper/index.html"},
                    PathCase{"kavio://app/wallpaper/index.html?id=a/b#frag", "/wallpaper/index.html"},
                    PathCase{"kavio://app/styles.css#top", "/styles.css"},
                    PathCase{"kavio://app/scripts/engine.js", "/scripts/engine.js"},
                    PathCase{"kavio://app/create", "/create/index.html"},
                    PathCase{"kavio://app/create/", "/create/index.html"},
                    PathCase{"kavio://app/%63reate/index.html", "/create/index.html"},
                    PathCase{"kavio://app/wallpaper/index", "/wallpaper/index.html"},
                    PathCase{"kavio://app/images/missing.png", "/index.html"}, PathCase{"kavio://app", "/index.html"},
                    PathCase{"kavio://app/", "/index.html"}, PathCase{"", "/index.html"}, PathCase{"/", "/index.html"},
                    PathCase{"wallpaper/index.html?id=x", "/wallpaper/index.html"},
                    PathCase{"kavio://app/create//", "/index.html"}, PathCase{"kavio://app/%zzcreate", "/index.html"},
                    PathCase{"kavio://app/create%", "/index.html"}, PathCase{"kavio://app/%ff%fe", "/index.html"}));

TEST(PercentDecode, KeepsBadEscapesAndRepairsInvalidUtf8) {
    EXPECT_EQ(percent_decode("/a%20b"), "/a b");
    EXPECT_EQ(percent_decode("/%zz/%4"), "/%zz/%4");
    EXPECT_EQ(percent_decode("/%C3%A9"), "/\xC3\xA9");
    EXPECT_EQ(percent_decode("/%ff"), "/\xEF\xBF\xBD");
    EXPECT_EQ(percent_decode("/%E2%82"), "/\xEF\xBF\xBD");  // a truncated sequence is one U+FFFD
    EXPECT_EQ(percent_decode("/%ED%A0%80"), "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
}

TEST(ContentType, FollowsTheDocumentsExtension) {
    EXPECT_EQ(content_type_for("/index.html"), "text/html");
    EXPECT_EQ(content_type_for("/create/index.html"), "text/html");
    EXPECT_EQ(content_type_for("/styles.css"), "text/css");
    EXPECT_EQ(content_type_for("/scripts/engine.js"), "text/javascript");
    EXPECT_EQ(content_type_for("/scripts/catalogue.json"), "application/json");
}

}  // namespace
}  // namespace kavio
