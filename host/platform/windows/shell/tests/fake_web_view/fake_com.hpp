// The fake runtime's COM objects, on the shell's own base, and the events
// the shell subscribes to.
#pragma once

#include <windows.h>

#include <WebView2.h>

#include <string_view>
#include <utility>
#include <vector>

#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/com_ptr.hpp"
#include "platform/windows/shell/tests/fake_web_view/fake_record.hpp"

namespace fake {

using kavio::ComPtr;

// An object of one interface (one vtable) that also answers to the
// interfaces it extends. Objects start with one reference.
template <typename Interface, const IID& Iid, const IID&... Extended>
using Object = kavio::ComObject<kavio::Implements<Interface, Iid, Extended...>>;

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
