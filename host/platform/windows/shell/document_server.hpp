// Answers every request of the app's origin from the embedded documents.
#pragma once

#include <WebView2.h>

#include "assets/asset_table.hpp"
#include "core/result.hpp"

namespace kavio {

// `assets` must outlive the view.
Status serve_app_documents(ICoreWebView2* view, ICoreWebView2Environment* environment, const AssetTable& assets);

}  // namespace kavio
