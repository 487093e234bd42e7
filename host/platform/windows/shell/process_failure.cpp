#include "platform/windows/shell/process_failure.hpp"

#include <optional>
#include <utility>

#include "platform/windows/shell/com_object.hpp"
#include "platform/windows/shell/hresult_text.hpp"

namespace kavio {
namespace {

std::optional<ProcessFailure> failure_of(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
    switch (kind) {
        case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED: return ProcessFailure::page_exited;
        case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE: return ProcessFailure::page_unresponsive;
        case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED: return ProcessFailure::browser_exited;
        default: return std::nullopt;
    }
}

}  // namespace

Status watch_process_failures(ICoreWebView2* view, std::function<void(ProcessFailure)> failed) {
    auto handler = make_handler<ICoreWebView2ProcessFailedEventHandler, IID_ICoreWebView2ProcessFailedEventHandler>(
        [failed = std::move(failed)](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* event) {
            COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
            if (HRESULT result = event->get_ProcessFailedKind(&kind); FAILED(result)) return result;
            if (const std::optional<ProcessFailure> failure = failure_of(kind)) failed(*failure);
            return S_OK;
        });
    EventRegistrationToken token{};
    if (HRESULT result = view->add_ProcessFailed(handler.get(), &token); FAILED(result)) {
        return Error{"cannot watch the runtime's processes: " + hresult_text(result)};
    }
    return ok();
}

}  // namespace kavio
