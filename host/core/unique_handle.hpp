// The one owner of a handle that a C interface hands out and takes back with a
// release function: a GLib object or allocation, a Brotli decoder, a Win32
// HANDLE or HKEY. The handle is released on every path, once.
#pragma once

#include <type_traits>
#include <utility>

namespace kavio {

// The empty value of most handle types: the null pointer, or 0.
template <typename Handle>
struct NullHandle {
    static constexpr Handle value() noexcept { return Handle{}; }
};

// `release_handle` is called with the handle when the owner lets go of it: a function
// (g_object_unref, CloseHandle) or a captureless lambda. `Empty` names the
// value that holds nothing, through a static `value()`: NullHandle by
// default; a type of its own where the interface uses another value, e.g.
//   struct InvalidHandleValue { static HANDLE value() noexcept { return INVALID_HANDLE_VALUE; } };
//   using FileHandle = UniqueHandle<HANDLE, CloseHandle, InvalidHandleValue>;
// An empty handle is never released.
template <typename Handle, auto release_handle, typename Empty = NullHandle<Handle>>
class UniqueHandle {
public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Empty::value(); }

    // The fields of a handle that points to a struct (GError's message).
    Handle operator->() const noexcept requires std::is_class_v<std::remove_pointer_t<Handle>> { return handle_; }

    // Releases what is held and holds `handle` instead.
    void reset(Handle handle = Empty::value()) noexcept {
        const Handle old = std::exchange(handle_, handle);
        if (old != Empty::value()) release_handle(old);
    }

    // Gives the handle up unreleased, to an owner outside.
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, Empty::value()); }

    // Where a call that hands out a handle through a pointer (GError**,
    // PHKEY) stores it; whatever was held is released first.
    Handle* put() noexcept {
        reset();
        return &handle_;
    }

private:
    Handle handle_ = Empty::value();
};

}  // namespace kavio
