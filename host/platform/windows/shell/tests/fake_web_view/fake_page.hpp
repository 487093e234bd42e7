// The page the script plays in the fake web view: the steps of script.txt
// (see fake_page.cpp), started once the shell's first document has loaded.
#pragma once

#include <windows.h>

#include "platform/windows/shell/tests/fake_web_view/fake_runtime.hpp"

namespace fake {

// `window`: the shell's window that holds the view. A later view (the shell
// made it anew) takes the page over.
void start_page(HWND window, const ComPtr<View>& view);
// The controller was closed: a pointer button still held is let go.
void end_page();

}  // namespace fake
