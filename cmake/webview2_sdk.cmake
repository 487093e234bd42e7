# The official web-view SDK, restored from NuGet into the build tree at one
# exact version. Without it the program keeps its stand-in shell.
#   KAVIO_HAVE_WEBVIEW2    ON when the SDK is there
#   kavio::webview2_sdk    its headers, usable with mingw-w64
#   WebView2_LOADER_DLL, WebView2_LICENSE, WebView2_NOTICE
#                          files shipped beside the program
include(restore_nuget_package)

set(KAVIO_WEBVIEW2_VERSION 1.0.2903.40)
set(KAVIO_HAVE_WEBVIEW2 OFF)
kavio_restore_nuget_package(Microsoft.Web.WebView2 ${KAVIO_WEBVIEW2_VERSION} WebView2_ROOT)
if(WebView2_ROOT)
  find_package(WebView2 MODULE)
endif()

if(WebView2_FOUND)
  set(KAVIO_HAVE_WEBVIEW2 ON)
  # The header includes "EventToken.h"; Debian's mingw-w64 spells it in lower case.
  target_include_directories(kavio::webview2_sdk INTERFACE
    ${PROJECT_SOURCE_DIR}/host/platform/windows/sdk_shim)
  message(STATUS "Web-view SDK: Microsoft.Web.WebView2 ${KAVIO_WEBVIEW2_VERSION}")
else()
  message(WARNING "Web-view SDK missing (see above): kavio.exe keeps the stand-in shell, "
                  "and neither the release zip nor the installer is made")
endif()
