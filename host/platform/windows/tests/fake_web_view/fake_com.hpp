// The fake runtime's COM objects: reference counting, QueryInterface and
// the events the shell subscribes to.
#pragma once

#include <windows.h>

#include <WebView2.h>

#include <atomic>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/windows/shell/com_ptr.hpp"
#include "platform/windows/tests/fake_web_view/fake_record.hpp"

namespace fake {

using kavio::ComPtr;

// An object of one interface that also answers to each of `Iids` (the
// interface's own identifier and those of the interfaces it extends).
// Objects start with one reference.
template <typename Interface, const IID&... Iids>
class Object : public Interface {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !(IsEqualIID(iid, Iids) || ...)) return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    Object() = default;
    virtual ~Object() = default;

private:
    std::atomic<ULONG> references_{1};
};

// A method of the header's interface that the shell does not call.
#define FAKE_NOT_USED(method, parameters) \
    HRESULT STDMETHODCALLTYPE method parameters override { return E_NOTIMPL; }

// A new object of ours, held.
template <typename T, typename... Args>
ComPtr<T> make(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

using kavio::flag_out;
using kavio::text_out;

// The handlers of one event, raised in the order they were added.
template <typename Handler>
class Event {
public:
    HRESULT add(Handler* handler, EventRegistrationToken* token) {
        if (!handler || !token) return E_POINTER;
        token->value = ++last_token_;
        handlers_.emplace_back(token->value, ComPtr<Handler>::retain(handler));
        return S_OK;
    }

    template <typename... Args>
    void raise(Args... args) {
        // A handler may add handlers while it runs.
        const auto current = handlers_;
        for (const auto& entry : current) {
            if (const HRESULT result = entry.second->Invoke(args...); FAILED(result)) {
                record({"handler-failed", hresult_text(result)});
            }
        }
    }

private:
    INT64 last_token_ = 0;
    std::vector<std::pair<INT64, ComPtr<Handler>>> handlers_;
};

}  // namespace fake
