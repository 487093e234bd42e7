// The Linux platform's folders and file writes, through the commands. The
// wallpaper itself is left to wallpaper_test.cpp: every case here ends before it.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <regex>

#include "platform/linux/file_system.hpp"
#include "platform/linux/linux_platform.hpp"
#include "platform/linux/tests/command_call.hpp"
#include "platform/linux/tests/temp_folder.hpp"

namespace kavio {
namespace {

using test_support::names_in;
using test_support::read_file;
using test_support::run_command;
using test_support::TempFolder;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

const Bytes kPicture{137, 80, 78, 71, 13, 10, 26, 10, 0, 255};
const Bytes kOtherPicture{137, 80, 78, 71, 1, 2, 3};

// A tmpfs of a few pages mounted on a folder of its own, when the test may
// mount one (it needs CAP_SYS_ADMIN).
class TinyFileSystem {
public:
    explicit TinyFileSystem(const std::string& options) {
        mounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~TinyFileSystem() {
        if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return folder_.path(); }
    bool make_read_only() {
        return ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

class Saving : public ::testing::Test {
protected:
    std::unique_ptr<Platform> platform_with_downloads(const std::string& downloads) {
        return make_linux_platform(nullptr, UserFolders{downloads, home_ / ".cache"});
    }

    TempFolder home_;
};

TEST_F(Saving, WritesIntoDownloadsAndTheSecondPictureWins) {
    std::filesystem::create_directory(home_.path() / "Downloads");
    auto platform = platform_with_downloads(home_ / "Downloads");

    auto first = run_command(*platform, "save_wallpaper", kPicture, "kavio-desktop-4k.png");
    ASSERT_TRUE(first.resolved) << first.text;
    EXPECT_EQ(first.text, home_ / "Downloads/kavio-desktop-4k.png");
    EXPECT_EQ(read_file(first.text), kPicture);

    auto second = run_command(*platform, "save_wallpaper", kOtherPicture, "kavio-desktop-4k.png");
    ASSERT_TRUE(second.resolved) << second.text;
    EXPECT_EQ(second.text, first.text);
    EXPECT_EQ(read_file(second.text), kOtherPicture);
    EXPECT_EQ(names_in(home_.path() / "Downloads"), Names{"kavio-desktop-4k.png"});  // no temporary left
}

TEST_F(Saving, OnlyARegularFileIsReplacedAndALinkStaysALink) {
    namespace fs = std::filesystem;
    fs::create_directories(home_.path() / "Downloads");
    fs::create_directories(home_.path() / "elsewhere");
    test_support::write_file(home_.path() / "elsewhere/target.png", kPicture);
    fs::create_symlink(home_.path() / "elsewhere/target.png", home_.path() / "Downloads/link.png");
    fs::create_symlink(home_.path() / "elsewhere/missing.png", home_.path() / "Downloads/dangling.png");
    ASSERT_EQ(::mkfifo((home_ / "Downloads/fifo.png").c_str(), 0600), 0);
    auto platform = platform_with_downloads(home_ / "Downloads");

    auto through_link = run_command(*platform, "save_wallpaper", kOtherPicture, "link.png");
    ASSERT_TRUE(through_link.resolved) << through_link.text;
    EXPECT_TRUE(fs::is_symlink(home_.path() / "Downloads/link.png"));
    EXPECT_EQ(read_file(home_.path() / "elsewhere/target.png"), kOtherPicture);
    EXPECT_EQ(names_in(home_.path() / "elsewhere"), Names{"target.png"});  // written beside it, no temporary left

    const struct {
        const char* name;
        std::string text;
    } refused[] = {
        {"fifo.png", (home_ / "Downloads/fifo.png") + " é um pipe nomeado (FIFO), não um arquivo comum"},
        {"dangling.png", (home_ / "Downloads/dangling.png") + " é um link para " + (home_ / "elsewhere/missing.png") +
                             ", que não existe"},
    };
    for (const auto& r : refused) {
        auto saved = run_command(*platform, "save_wallpaper", kPicture, r.name);
        EXPECT_FALSE(saved.resolved) << r.name;
        EXPECT_EQ(saved.text, r.text);
    }
    EXPECT_EQ(names_in(home_.path() / "Downloads"), (Names{"dangling.png", "fifo.png", "link.png"}));
    EXPECT_EQ(names_in(home_.path() / "elsewhere"), Names{"target.png"});
}

TEST_F(Saving, EmptyBytesMakeAnEmptyFile) {
    auto platform = platform_with_downloads(home_.path());
    auto saved = run_command(*platform, "save_wallpaper", {}, "kavio-iphone.png");
    ASSERT_TRUE(saved.resolved) << saved.text;
    EXPECT_TRUE(std::filesystem::is_regular_file(saved.text));
    EXPECT_EQ(std::filesystem::file_size(saved.text), 0u);
}

TEST_F(Saving, DownloadsFolderWithATrailingSeparatorGetsNoSecondOne) {
    auto platform = platform_with_downloads(home_.path().string() + "/");
    auto saved = run_command(*platform, "save_wallpaper", kPicture, "a.png");
    EXPECT_EQ(saved.text, home_ / "a.png");
}

TEST_F(Saving, MissingDownloadsIsReportedAndNeverCreated) {
    for (const std::string& downloads : {home_ / "Downloads", std::string()}) {
        auto platform = platform_with_downloads(downloads);
        auto saved = run_command(*platform, "save_wallpaper", kPicture, "a.png");
        EXPECT_FALSE(saved.resolved);
        EXPECT_EQ(saved.text, "Could not find Downloads folder");
    }
    // A file where the folder should be is no folder either.
    test_support::write_file(home_.path() / "Downloads", kPicture);
    auto saved = run_command(*platform_with_downloads(home_ / "Downloads"), "save_wallpaper", kPicture, "a.png");
    EXPECT_EQ(saved.text, "Could not find Downloads folder");
    EXPECT_EQ(names_in(home_.path()), Names{"Downloads"});
    EXPECT_EQ(read_file(home_.path() / "Downloads"), kPicture);
}

TEST_F(Saving, BadFileNamesWriteNothing) {
    std::filesystem::create_directory(home_.path() / "Downloads");
    auto platform = platform_with_downloads(home_ / "Downloads");
    for (std::string_view name : {"", ".", "..", "../a.png", "a\\b.png", "/tmp/a.png", "C:a.png"}) {
        auto saved = run_command(*platform, "save_wallpaper", kPicture, name);
        EXPECT_FALSE(saved.resolved) << name;
        EXPECT_NE(saved.text.find("invalid file name"), std::string::npos) << saved.text;
    }
    EXPECT_EQ(names_in(home_.path()), Names{"Downloads"});
    EXPECT_TRUE(names_in(home_.path() / "Downloads").empty());
}

TEST_F(Saving, AFileNamedKavioInTheWayStopsSetWallpaperWithTheOsError) {
    std::filesystem::create_directories(home_.path() / ".cache");
    test_support::write_file(home_.path() / ".cache/kavio", kPicture);
    auto platform = platform_with_downloads(home_.path());

    auto set = run_command(*platform, "set_wallpaper", kOtherPicture, "kavio-x.png");
    EXPECT_FALSE(set.resolved);
    EXPECT_EQ(set.text, (home_ / ".cache/kavio") + " é um arquivo, não uma pasta: " + errno_text(EEXIST));
    EXPECT_TRUE(set.text.ends_with(" (os error 17)")) << set.text;
    EXPECT_EQ(names_in(home_.path() / ".cache"), Names{"kavio"});
    EXPECT_EQ(read_file(home_.path() / ".cache/kavio"), kPicture);
}

TEST_F(Saving, CreatesMissingFoldersAndAcceptsExistingOnes) {
    const std::string deep = home_ / "a/b/c";
    ASSERT_TRUE(create_folders(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(create_folders(deep));
    EXPECT_TRUE(create_folders(deep + "/"));

    test_support::write_file(home_.path() / "file", kPicture);
    const auto under_file = create_folders(home_ / "file/sub");
    ASSERT_FALSE(under_file);
    EXPECT_EQ(under_file.error(), (home_ / "file") + " é um arquivo, não uma pasta: " + errno_text(ENOTDIR));
}

TEST_F(Saving, ALinkWhereAFolderShouldBeIsToldAsALink) {
    namespace fs = std::filesystem;
    test_support::write_file(home_.path() / "file", kPicture);
    fs::create_directory(home_.path() / "folder");
    fs::create_symlink(home_.path() / "missing", home_.path() / "dangling");
    fs::create_symlink(home_.path() / "file", home_.path() / "to-file");
    fs::create_symlink(home_.path() / "folder", home_.path() / "to-folder");
    const std::string nowhere = (home_ / "dangling") + " é um link simbólico que não leva a nada: ";
    const std::string to_file = (home_ / "to-file") + " é um link simbólico para um arquivo, não uma pasta: ";

    const struct {
        const char* folder;
        std::string text;
    } refused[] = {
        {"dangling", nowhere + errno_text(EEXIST)},
        {"dangling/kavio-x", nowhere + errno_text(EEXIST)},
        {"to-file", to_file + errno_text(EEXIST)},
        {"to-file/kavio-x", to_file + errno_text(ENOTDIR)},
    };
    for (const auto& r : refused) {
        const auto made = create_folders(home_ / r.folder);
        ASSERT_FALSE(made) << r.folder;
        EXPECT_EQ(made.error(), r.text);
    }
    EXPECT_TRUE(create_folders(home_ / "to-folder/kavio-x"));
    EXPECT_TRUE(fs::is_directory(home_.path() / "folder/kavio-x"));
    EXPECT_FALSE(fs::exists(home_.path() / "missing"));
}

// Every byte as it is; a file that is not there is told apart from one that
// cannot be read, and each error names the file.
TEST(ReadTextFile, GivesEveryByteAndTellsAMissingFileFromAnUnreadableOne) {
    TempFolder folder;
    const std::string file = (folder.path() / "kscreenlockerrc").string();
    ASSERT_TRUE(write_file_atomically(file, kPicture));
    const auto read = read_text_file(file);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(Bytes(read->begin(), read->end()), kPicture);

    const std::string missing = (folder.path() / "missing").string();
    const auto absent = read_text_file(missing);
    ASSERT_FALSE(absent);
    EXPECT_EQ(absent.error_kind(), ErrorKind::unavailable);
    EXPECT_NE(absent.error().find(missing), std::string::npos) << absent.error();

    const auto a_folder = read_text_file(folder.path().string());
    ASSERT_FALSE(a_folder);
    EXPECT_EQ(a_folder.error_kind(), ErrorKind::failed);
    EXPECT_NE(a_folder.error().find(folder.path().string()), std::string::npos) << a_folder.error();
}

TEST(WriteFileAtomically, AFullDiskLeavesTheEarlierFileWhole) {
    TinyFileSystem disk("size=64k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs CAP_SYS_ADMIN)";
    const std::string target = (disk.path() / "kavio-x.png").string();
    ASSERT_TRUE(write_file_atomically(target, kPicture));

    const Bytes too_big(std::size_t{256} * 1024, 7);
    const auto written = write_file_atomically(target, too_big);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), errno_text(ENOSPC));
    EXPECT_EQ(read_file(target), kPicture);
    EXPECT_EQ(names_in(disk.path()), Names{"kavio-x.png"});
}

TEST(WriteFileAtomically, AReadOnlyFolderIsReportedAndTheEarlierFileStays) {
    TempFolder fallback;
    std::unique_ptr<TinyFileSystem> disk;
    std::filesystem::path folder;
    if (::geteuid() == 0) {
        // Permission bits do not stop root; a read-only mount does.
        disk = std::make_unique<TinyFileSystem>("size=64k");
        if (!disk->mounted()) GTEST_SKIP() << "running as root without a mountable tmpfs: no read-only folder";
        folder = disk->path();
    } else {
        folder = fallback.path();
    }
    const std::string target = (folder / "kavio-x.png").string();
    ASSERT_TRUE(write_file_atomically(target, kPicture));
    if (disk) {
        ASSERT_TRUE(disk->make_read_only());
    } else {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }

    const auto written = write_file_atomically(target, kOtherPicture);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), errno_text(disk ? EROFS : EACCES));
    EXPECT_TRUE(std::regex_match(written.error(), std::regex(".+ \\(os error [0-9]+\\)")));
    EXPECT_EQ(read_file(target), kPicture);
    EXPECT_EQ(names_in(folder), Names{"kavio-x.png"});
}

}  // namespace
}  // namespace kavio
