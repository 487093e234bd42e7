// Wine's windows without a display, for tests that make or read windows.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Wine without a display has no window driver, and a message box returns at
// once. Its null driver keeps (invisible) windows and modal loops, so the
// tests can make windows, read them and press their buttons. Set for one
// test at a time (each runs in a process of its own), before its first window.
class NullWindowDriver {
public:
    NullWindowDriver() {
        wchar_t value[64];
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER, kKey, kName, RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS) {
            previous_ = value;
        }
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kName, REG_SZ, L"null", sizeof L"null");
    }
    ~NullWindowDriver() {
        if (previous_) {
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kName, REG_SZ, previous_->c_str(),
                            static_cast<DWORD>((previous_->size() + 1) * sizeof(wchar_t)));
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kName);
        }
    }

private:
    static constexpr const wchar_t* kKey = L"Software\\Wine\\Drivers";
    static constexpr const wchar_t* kName = L"Graphics";
    std::optional<std::wstring> previous_;
};
