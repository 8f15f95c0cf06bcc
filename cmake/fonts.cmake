# The typefaces embedded into the app, as NAME=FILE. They come from Debian's packages at
# build time and are never committed. The desktop and the browser builds both use this list.
# Each file is looked up where font packages put them (MATCHDIAL_FONT_DIR is searched first),
# outside any cross-compiling sysroot: the fonts are build inputs, not target files.
set(MATCHDIAL_FONT_DIR "" CACHE PATH "A folder searched first for the DejaVu fonts")
set(MATCHDIAL_FONTS)
foreach(entry
    "fonts/body.ttf=DejaVuSans.ttf"
    "fonts/body-bold.ttf=DejaVuSans-Bold.ttf"
    "fonts/condensed-bold.ttf=DejaVuSansCondensed-Bold.ttf"
    "fonts/display.ttf=DejaVuSerif-Bold.ttf"
    "fonts/card.ttf=DejaVuSerif-Bold.ttf")
  string(REGEX REPLACE "=.*$" "" name "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" fontname "${entry}")
  string(MAKE_C_IDENTIFIER "MATCHDIAL_FONT_${fontname}" var)
  find_file(${var} ${fontname} HINTS ${MATCHDIAL_FONT_DIR}
    PATHS /usr/share/fonts /usr/local/share/fonts
    PATH_SUFFIXES truetype/dejavu dejavu TTF truetype
    NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "Font ${fontname} not found: install fonts-dejavu-core and fonts-dejavu-extra (./dev does), or set MATCHDIAL_FONT_DIR")
  endif()
  list(APPEND MATCHDIAL_FONTS "${name}=${${var}}")
endforeach()
