# kavio_embed_text(TARGET FUNCTION FILE): compiles FILE's text into TARGET as
# `std::string_view kavio::FUNCTION()`, declared by whoever uses it. The
# scripts the shells give their pages stay plain JavaScript files, which the
# lint and the page tests read as they are.
set(kavio_embed_text_template ${CMAKE_CURRENT_LIST_DIR}/embedded_text.cpp.in)

function(kavio_embed_text target function file)
  get_filename_component(source ${file} ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} KAVIO_EMBEDDED_TEXT)
  if(KAVIO_EMBEDDED_TEXT MATCHES "\\)KAVIO_TEXT\"")
    message(FATAL_ERROR "${source} holds the raw string's closing mark )KAVIO_TEXT\"")
  endif()
  file(RELATIVE_PATH KAVIO_EMBEDDED_SOURCE ${PROJECT_SOURCE_DIR} ${source})
  set(KAVIO_EMBEDDED_FUNCTION ${function})
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
  configure_file(${kavio_embed_text_template} ${generated} @ONLY)
  target_sources(${target} PRIVATE ${generated})
endfunction()
