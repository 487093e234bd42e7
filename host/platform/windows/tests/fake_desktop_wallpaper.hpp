// A fake of the shell's IDesktopWallpaper for the tests: the monitors it is
// made with, reported as Windows reports them, and every call that changes
// the wallpaper recorded in order.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/windows/shell/com_ptr.hpp"

namespace kavio::test_support {

struct FakeMonitor {
    std::wstring path;
    RECT area;
    bool attached;
};

class FakeDesktopWallpaper final : public IDesktopWallpaper {
public:
    explicit FakeDesktopWallpaper(std::vector<FakeMonitor> monitors) : monitors_(std::move(monitors)) {}

    std::vector<std::wstring> calls;
    HRESULT set_answer = S_OK;  // what SetWallpaper answers

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE SetWallpaper(LPCWSTR monitor, LPCWSTR wallpaper) override {
        calls.push_back(L"SetWallpaper " + std::wstring(monitor ? monitor : L"(every monitor)") + L" " + wallpaper);
        return set_answer;
    }
    HRESULT STDMETHODCALLTYPE GetMonitorDevicePathAt(UINT index, LPWSTR* path) override {
        if (index >= monitors_.size()) return E_INVALIDARG;
        return text_out(monitors_[index].path, path);
    }
    HRESULT STDMETHODCALLTYPE GetMonitorDevicePathCount(UINT* count) override {
        *count = static_cast<UINT>(monitors_.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMonitorRECT(LPCWSTR path, RECT* area) override {
        for (const FakeMonitor& monitor : monitors_) {
            if (monitor.path == path && monitor.attached) {
                *area = monitor.area;
                return S_OK;
            }
        }
        return S_FALSE;  // as Windows answers for a monitor not attached to the desktop
    }
    HRESULT STDMETHODCALLTYPE SetPosition(DESKTOP_WALLPAPER_POSITION position) override {
        calls.push_back(L"SetPosition " + std::to_wstring(position));
        return S_OK;
    }

    // Nothing else is asked for.
    HRESULT STDMETHODCALLTYPE GetWallpaper(LPCWSTR, LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBackgroundColor(COLORREF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPosition(DESKTOP_WALLPAPER_POSITION*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSlideshow(IShellItemArray*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSlideshow(IShellItemArray**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSlideshowOptions(DESKTOP_SLIDESHOW_OPTIONS, UINT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSlideshowOptions(DESKTOP_SLIDESHOW_OPTIONS*, UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AdvanceSlideshow(LPCWSTR, DESKTOP_SLIDESHOW_DIRECTION) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetStatus(DESKTOP_SLIDESHOW_STATE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Enable(WINBOOL) override { return E_NOTIMPL; }

private:
    std::vector<FakeMonitor> monitors_;
};

}  // namespace kavio::test_support
