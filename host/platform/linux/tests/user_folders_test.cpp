// The desktop's folders as GLib reads them. GLib reads $HOME and the XDG
// variables once per process, so main() points them at a fresh home first.
#include <glib.h>
#include <gtest/gtest.h>

#include "platform/linux/linux_platform.hpp"
#include "platform/linux/tests/temp_folder.hpp"
#include "platform/linux/user_folders.hpp"

namespace kavio {
namespace {

// Points at a local of main(), which outlives the test run, so the folder is still removed when
// main() returns.
test_support::TempFolder* home;

// GLib caches the special folders, so each rewrite has to be followed by a reload to be seen.
void write_user_dirs(const std::string& lines) {
    std::filesystem::create_directories(home->path() / ".config");
    // The temporary stream is flushed and closed at this semicolon, before the reload reads the
    // file.
    std::ofstream(home->path() / ".config/user-dirs.dirs") << lines;
    g_reload_user_special_dirs_cache();
}

// One sequence: GLib keeps an entry that disappears from user-dirs.dirs.
TEST(UserFolders, DownloadsComesFromUserDirsElseHomeDownloadsAndMustExist) {
    write_user_dirs("");
    EXPECT_EQ(desktop_user_folders().downloads, *home / "Downloads");

    write_user_dirs("XDG_DOWNLOAD_DIR=\"$HOME/Baixados\"\n");
    EXPECT_EQ(desktop_user_folders().downloads, *home / "Baixados");

    // An existing ~/Downloads must not stand in for the missing Baixados: the result is empty, and
    // looking for the folder does not create it.
    std::filesystem::create_directory(home->path() / "Downloads");  // not the configured one
    EXPECT_FALSE(make_linux_platform(nullptr)->downloads_folder());
    EXPECT_FALSE(std::filesystem::exists(home->path() / "Baixados"));

    std::filesystem::create_directory(home->path() / "Baixados");
    auto found = make_linux_platform(nullptr)->downloads_folder();
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, *home / "Baixados");
}

TEST(UserFolders, RelativeXdgVariablesAreIgnoredAbsoluteOnesKept) {
    const std::pair<const char*, const char*> cases[] = {
        {"XDG_CACHE_HOME", "relcache"}, {"XDG_DATA_HOME", "./data"}, {"XDG_CONFIG_HOME", "config/"},
        {"XDG_STATE_HOME", "~/state"},  {"XDG_RUNTIME_DIR", "run"},
    };
    for (const auto& [name, relative] : cases) {
        // An unset variable and an empty one are treated alike here, and both end up unset after
        // the round.
        const std::string before = g_getenv(name) ? g_getenv(name) : "";
        g_setenv(name, relative, TRUE);
        ignore_relative_xdg_variables();
        EXPECT_EQ(g_getenv(name), nullptr) << name;
        g_setenv(name, "/absolute/folder", TRUE);
        ignore_relative_xdg_variables();
        EXPECT_STREQ(g_getenv(name), "/absolute/folder") << name;
        // Later tests in this process read the same environment, so each variable goes back to
        // what main() or the caller had set.
        if (before.empty()) {
            g_unsetenv(name);
        } else {
            g_setenv(name, before.c_str(), TRUE);
        }
    }
}

// main() started with XDG_CACHE_HOME=relcache, as a careless launcher might.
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
    // These must be in place before anything asks GLib for a folder, since the first answer is
    // kept.
    g_setenv("HOME", fresh_home.path().c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", (fresh_home / ".config").c_str(), TRUE);
    g_setenv("XDG_CACHE_HOME", "relcache", TRUE);
    // Drops the relative XDG_CACHE_HOME just set, which is why the cache test finds .cache under
    // the fresh home.
    kavio::ignore_relative_xdg_variables();
    return RUN_ALL_TESTS();
}
