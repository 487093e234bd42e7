// COM on this thread, as a single-threaded apartment, for as long as it is
// held: the web view's callbacks come through it, and the desktop wallpaper
// object lives in it. A thread that has COM already keeps it.
#pragma once

#include <objbase.h>

namespace kavio {

class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

}  // namespace kavio
