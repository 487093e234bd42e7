# kavio_read_catalogue(): what the build says of the catalogue, read from the
# pages' own document, web/scripts/catalogue.json, when CMake configures (and
# again whenever it changes). Sets in the caller's scope:
#   KAVIO_PATTERN_KEYS    the pattern keys, by pattern index (a list)
#   KAVIO_PALETTE_COUNT   how many palettes there are
#   KAVIO_ENTRY_COUNT     how many entries the catalogue's rule makes: one per
#                         group, block and palette word
function(kavio_read_catalogue)
  set(document ${PROJECT_SOURCE_DIR}/web/scripts/catalogue.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${document})
  file(READ ${document} json)
  string(JSON pattern_count LENGTH "${json}" patterns)
  math(EXPR last_pattern "${pattern_count} - 1")
  set(keys "")
  foreach(index RANGE ${last_pattern})
    string(JSON key GET "${json}" patterns ${index} key)
    list(APPEND keys ${key})
  endforeach()
  string(JSON palette_count LENGTH "${json}" palettes)
  string(JSON group_count LENGTH "${json}" groups)
  string(JSON block_count LENGTH "${json}" blocks)
  string(JSON word_count LENGTH "${json}" paletteWords)
  math(EXPR entry_count "${group_count} * ${block_count} * ${word_count}")
  set(KAVIO_PATTERN_KEYS ${keys} PARENT_SCOPE)
  set(KAVIO_PALETTE_COUNT ${palette_count} PARENT_SCOPE)
  set(KAVIO_ENTRY_COUNT ${entry_count} PARENT_SCOPE)
endfunction()
