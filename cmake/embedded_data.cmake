# What every build embeds, as the embed tool's NAME=FILE arguments (EMBED_ARGS) and the
# files the generated source depends on (EMBED_DEPS): the content, the artwork and the
# fonts. The desktop and the browser builds both include this, so they carry the same data.
include(${CMAKE_CURRENT_LIST_DIR}/fonts.cmake)
get_filename_component(MATCHDIAL_DATA_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(GLOB_RECURSE MATCHDIAL_DATA CONFIGURE_DEPENDS
  ${MATCHDIAL_DATA_ROOT}/content/*.json ${MATCHDIAL_DATA_ROOT}/assets/*.svg ${MATCHDIAL_DATA_ROOT}/assets/*.png)
# The browser page's own words are written into the page, not the app.
list(FILTER MATCHDIAL_DATA EXCLUDE REGEX "/content/[^/]+/page\\.json$")
set(EMBED_ARGS)
set(EMBED_DEPS)
foreach(f ${MATCHDIAL_DATA})
  file(RELATIVE_PATH rel ${MATCHDIAL_DATA_ROOT} ${f})
  list(APPEND EMBED_ARGS "${rel}=${f}")
  list(APPEND EMBED_DEPS ${f})
endforeach()
foreach(entry ${MATCHDIAL_FONTS})
  list(APPEND EMBED_ARGS "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" fontfile "${entry}")
  list(APPEND EMBED_DEPS ${fontfile})
endforeach()
