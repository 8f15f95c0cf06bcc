# The typefaces embedded into the app, as NAME=FILE. They come from Debian's packages at
# build time and are never committed. The desktop and the browser builds both use this list.
set(MATCHDIAL_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(MATCHDIAL_FONTS
  "fonts/body.ttf=${MATCHDIAL_FONT_DIR}/DejaVuSans.ttf"
  "fonts/body-bold.ttf=${MATCHDIAL_FONT_DIR}/DejaVuSans-Bold.ttf"
  "fonts/condensed-bold.ttf=${MATCHDIAL_FONT_DIR}/DejaVuSansCondensed-Bold.ttf"
  "fonts/display.ttf=${MATCHDIAL_FONT_DIR}/DejaVuSerif-Bold.ttf"
  "fonts/Americana_BT.ttf=${MATCHDIAL_FONT_DIR}/DejaVuSerif-Bold.ttf")
