#include "platform/windows/shell/user_data_folder.hpp"

#include <shlobj.h>

#include "core/app_identity.hpp"
#include "platform/windows/shell/com_ptr.hpp"
#include "platform/windows/shell/hresult_text.hpp"
#include "platform/windows/wide_text.hpp"
#include "platform/windows/win32_handles.hpp"

namespace kavio {

Result<std::wstring> web_view_user_data_folder(Profile profile) {
    wchar_t* raw_folder = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &raw_folder);
    const CoTaskText folder(raw_folder);
    if (FAILED(result) || !folder) {
        return Error{"cannot find the local application data folder: " + hresult_text(result)};
    }
    std::wstring profile_folder = std::wstring(folder.get()) + L"\\" + to_utf16(kAppId);
    if (profile == Profile::command_line) profile_folder += L"\\command-line";
    return profile_folder;
}

}  // namespace kavio
