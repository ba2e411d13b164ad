# The pictures and font of the WebAssembly build, which cannot draw with cairo:
# the desktop build's tepora-pack draws them (make web builds it first and names
# it in TEPORA_PACK_TOOL) into the page's folder as assets/tepora.pack, with a
# Latin subset of DejaVu Sans Bold made by fontTools' pyftsubset; the demo
# promotion pictures go beside it into assets/tepora-demo.pack, which the page
# fetches only for the demo.
set(TEPORA_PACK_TOOL ${CMAKE_SOURCE_DIR}/build/tepora-pack CACHE FILEPATH "The desktop build's tepora-pack")
if(NOT EXISTS ${TEPORA_PACK_TOOL})
  message(FATAL_ERROR "${TEPORA_PACK_TOOL} is missing: make web builds it in the desktop build first")
endif()
find_program(PYFTSUBSET pyftsubset REQUIRED)

set(TEPORA_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(TEPORA_FONT_SUBSET ${CMAKE_BINARY_DIR}/DejaVuSans-Bold-Latin.ttf)
set(TEPORA_PICTURE_PACK ${TEPORA_SITE_DIR}/assets/tepora.pack)
set(TEPORA_DEMO_PACK ${TEPORA_SITE_DIR}/assets/tepora-demo.pack)
# Latin-1, the Latin letters of Windows-1252, typographic quotes, dashes and
# marks, the euro and U+FFFD (what broken UTF-8 is drawn as).
set(font_unicodes "U+0020-007E,U+00A0-00FF,U+0131,U+0152-0153,U+0160-0161,U+0178,U+017D-017E,U+0192,\
U+02C6,U+02DC,U+2013-2014,U+2018-201A,U+201C-201E,U+2020-2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122,\
U+2212,U+FFFD")
# Only what stb_truetype reads: outlines, metrics, the cmap and GPOS kerning.
# The names stay, licence included.
add_custom_command(OUTPUT ${TEPORA_FONT_SUBSET}
  COMMAND ${PYFTSUBSET} ${TEPORA_FONT_SOURCE} --unicodes=${font_unicodes} --layout-features=kern
    --no-hinting --no-glyph-names --drop-tables+=FFTM,GSUB --name-IDs=* --output-file=${TEPORA_FONT_SUBSET}
  DEPENDS ${TEPORA_FONT_SOURCE}
  COMMENT "Making the Latin subset of the font"
  VERBATIM)
add_custom_command(OUTPUT ${TEPORA_PICTURE_PACK} ${TEPORA_DEMO_PACK}
  COMMAND ${TEPORA_PACK_TOOL} ${TEPORA_PICTURE_PACK} ${TEPORA_FONT_SUBSET} ${TEPORA_DEMO_PACK}
  DEPENDS ${TEPORA_PACK_TOOL} ${TEPORA_FONT_SUBSET}
  COMMENT "Drawing the picture pack"
  VERBATIM)
add_custom_target(tepora_picture_pack ALL DEPENDS ${TEPORA_PICTURE_PACK} ${TEPORA_DEMO_PACK})
