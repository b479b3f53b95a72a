# The browser build: Emscripten's toolchain (emcmake), WebGL 2, the game's
# assets packed into the build. scripts/web configures it; it needs
#   KLINKERT_WEB_LIBRARIES  zlib, libpng and libjpeg built for the web from
#                           Debian's source packages (include/, lib/lib*.a)
#
# The desktop's libraries are replaced by what serves the same interfaces:
#   glm        Debian's headers (header-only)
#   GLEW, GL   Emscripten's own GL headers and WebGL library
#   SOIL       its image loading on stb_image from Debian's libstb-dev
#              (compat/soil)
#   libpng, zlib, libjpeg  KLINKERT_WEB_LIBRARIES
set(KLINKERT_WEB_LIBRARIES "" CACHE PATH "zlib, libpng and libjpeg built with Emscripten")
set(KLINKERT_WEB_SYSTEM_INCLUDE /usr/include CACHE PATH
    "where the system's glm and stb headers are")

# Only the named header folders of the system are put on the include path,
# never the system's include folder itself (its C library is not the web's).
set(KLINKERT_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${KLINKERT_WEB_HEADERS})
foreach(folder glm stb)
  if(NOT EXISTS ${KLINKERT_WEB_SYSTEM_INCLUDE}/${folder})
    message(FATAL_ERROR "${KLINKERT_WEB_SYSTEM_INCLUDE}/${folder} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK ${KLINKERT_WEB_SYSTEM_INCLUDE}/${folder} ${KLINKERT_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${KLINKERT_WEB_HEADERS})
add_library(GLEW::GLEW INTERFACE IMPORTED)
add_library(OpenGL::GL INTERFACE IMPORTED)

include(${CMAKE_CURRENT_LIST_DIR}/ImageLibraries.cmake)
klinkert_import_image_libraries(${KLINKERT_WEB_LIBRARIES} scripts/web)

add_library(kr_web_soil STATIC ${PROJECT_SOURCE_DIR}/compat/soil/SoilOnStb.c)
target_include_directories(kr_web_soil PUBLIC ${PROJECT_SOURCE_DIR}/compat/soil)
target_include_directories(kr_web_soil SYSTEM PRIVATE ${KLINKERT_WEB_HEADERS}/stb)
set(SOIL_LIBRARY kr_web_soil)
set(SOIL_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/compat/soil)

set(KLINKERT_WEB_PAGE ${PROJECT_SOURCE_DIR}/platform/web/page)

# The game as a page: klinkert.js, klinkert.wasm, klinkert.data (the assets
# at the root of the program's file system, its working folder) beside the
# page and its style sheet.
function(klinkert_web_program target)
  klinkert_use_backend(${target} web)
  # The program's entry point is renamed; the page's entry calls it and
  # reports its exit status to the page.
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "main\\.cpp$")
  set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                              PROPERTIES COMPILE_DEFINITIONS main=klinkert_program_main)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/web/program/WebMain.cpp)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
  target_link_options(${target} PRIVATE
    -sASYNCIFY
    "-sASYNCIFY_IMPORTS=[\"kr_web_wait_for_frame\",\"kr_web_wait_for_event\",\"kr_web_message_box\"]"
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1
    -sENVIRONMENT=web
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/web/WebPage.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/")
  # The data file is packed when the program is linked: every asset file is
  # a link dependency, so an edited level, shader or texture is packed anew
  # (the folder alone changes only when a file is added or removed). The
  # glob is checked again at every build, so new files count too.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS LIST_DIRECTORIES false
       ${PROJECT_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets}
               ${PROJECT_SOURCE_DIR}/platform/web/WebPage.js)
  # The page, its style sheet and its icon (the application's own, 32 x 32).
  set(icon ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor/32x32/apps/org.klinkert.Klinkert.png)
  set(site ${CMAKE_BINARY_DIR}/site)
  set(page ${site}/index.html ${site}/klinkert.css ${site}/favicon.png)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KLINKERT_WEB_PAGE}/index.html
            ${KLINKERT_WEB_PAGE}/klinkert.css ${site}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icon} ${site}/favicon.png
    DEPENDS ${KLINKERT_WEB_PAGE}/index.html ${KLINKERT_WEB_PAGE}/klinkert.css ${icon}
    VERBATIM)
  add_custom_target(${target}_page DEPENDS ${page})
  add_dependencies(${target} ${target}_page)
endfunction()
