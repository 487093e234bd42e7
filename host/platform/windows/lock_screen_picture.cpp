#include "platform/windows/lock_screen_picture.hpp"

#include <roapi.h>

#include "platform/windows/com_call_error.hpp"

namespace kavio {
namespace {

using Clock = std::chrono::steady_clock;

// A Windows Runtime string for the length of a call.
class RuntimeText {
public:
    explicit RuntimeText(const std::wstring& text)
        : result_(WindowsCreateString(text.c_str(), static_cast<UINT32>(text.size()), &text_)) {}
    ~RuntimeText() {
        if (text_) WindowsDeleteString(text_);
    }
    RuntimeText(const RuntimeText&) = delete;
    RuntimeText& operator=(const RuntimeText&) = delete;
    HSTRING get() const { return text_; }
    HRESULT result() const { return result_; }

private:
    HSTRING text_ = nullptr;
    HRESULT result_;
};

template <typename Interface>
Result<WinRtObject<Interface>> factory(const wchar_t* runtime_class, const GUID& id) {
    const RuntimeText name(runtime_class);
    if (FAILED(name.result())) return com_call_error("WindowsCreateString", name.result());
    WinRtObject<Interface> object;
    const HRESULT got = RoGetActivationFactory(name.get(), id, reinterpret_cast<void**>(object.put()));
    if (FAILED(got)) return com_call_error("RoGetActivationFactory", got);
    return object;
}

// Waits until the operation has ended, dispatching the thread's messages,
// and says how it ended.
Status wait_for(IInspectable& operation, const char* call, Clock::time_point deadline) {
    WinRtObject<IAsyncInfo> info;
    if (const HRESULT asked = operation.QueryInterface(kIAsyncInfo, reinterpret_cast<void**>(info.put()));
        FAILED(asked)) {
        return com_call_error(call, asked);
    }
    for (;;) {
        AsyncStatus status = AsyncStatus::Started;
        if (const HRESULT asked = info.get()->get_Status(&status); FAILED(asked)) return com_call_error(call, asked);
        if (status == AsyncStatus::Completed) return ok();
        if (status != AsyncStatus::Started) {
            // A cancelled operation may give no error of its own, S_OK, which
            // would read as a success.
            HRESULT why = E_ABORT;
            if (FAILED(info.get()->get_ErrorCode(&why)) || SUCCEEDED(why)) why = E_ABORT;
            return com_call_error(call, why);
        }
        if (Clock::now() >= deadline) {
            return Error{
                std::string("o Windows não terminou ") + call + " a tempo, mas ainda pode aplicar a mudança pedida",
                ErrorKind::unconfirmed};
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace

Result<LockScreenFactories> lock_screen_factories() {
    auto files = factory<IStorageFileStaticsAbi>(L"Windows.Storage.StorageFile", kIStorageFileStatics);
    auto lock_screen = factory<ILockScreenStaticsAbi>(L"Windows.System.UserProfile.LockScreen", kILockScreenStatics);
    if (!files || !lock_screen) {
        return Error{
            "o Windows não oferece a programas de desktop a imagem da tela de bloqueio "
            "(Windows.System.UserProfile.LockScreen): " +
            (files ? lock_screen.error() : files.error())};
    }
    return LockScreenFactories{std::move(*files), std::move(*lock_screen)};
}

Status set_lock_screen_picture(const LockScreenFactories& factories, const std::wstring& path,
                               std::chrono::milliseconds bound) {
    const Clock::time_point deadline = Clock::now() + bound;
    const RuntimeText name(path);
    if (FAILED(name.result())) return com_call_error("WindowsCreateString", name.result());
    WinRtObject<IStorageFileOperationAbi> opening;
    if (const HRESULT asked = factories.files.get()->GetFileFromPathAsync(name.get(), opening.put()); FAILED(asked)) {
        return com_call_error("GetFileFromPathAsync", asked);
    }
    if (auto opened = wait_for(*opening.get(), "GetFileFromPathAsync", deadline); !opened) return opened;
    WinRtObject<IInspectable> file;
    if (const HRESULT got = opening.get()->GetResults(file.put()); FAILED(got)) {
        return com_call_error("GetFileFromPathAsync", got);
    }
    WinRtObject<IAsyncActionAbi> setting;
    if (const HRESULT asked = factories.lock_screen.get()->SetImageFileAsync(file.get(), setting.put());
        FAILED(asked)) {
        return com_call_error("SetImageFileAsync", asked);
    }
    if (auto set = wait_for(*setting.get(), "SetImageFileAsync", deadline); !set) return set;
    if (const HRESULT got = setting.get()->GetResults(); FAILED(got)) return com_call_error("SetImageFileAsync", got);
    return ok();
}

}  // namespace kavio
