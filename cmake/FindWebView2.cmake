# Finds the web-view SDK for x64 below a restored Microsoft.Web.WebView2
# package folder, WebView2_ROOT.
#   kavio::webview2_sdk    interface target with the SDK's header folder
#   WebView2_LOADER_DLL    the loader, which ships beside the program
#   WebView2_LICENSE       the package's licence
#   WebView2_NOTICE        its third-party notices
# The package is not a system library: the toolchain's root path is not searched.
set(webview2_find_options NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(WebView2_INCLUDE_DIR WebView2.h
  PATHS ${WebView2_ROOT}/build/native/include ${webview2_find_options})
find_file(WebView2_LOADER_DLL WebView2Loader.dll
  PATHS ${WebView2_ROOT}/build/native/x64 ${webview2_find_options})
find_file(WebView2_LICENSE LICENSE.txt PATHS ${WebView2_ROOT} ${webview2_find_options})
find_file(WebView2_NOTICE NOTICE.txt PATHS ${WebView2_ROOT} ${webview2_find_options})

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(WebView2
  REQUIRED_VARS WebView2_INCLUDE_DIR WebView2_LOADER_DLL WebView2_LICENSE WebView2_NOTICE)

if(WebView2_FOUND AND NOT TARGET kavio::webview2_sdk)
  add_library(kavio::webview2_sdk INTERFACE IMPORTED)
  # SYSTEM: the header's MSVC pragmas are not ours to warn about.
  target_include_directories(kavio::webview2_sdk SYSTEM INTERFACE ${WebView2_INCLUDE_DIR})
endif()
