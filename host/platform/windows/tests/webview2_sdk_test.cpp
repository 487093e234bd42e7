// The restored web-view SDK works with mingw-w64: its header compiles, its
// IID constants link without __uuidof, and the loader DLL copied beside the
// program loads and has the entry points the shell calls, with the header's
// signatures.
#include <windows.h>

#include <WebView2.h>
#include <gtest/gtest.h>

#include "platform/windows/win32_handles.hpp"

namespace {

using kavio::Library;

template <typename Function>
Function* entry_point(HMODULE library, const char* name) {
    // Through a plain function pointer: GetProcAddress's type fits no real entry point.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

TEST(WebView2Sdk, InterfaceIdsComeFromTheHeader) {
    const IID web_view = IID_ICoreWebView2;
    EXPECT_EQ(web_view.Data1, 0x76eceacbu);
    EXPECT_FALSE(IsEqualIID(IID_ICoreWebView2, IID_ICoreWebView2Controller));
}

TEST(WebView2Sdk, LoaderBesideTheProgramHasTheShellsEntryPoints) {
    const Library loader(LoadLibraryW(L"WebView2Loader.dll"));
    ASSERT_TRUE(loader) << "error " << GetLastError();
    EXPECT_NE(entry_point<decltype(CreateCoreWebView2EnvironmentWithOptions)>(
                  loader.get(), "CreateCoreWebView2EnvironmentWithOptions"),
              nullptr);
    EXPECT_NE(entry_point<decltype(GetAvailableCoreWebView2BrowserVersionString)>(
                  loader.get(), "GetAvailableCoreWebView2BrowserVersionString"),
              nullptr);
}

// Wine has no web-view runtime: the loader must say so rather than fail another way,
// since the shell tells the user from this answer.
TEST(WebView2Sdk, LoaderReportsTheMissingRuntime) {
    const Library loader(LoadLibraryW(L"WebView2Loader.dll"));
    ASSERT_TRUE(loader);
    const auto available_version = entry_point<decltype(GetAvailableCoreWebView2BrowserVersionString)>(
        loader.get(), "GetAvailableCoreWebView2BrowserVersionString");
    ASSERT_NE(available_version, nullptr);
    LPWSTR version = nullptr;
    EXPECT_EQ(available_version(nullptr, &version), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(version, nullptr);
}

}  // namespace
