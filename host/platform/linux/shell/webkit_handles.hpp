// Owning handles for the WebKit values that are not GObjects.
#pragma once

#include <webkit2/webkit2.h>

#include "core/unique_handle.hpp"

namespace kavio {

using UserScriptHandle = UniqueHandle<WebKitUserScript*, webkit_user_script_unref>;

}  // namespace kavio
