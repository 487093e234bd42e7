// The desktop's folders as GLib reads them. GLib reads $HOME and the XDG
// variables once per process, so main() points them at a fresh home first.
#include <glib.h>
#include <gtest/gtest.h>

#include "linux_platform.hpp"
#include "temp_folder.hpp"
#include "user_folders.hpp"

namespace kavio {
namespace {

test_support::TempFolder* home;

void write_user_dirs(const std::string& lines) {
    std::filesystem::create_directories(home->path() / ".config");
    std::ofstream(home->path() / ".config/user-dirs.dirs") << lines;
    g_reload_user_special_dirs_cache();
}

// One sequence: GLib keeps an entry that disappears from user-dirs.dirs.
TEST(UserFolders, DownloadsComesFromUserDirsElseHomeDownloadsAndMustExist) {
    write_user_dirs("");
    EXPECT_EQ(desktop_user_folders().downloads, *home / "Downloads");

    write_user_dirs("XDG_DOWNLOAD_DIR=\"$HOME/Baixados\"\n");
    EXPECT_EQ(desktop_user_folders().downloads, *home / "Baixados");

    std::filesystem::create_directory(home->path() / "Downloads");  // not the configured one
    EXPECT_FALSE(make_linux_platform(nullptr)->downloads_folder());
    EXPECT_FALSE(std::filesystem::exists(home->path() / "Baixados"));

    std::filesystem::create_directory(home->path() / "Baixados");
    auto found = make_linux_platform(nullptr)->downloads_folder();
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, *home / "Baixados");
}

TEST(UserFolders, CacheIsTheHomeCacheWithoutXdgCacheHome) {
    EXPECT_EQ(desktop_user_folders().cache, *home / ".cache");
    auto temp = make_linux_platform(nullptr)->temp_folder();
    ASSERT_TRUE(temp);
    EXPECT_EQ(*temp, *home / ".cache");
}

}  // namespace
}  // namespace kavio

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    kavio::test_support::TempFolder fresh_home;
    kavio::home = &fresh_home;
    g_setenv("HOME", fresh_home.path().c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", (fresh_home / ".config").c_str(), TRUE);
    g_unsetenv("XDG_CACHE_HOME");
    return RUN_ALL_TESTS();
}
