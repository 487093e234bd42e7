// The options the shell gives the runtime, read as the runtime reads them:
// through COM, from the interfaces it asks for.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/shell/environment_options.hpp"
#include "platform/windows/win32_handles.hpp"

namespace {

using kavio::ComPtr;
using kavio::CoTaskText;

std::wstring taken(wchar_t* text) { return CoTaskText(text).get(); }

TEST(EnvironmentOptions, RegisterKavioAsASecureSchemeWithAnAuthorityForTheAppsOrigin) {
    const ComPtr<ICoreWebView2EnvironmentOptions> options = kavio::make_environment_options();
    const auto with_schemes = options.query<ICoreWebView2EnvironmentOptions4>(IID_ICoreWebView2EnvironmentOptions4);
    ASSERT_TRUE(with_schemes);

    UINT32 count = 0;
    ICoreWebView2CustomSchemeRegistration** registrations = nullptr;
    ASSERT_EQ(with_schemes->GetCustomSchemeRegistrations(&count, &registrations), S_OK);
    ASSERT_EQ(count, 1u);
    const ComPtr<ICoreWebView2CustomSchemeRegistration> scheme(registrations[0]);
    CoTaskMemFree(registrations);

    wchar_t* name = nullptr;
    ASSERT_EQ(scheme->get_SchemeName(&name), S_OK);
    EXPECT_EQ(taken(name), L"kavio");
    BOOL secure = FALSE, authority = FALSE;
    EXPECT_EQ(scheme->get_TreatAsSecure(&secure), S_OK);
    EXPECT_TRUE(secure);
    EXPECT_EQ(scheme->get_HasAuthorityComponent(&authority), S_OK);
    EXPECT_TRUE(authority);

    UINT32 origin_count = 0;
    wchar_t** origins = nullptr;
    ASSERT_EQ(scheme->GetAllowedOrigins(&origin_count, &origins), S_OK);
    std::vector<std::wstring> allowed;
    for (UINT32 i = 0; i < origin_count; ++i) allowed.push_back(taken(origins[i]));
    CoTaskMemFree(origins);
    EXPECT_EQ(allowed, std::vector<std::wstring>{L"kavio://app"});
}

// The runtime must be at least as new as the header whose interfaces the shell calls.
TEST(EnvironmentOptions, AskForTheRuntimeTheSdksHeaderWasMadeFor) {
    const ComPtr<ICoreWebView2EnvironmentOptions> options = kavio::make_environment_options();
    wchar_t* version = nullptr;
    ASSERT_EQ(options->get_TargetCompatibleBrowserVersion(&version), S_OK);
    EXPECT_EQ(taken(version), KAVIO_WEBVIEW2_TARGET_VERSION);

    // Reached through the second interface, the object is still the same one.
    const auto with_schemes = options.query<ICoreWebView2EnvironmentOptions4>(IID_ICoreWebView2EnvironmentOptions4);
    const auto back = with_schemes.query<IUnknown>(IID_IUnknown);
    EXPECT_EQ(back.get(), options.query<IUnknown>(IID_IUnknown).get());
    EXPECT_FALSE(options.query<ICoreWebView2Environment>(IID_ICoreWebView2Environment));
}

}  // namespace
