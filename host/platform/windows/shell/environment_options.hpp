// The options the web view's environment starts with: the app's private
// scheme, registered before any document loads.
#pragma once

#include <WebView2.h>

#include "platform/windows/shell/com_ptr.hpp"

namespace kavio {

// "kavio" as a secure scheme with an authority, so kavio://app is an origin
// of its own: modules load and local storage keeps from run to run.
ComPtr<ICoreWebView2EnvironmentOptions> make_environment_options();

}  // namespace kavio
