// Reads the resources back from the built kavio.exe, as Windows would find them.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/tests/program_path.hpp"

namespace {

// kavio.exe mapped for its resources only: none of its code runs.
class ProgramResources : public testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryExW(program_path().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "error " << GetLastError();
    }
    void TearDown() override {
        if (module_) FreeLibrary(module_);
    }

    std::vector<std::uint8_t> resource(const wchar_t* name, const wchar_t* type) const {
        const HRSRC found = FindResourceW(module_, name, type);
        if (!found) return {};
        const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module_, found)));
        return std::vector<std::uint8_t>(data, data + SizeofResource(module_, found));
    }

    HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bit_count;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

std::uint32_t big_endian_32(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// Side and bits per pixel of one icon image: a bitmap (colour and mask
// halves, so twice as high as wide) or a PNG image in 8-bit RGBA.
struct ImageFormat {
    int side = 0;
    int bits = 0;
};

ImageFormat image_format(const std::vector<std::uint8_t>& image) {
    static const std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (image.size() >= 33 && std::memcmp(image.data(), png_signature, 8) == 0) {
        const std::uint8_t depth = image[24], colour_type = image[25];
        const bool rgba8 = depth == 8 && colour_type == 6;
        const auto side = static_cast<int>(big_endian_32(&image[16]));
        if (big_endian_32(&image[20]) != big_endian_32(&image[16])) return {};
        return {side, rgba8 ? 32 : 0};
    }
    BITMAPINFOHEADER header{};
    if (image.size() < sizeof header) return {};
    std::memcpy(&header, image.data(), sizeof header);
    if (header.biHeight != 2 * header.biWidth) return {};
    return {static_cast<int>(header.biWidth), header.biBitCount};
}

TEST_F(ProgramResources, IconGroupHoldsSixSizesAt32BitsPerPixel) {
    const auto group = resource(MAKEINTRESOURCEW(32512), RT_GROUP_ICON);
    ASSERT_GE(group.size(), sizeof(IconGroupHeader));
    IconGroupHeader header;
    std::memcpy(&header, group.data(), sizeof header);
    EXPECT_EQ(header.type, 1);
    ASSERT_EQ(header.count, 6);
    ASSERT_EQ(group.size(), sizeof header + header.count * sizeof(IconGroupEntry));

    std::vector<int> sides;
    for (int i = 0; i < header.count; ++i) {
        IconGroupEntry entry;
        std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
        const int side = entry.width == 0 ? 256 : entry.width;
        SCOPED_TRACE(side);
        sides.push_back(side);
        EXPECT_EQ(entry.height, entry.width);
        EXPECT_EQ(entry.bit_count, 32);

        const auto image = resource(MAKEINTRESOURCEW(entry.id), RT_ICON);
        ASSERT_EQ(image.size(), entry.bytes);
        const ImageFormat format = image_format(image);
        EXPECT_EQ(format.side, side);
        EXPECT_EQ(format.bits, 32);

        // The system itself makes an icon of that size from the image.
        const HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(image.data()), DWORD(image.size()), TRUE,
                                                    0x00030000, side, side, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, side);
        EXPECT_EQ(colour.bmHeight, side);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    EXPECT_EQ(sides, (std::vector<int>{16, 24, 32, 48, 64, 256}));
}

TEST_F(ProgramResources, ManifestNamesTheProgramsVersionAndAsksForCommonControlsVersion6) {
    const auto manifest = resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
    const std::string text(manifest.begin(), manifest.end());
    const auto identity_of = [&text](std::string_view name) {
        const auto at = text.find("name=\"" + std::string(name) + "\"");
        if (at == std::string::npos) return std::string();
        const auto start = text.rfind("<assemblyIdentity", at);
        return text.substr(start, text.find("/>", at) - start);
    };
    EXPECT_NE(identity_of("kavio").find("version=\"0.1.0.0\""), std::string::npos) << text;
    EXPECT_NE(identity_of("Microsoft.Windows.Common-Controls").find("version=\"6.0.0.0\""), std::string::npos) << text;
}

TEST(ProgramVersion, FixedPartAndStrings) {
    const std::wstring path = program_path();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<std::uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00000001u);  // 0.1
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);  // .0.0
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000000u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    // The strings are found through the translation the block declares.
    WORD* translation = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    ASSERT_GE(length, 4u);
    wchar_t table[32];
    swprintf(table, 32, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);

    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } strings[] = {
        {L"ProductName", L"KAVIO"}, {L"FileDescription", L"KAVIO"}, {L"CompanyName", L"kavio"},
        {L"FileVersion", L"0.1.0"}, {L"ProductVersion", L"0.1.0"},
    };
    for (const auto& s : strings) {
        wchar_t* value = nullptr;
        ASSERT_TRUE(VerQueryValueW(block.data(), (std::wstring(table) + s.name).c_str(),
                                   reinterpret_cast<void**>(&value), &length))
            << testing::PrintToString(std::wstring(s.name));
        EXPECT_EQ(std::wstring(value), s.value);
    }
}

// kavio.exe stays windowed (no console opens from the desktop or the Task
// Scheduler); kavio.com, its twin for command prompts, is a console program,
// which cmd and PowerShell wait for. Read from each file's PE header.
TEST(Programs, TheExeIsWindowedAndTheComIsAConsoleProgram) {
    const struct {
        const wchar_t* name;
        WORD subsystem;
    } cases[] = {{L"kavio.exe", IMAGE_SUBSYSTEM_WINDOWS_GUI}, {L"kavio.com", IMAGE_SUBSYSTEM_WINDOWS_CUI}};
    for (const auto& c : cases) {
        std::ifstream in(std::filesystem::path(program_path(c.name)), std::ios::binary);
        const std::vector<char> image((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GT(image.size(), sizeof(IMAGE_DOS_HEADER));
        IMAGE_DOS_HEADER dos{};
        std::memcpy(&dos, image.data(), sizeof dos);
        ASSERT_LE(static_cast<std::size_t>(dos.e_lfanew) + sizeof(IMAGE_NT_HEADERS64), image.size());
        IMAGE_NT_HEADERS64 headers{};
        std::memcpy(&headers, image.data() + dos.e_lfanew, sizeof headers);
        EXPECT_EQ(headers.OptionalHeader.Subsystem, c.subsystem);
    }
}

}  // namespace
