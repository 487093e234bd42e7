// Owning references to COM objects and to texts the COM task allocator gave us.
#pragma once

#include <objbase.h>

#include <string_view>
#include <utility>

namespace kavio {

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over one reference the caller already holds.
    explicit ComPtr(T* owned) : pointer_(owned) {}
    ComPtr(const ComPtr& other) : pointer_(other.pointer_) {
        if (pointer_) pointer_->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComPtr() {
        if (pointer_) pointer_->Release();
    }

    // A new reference to an object someone else owns (an event's arguments).
    static ComPtr retain(T* borrowed) {
        if (borrowed) borrowed->AddRef();
        return ComPtr(borrowed);
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For out-parameters: drops what is held and lets the callee fill it.
    T** put() {
        *this = ComPtr();
        return &pointer_;
    }

    // Another interface of the same object, or an empty pointer.
    template <typename U>
    ComPtr<U> query(const IID& iid) const {
        ComPtr<U> other;
        if (pointer_) pointer_->QueryInterface(iid, reinterpret_cast<void**>(other.put()));
        return other;
    }

private:
    T* pointer_ = nullptr;
};

// A copy of `text` in task memory, for a COM getter to hand out; null when out of memory.
inline wchar_t* co_task_copy(std::wstring_view text) {
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (!copy) return nullptr;
    text.copy(copy, text.size());
    copy[text.size()] = L'\0';
    return copy;
}

// What a COM getter returns for a text it hands out in task memory.
inline HRESULT text_out(std::wstring_view text, LPWSTR* out) {
    if (!out) return E_POINTER;
    *out = co_task_copy(text);
    return *out ? S_OK : E_OUTOFMEMORY;
}

// What a COM getter returns for a flag.
inline HRESULT flag_out(bool value, BOOL* out) {
    if (!out) return E_POINTER;
    *out = value ? TRUE : FALSE;
    return S_OK;
}

}  // namespace kavio
