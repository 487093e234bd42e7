#include "platform/windows/shell/view_recovery.hpp"

#include <string>

#include "core/app_origin.hpp"
#include "core/navigation_policy.hpp"
#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/hresult_text.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_handles.hpp"

namespace kavio {

ViewRecovery::ViewRecovery(std::string_view start)
    : address_(to_utf16(std::string(kAppOrigin) + "/" + std::string(start))) {}

std::optional<Recovery> ViewRecovery::answer(ProcessFailure failure, std::uint64_t now) {
    if (asking_) return std::nullopt;
    if (last_recovery_ && now - *last_recovery_ < kQuickRelapseMilliseconds) {
        asking_ = true;
        return Recovery::ask;
    }
    last_recovery_ = now;
    return failure == ProcessFailure::browser_exited ? Recovery::recreate : Recovery::reload;
}

Recovery ViewRecovery::retry(std::uint64_t now) {
    asking_ = false;
    last_recovery_ = now;
    return Recovery::recreate;
}

Status ViewRecovery::follow(ICoreWebView2* view) {
    auto handler = make_handler<ICoreWebView2SourceChangedEventHandler, IID_ICoreWebView2SourceChangedEventHandler>(
        [this](ICoreWebView2* sender, ICoreWebView2SourceChangedEventArgs*) {
            wchar_t* raw_source = nullptr;
            if (HRESULT result = sender->get_Source(&raw_source); FAILED(result)) return result;
            const CoTaskText source(raw_source);
            // The runtime's own error page, shown after a failure, is no page to come back to.
            if (source && is_app_address(to_wtf8(source.get()), kAppOrigin)) address_ = source.get();
            return S_OK;
        });
    EventRegistrationToken token{};
    if (HRESULT result = view->add_SourceChanged(handler.get(), &token); FAILED(result)) {
        return Error{"cannot follow the page's address: " + hresult_text(result)};
    }
    return ok();
}

}  // namespace kavio
