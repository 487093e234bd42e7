// Where the web view keeps its profile, local storage among it.
#pragma once

#include <string>

#include "core/result.hpp"

namespace kavio {

// kAppId ("kavio") in the user's local application data folder, the same in every run.
Result<std::wstring> web_view_user_data_folder();

}  // namespace kavio
