# The game window's icon, compiled into the program: the raw pixels that
# packaging/icons/render-icons makes from the application icon become the
# array that game/WindowIcon.h declares.
set(KLINKERT_WINDOW_ICON ${PROJECT_SOURCE_DIR}/packaging/icons/window-icon-64x64.rgba)
set(KLINKERT_WINDOW_ICON_SOURCE ${PROJECT_BINARY_DIR}/generated/WindowIcon.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KLINKERT_WINDOW_ICON})

file(SIZE ${KLINKERT_WINDOW_ICON} bytes)
if(NOT bytes EQUAL 16384)
  message(FATAL_ERROR "${KLINKERT_WINDOW_ICON} holds ${bytes} bytes, not 64 x 64 x 4")
endif()
file(READ ${KLINKERT_WINDOW_ICON} hex HEX)
string(REGEX REPLACE "(................................)" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," pixels "${hex}")
file(CONFIGURE OUTPUT ${KLINKERT_WINDOW_ICON_SOURCE} CONTENT
"// Made by cmake/WindowIcon.cmake from packaging/icons/window-icon-64x64.rgba.
#include \"game/WindowIcon.h\"

const unsigned char kWindowIconPixels[kWindowIconSize * kWindowIconSize * 4] = {
${pixels}};
")

if(TARGET klinkert)
  target_sources(klinkert PRIVATE ${KLINKERT_WINDOW_ICON_SOURCE})
endif()
