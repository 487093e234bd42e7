// The lock screen's picture against fakes of the Windows Runtime's storage
// file and lock screen factories, whose operations end when the test says:
// the file opened by its path, that file handed to SetImageFileAsync, each
// step waited for, and each way it can end.
#include "platform/windows/lock_screen_picture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/win32_error.hpp"

namespace kavio {
namespace {

// An operation that reports Started for `polls` questions, then `ends`.
class FakeOperation final : public IStorageFileOperationAbi, public IAsyncActionAbi, public IAsyncInfo {
public:
    FakeOperation(int polls, AsyncStatus ends, HRESULT error = S_OK) : polls_(polls), ends_(ends), error_(error) {}

    IInspectable* result = nullptr;  // what GetResults hands out for a file

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (IsEqualGUID(id, kIAsyncInfo)) {
            *object = static_cast<IAsyncInfo*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE put_Completed(IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Completed(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetResults(IInspectable** file) override {
        *file = result;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetResults() override { return S_OK; }

    HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) override {
        *id = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Status(AsyncStatus* status) override {
        *status = polls_-- > 0 ? AsyncStatus::Started : ends_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* code) override {
        *code = error_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Cancel() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }

private:
    int polls_;
    AsyncStatus ends_;
    HRESULT error_;
};

class FakeFile final : public IInspectable {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }
};

// Both factories, recording what they are asked.
class FakeFactories final : public IStorageFileStaticsAbi, public ILockScreenStaticsAbi {
public:
    FakeFactories(const FakeOperation& opening, const FakeOperation& setting) : opening_(opening), setting_(setting) {
        opening_.result = &file;
    }

    FakeFile file;
    std::vector<std::wstring> calls;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetFileFromPathAsync(HSTRING path, IStorageFileOperationAbi** operation) override {
        calls.push_back(L"GetFileFromPathAsync " + std::wstring(WindowsGetStringRawBuffer(path, nullptr)));
        *operation = &opening_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_OriginalImageFile(IInspectable**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetImageStream(IInspectable**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetImageFileAsync(IInspectable* given, IAsyncActionAbi** action) override {
        calls.push_back(given == &file ? L"SetImageFileAsync the file opened" : L"SetImageFileAsync another");
        *action = &setting_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetImageStreamAsync(IInspectable*, IAsyncActionAbi**) override { return E_NOTIMPL; }

    // The factories as the road holds them; the fakes are never released.
    LockScreenFactories held() {
        return {WinRtObject<IStorageFileStaticsAbi>(this), WinRtObject<ILockScreenStaticsAbi>(this)};
    }

private:
    FakeOperation opening_, setting_;
};

TEST(LockScreenPicture, TheFileOpenedByItsPathIsHandedToTheLockScreenEachStepWaitedFor) {
    const std::wstring path = L"C:\\users\\ana\\Temp\\kavio\\kavio-hills-fire.png";
    const std::vector<std::wstring> both = {L"GetFileFromPathAsync " + path, L"SetImageFileAsync the file opened"};
    const struct {
        const char* name;
        FakeOperation opening, setting;
        std::chrono::milliseconds bound;
        bool set;
        ErrorKind kind;
        std::vector<std::wstring> calls;
    } cases[] = {
        {"both end well after a while",
         {3, AsyncStatus::Completed},
         {5, AsyncStatus::Completed},
         std::chrono::seconds(5),
         true,
         ErrorKind::failed,
         both},
        {"the file cannot be opened",
         {1, AsyncStatus::Error, E_ACCESSDENIED},
         {0, AsyncStatus::Completed},
         std::chrono::seconds(5),
         false,
         ErrorKind::failed,
         {both[0]}},
        {"the opening is cancelled",
         {1, AsyncStatus::Canceled},
         {0, AsyncStatus::Completed},
         std::chrono::seconds(5),
         false,
         ErrorKind::failed,
         {both[0]}},
        {"the lock screen refuses it",
         {0, AsyncStatus::Completed},
         {2, AsyncStatus::Error, E_FAIL},
         std::chrono::seconds(5),
         false,
         ErrorKind::failed,
         both},
        {"the lock screen never ends",
         {0, AsyncStatus::Completed},
         {1'000'000, AsyncStatus::Completed},
         std::chrono::milliseconds(100),
         false,
         ErrorKind::unconfirmed,
         both},
    };
    for (const auto& c : cases) {
        FakeFactories fakes(c.opening, c.setting);
        const Status set = set_lock_screen_picture(fakes.held(), path, c.bound);
        EXPECT_EQ(bool(set), c.set) << c.name << ": " << (set ? "" : set.error());
        if (!set) {
            EXPECT_EQ(set.error_kind(), c.kind) << c.name;
            // An operation that ended without a code of its own is not told as a success.
            EXPECT_EQ(set.error().find(win32_error_text(ERROR_SUCCESS)), std::string::npos)
                << c.name << ": " << set.error();
        }
        EXPECT_EQ(fakes.calls, c.calls) << c.name;
    }
}

}  // namespace
}  // namespace kavio
