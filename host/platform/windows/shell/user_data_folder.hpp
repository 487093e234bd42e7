// Where the web view keeps its profile, local storage among it.
#pragma once

#include <string>

#include "core/result.hpp"

namespace kavio {

// Whose profile: the window's, or the command line's hidden drawing's, kept
// apart so that a drawing never joins the browser process of an open window.
enum class Profile { window, command_line };

// kAppId ("kavio") in the user's local application data folder, the same in
// every run; the command line's is "command-line" inside it.
Result<std::wstring> web_view_user_data_folder(Profile profile);

}  // namespace kavio
