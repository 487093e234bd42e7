// Our own COM objects: a reference-counted base and the handler objects the
// web view calls back, built from plain functions.
#pragma once

#include <objbase.h>

#include <atomic>
#include <utility>

#include "platform/windows/shell/com_ptr.hpp"

namespace kavio {

// One interface an object answers to, with its identifier from the header
// and those of the interfaces it extends, which share its vtable.
template <typename Interface, const IID& Iid, const IID&... Extended>
struct Implements {
    using type = Interface;
    static bool answers(REFIID iid) { return IsEqualIID(iid, Iid) || (IsEqualIID(iid, Extended) || ...); }
};

// Counts references and answers QueryInterface for every listed interface
// (and IUnknown, through the first). Objects start with one reference.
template <typename First, typename... Rest>
class ComObject : public First::type, public Rest::type... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (IsEqualIID(iid, IID_IUnknown)) *object = static_cast<typename First::type*>(this);
        find<First, Rest...>(iid, object);
        if (!*object) return E_NOINTERFACE;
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
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    template <typename... Parts>
    void find(REFIID iid, void** object) {
        ((*object == nullptr && Parts::answers(iid) ? void(*object = static_cast<typename Parts::type*>(this))
                                                    : void()),
         ...);
    }

    std::atomic<ULONG> references_{1};
};

template <typename Interface, const IID& Iid, typename Function, typename Invoke = decltype(&Interface::Invoke)>
class Handler;

// A completion or event handler whose Invoke calls `function`. Nothing thrown
// crosses back into the web view: a throwing function fails the call.
template <typename Interface, const IID& Iid, typename Function, typename Owner, typename... Args>
class Handler<Interface, Iid, Function, HRESULT (STDMETHODCALLTYPE Owner::*)(Args...)> final
    : public ComObject<Implements<Interface, Iid>> {
public:
    explicit Handler(Function function) : function_(std::move(function)) {}

    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override {
        try {
            return function_(args...);
        } catch (...) {
            return E_FAIL;
        }
    }

private:
    Function function_;
};

template <typename Interface, const IID& Iid, typename Function>
ComPtr<Interface> make_handler(Function function) {
    return ComPtr<Interface>(new Handler<Interface, Iid, Function>(std::move(function)));
}

}  // namespace kavio
