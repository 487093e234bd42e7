#include "wallpaper/desktop_formats.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kavio {
namespace {

TEST(DesktopFormats, BackgroundXmlNamesEachSizesFileWithItsTextEscaped) {
    const std::vector<SizedFile> files = {{{3440, 1440}, "/home/a/.cache/kavio/kavio-x-3440x1440.png"},
                                          {{1080, 1920}, "/home/R&D <1>/kavio-x-1080x1920.png"}};
    EXPECT_EQ(background_xml(files),
              "<background>\n"
              "  <static>\n"
              "    <duration>86400.0</duration>\n"
              "    <file>\n"
              "      <size width=\"3440\" height=\"1440\">/home/a/.cache/kavio/kavio-x-3440x1440.png</size>\n"
              "      <size width=\"1080\" height=\"1920\">/home/R&amp;D &lt;1&gt;/kavio-x-1080x1920.png</size>\n"
              "    </file>\n"
              "  </static>\n"
              "</background>\n");
}

TEST(DesktopFormats, PlasmaPackageHasItsMetadataAndAnImagePerSizeAndMode) {
    EXPECT_EQ(plasma_package_metadata("kavio-hills-fire"),
              "{\n  \"KPlugin\": {\n    \"Id\": \"kavio-hills-fire\",\n    \"Name\": \"kavio-hills-fire\"\n  }\n}\n");
    EXPECT_EQ(plasma_package_image({3440, 1440}, false), "contents/images/3440x1440.png");
    EXPECT_EQ(plasma_package_image({1080, 1920}, true), "contents/images_dark/1080x1920.png");
}

TEST(DesktopFormats, XfceBackdropsGoToTheirMonitorByConnectorOrNumber) {
    const std::vector<Monitor> monitors = {{"DP-1", 0, 0, 3440, 1440, 1, false},
                                           {"HDMI-A-1", 3440, 0, 1080, 1920, 1, true}};
    using Owned = std::vector<std::pair<std::string, std::size_t>>;
    const struct {
        const char* what;
        std::vector<std::string> existing;
        Owned owned;
    } cases[] = {
        {"by connector, each workspace; other properties left alone",
         {"/backdrop/screen0/monitorDP-1/workspace0/last-image", "/backdrop/screen0/monitorDP-1/workspace1/last-image",
          "/backdrop/screen0/monitorHDMI-A-1/workspace0/last-image",
          "/backdrop/screen0/monitorDP-1/workspace0/image-style"},
         {{"/backdrop/screen0/monitorDP-1/workspace0/last-image", 0},
          {"/backdrop/screen0/monitorDP-1/workspace1/last-image", 0},
          {"/backdrop/screen0/monitorHDMI-A-1/workspace0/last-image", 1}}},
        {"by number, as older Xfce names them",
         {"/backdrop/screen0/monitor0/workspace0/last-image", "/backdrop/screen0/monitor1/workspace0/last-image"},
         {{"/backdrop/screen0/monitor0/workspace0/last-image", 0},
          {"/backdrop/screen0/monitor1/workspace0/last-image", 1}}},
        {"a monitor no longer connected goes with the primary; a new one gets its own",
         {"/backdrop/screen0/monitorVGA-1/workspace0/last-image",
          "/backdrop/screen0/monitorVGA-1/workspace2/last-image"},
         {{"/backdrop/screen0/monitorVGA-1/workspace0/last-image", 1},
          {"/backdrop/screen0/monitorVGA-1/workspace2/last-image", 1},
          {"/backdrop/screen0/monitorDP-1/workspace0/last-image", 0},
          {"/backdrop/screen0/monitorDP-1/workspace2/last-image", 0},
          {"/backdrop/screen0/monitorHDMI-A-1/workspace0/last-image", 1},
          {"/backdrop/screen0/monitorHDMI-A-1/workspace2/last-image", 1}}},
        {"no backdrop yet",
         {},
         {{"/backdrop/screen0/monitorDP-1/workspace0/last-image", 0},
          {"/backdrop/screen0/monitorHDMI-A-1/workspace0/last-image", 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(xfce_monitor_properties(c.existing, monitors), c.owned) << c.what;
}

}  // namespace
}  // namespace kavio
