# Brotli's decoder for a cross build, which has no Brotli library of its own:
# compiled from Debian's source package of the same version the native build
# links, fetched into the build tree when first configured.
#   kavio_brotli_decoder    static library (include <brotli/decode.h>)
#   KAVIO_BROTLI_LICENSE    its licence notice, shipped with the program
find_package(Python3 REQUIRED COMPONENTS Interpreter)

execute_process(
  COMMAND dpkg-query -W -f=\${source:Version} libbrotli-dev
  OUTPUT_VARIABLE brotli_version
  RESULT_VARIABLE brotli_query_failed
  ERROR_QUIET)
if(brotli_query_failed OR brotli_version STREQUAL "")
  message(FATAL_ERROR "Brotli: libbrotli-dev is not installed (scripts/deps.sh installs it)")
endif()

set(brotli_fetch_dir ${CMAKE_BINARY_DIR}/debian-source/brotli-${brotli_version})
file(GLOB brotli_source_dir LIST_DIRECTORIES true ${brotli_fetch_dir}/source/brotli-*)
if(NOT EXISTS "${brotli_source_dir}/c/dec/decode.c")
  message(STATUS "Brotli: fetching Debian's source package brotli ${brotli_version}")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/fetch_debian_source.py
            brotli=${brotli_version} ${brotli_fetch_dir}
    OUTPUT_VARIABLE fetch_output
    ERROR_VARIABLE fetch_output
    RESULT_VARIABLE fetch_failed)
  file(GLOB brotli_source_dir LIST_DIRECTORIES true ${brotli_fetch_dir}/source/brotli-*)
  if(fetch_failed OR NOT EXISTS "${brotli_source_dir}/c/dec/decode.c")
    message(FATAL_ERROR "Brotli: could not fetch Debian's source package:\n${fetch_output}")
  endif()
endif()

file(GLOB brotli_decoder_sources ${brotli_source_dir}/c/common/*.c ${brotli_source_dir}/c/dec/*.c)
add_library(kavio_brotli_decoder STATIC ${brotli_decoder_sources})
target_include_directories(kavio_brotli_decoder SYSTEM PUBLIC ${brotli_source_dir}/c/include)
# Not our code: its warnings are upstream's business.
target_compile_options(kavio_brotli_decoder PRIVATE -w)
set(KAVIO_BROTLI_LICENSE ${brotli_source_dir}/LICENSE)
