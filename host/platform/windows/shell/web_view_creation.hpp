// Starting the runtime: its environment (profile folder, app scheme), then a
// web view inside the main window. Both steps finish later, on this thread.
#pragma once

#include <windows.h>

#include <WebView2.h>

#include <functional>
#include <string>

#include "core/result.hpp"
#include "platform/windows/shell/com_ptr.hpp"
#include "platform/windows/shell/web_view.hpp"
#include "platform/windows/shell/web_view_loader.hpp"

namespace kavio {

using WebViewCreated = std::function<void(Result<WebView> created)>;

// `created` runs once, from the message loop, with the web view or why there is none.
void create_web_view(const WebViewLoader& loader, const std::wstring& user_data_folder, HWND window,
                     WebViewCreated created);

}  // namespace kavio
