# The Windows build: cross-built with MinGW-w64 (cmake/MinGW.cmake), on the
# Windows API backend (platform/win32). scripts/windows configures it; it
# needs KLINKERT_WINDOWS_DEPS, the folder where GLEW, zlib, libpng,
# libjpeg-turbo and googletest were built for Windows from Debian's source
# packages (include/, lib/).
#
# The desktop's libraries are replaced by what serves the same interfaces:
#   glm        Debian's headers (header-only)
#   GLEW       KLINKERT_WINDOWS_DEPS, static (GLEW_STATIC)
#   GL         Windows' opengl32
#   SOIL       its image loading on stb_image from Debian's libstb-dev
#              (compat/soil, as in the browser build)
#   libpng, zlib, libjpeg, GoogleTest  KLINKERT_WINDOWS_DEPS
# Every program is linked statically against the C and C++ runtimes, so it
# needs no DLL beside it.
set(KLINKERT_WINDOWS_DEPS "" CACHE PATH "GLEW, zlib, libpng, libjpeg and googletest built for Windows")
set(KLINKERT_WINDOWS_SYSTEM_INCLUDE /usr/include CACHE PATH
    "where the system's glm and stb headers are")
set(KLINKERT_DESKTOP_BACKEND win32)
enable_language(RC)

# Only the named header folders of the build machine are put on the include
# path, never its include folder itself (its C library is not Windows').
set(KLINKERT_WINDOWS_HEADERS ${CMAKE_BINARY_DIR}/windows-headers)
file(MAKE_DIRECTORY ${KLINKERT_WINDOWS_HEADERS})
foreach(folder glm stb)
  if(NOT EXISTS ${KLINKERT_WINDOWS_SYSTEM_INCLUDE}/${folder})
    message(FATAL_ERROR "${KLINKERT_WINDOWS_SYSTEM_INCLUDE}/${folder} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK ${KLINKERT_WINDOWS_SYSTEM_INCLUDE}/${folder}
       ${KLINKERT_WINDOWS_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${KLINKERT_WINDOWS_HEADERS})

foreach(library glew32 gtest)
  if(NOT EXISTS ${KLINKERT_WINDOWS_DEPS}/lib/lib${library}.a)
    message(FATAL_ERROR "no lib${library}.a for Windows in '${KLINKERT_WINDOWS_DEPS}': build with scripts/windows")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/ImageLibraries.cmake)
klinkert_import_image_libraries(${KLINKERT_WINDOWS_DEPS} scripts/windows)
add_library(OpenGL::GL INTERFACE IMPORTED)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_LIBRARIES opengl32)
add_library(GLEW::GLEW STATIC IMPORTED)
set_target_properties(GLEW::GLEW PROPERTIES
  IMPORTED_LOCATION ${KLINKERT_WINDOWS_DEPS}/lib/libglew32.a
  INTERFACE_INCLUDE_DIRECTORIES ${KLINKERT_WINDOWS_DEPS}/include
  INTERFACE_COMPILE_DEFINITIONS GLEW_STATIC
  INTERFACE_LINK_LIBRARIES OpenGL::GL)
set(PNG_FOUND TRUE)
set(GTest_DIR ${KLINKERT_WINDOWS_DEPS}/lib/cmake/GTest)

add_library(kr_soil STATIC ${PROJECT_SOURCE_DIR}/compat/soil/SoilOnStb.c)
target_include_directories(kr_soil PUBLIC ${PROJECT_SOURCE_DIR}/compat/soil)
target_include_directories(kr_soil SYSTEM PRIVATE ${KLINKERT_WINDOWS_HEADERS}/stb)
set(SOIL_LIBRARY kr_soil)
set(SOIL_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/compat/soil)

# The C and C++ runtimes linked in; the image may be loaded anywhere, its
# data is never executable (ASLR and DEP, as Windows programs are built).
add_link_options(-static -static-libgcc -static-libstdc++
                 LINKER:--dynamicbase LINKER:--nxcompat LINKER:--high-entropy-va)
# Windows' headers: no min/max macros, and only the lean part.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)

# A program a Windows user starts: no console window (the GUI subsystem),
# the icon and the application manifest in its resources (packaging/windows),
# with a version record that names it: its description (default "Klinkert").
function(klinkert_windows_program target)
  set(description "Klinkert")
  if(ARGC GREATER 1)
    set(description "${ARGV1}")
  endif()
  klinkert_use_backend(${target} win32)
  # The release program carries no symbols (the zip's size is mostly them).
  target_link_options(${target} PRIVATE -mwindows $<$<CONFIG:Release>:-s>)
  set(KLINKERT_RC_DESCRIPTION "${description}")
  set(KLINKERT_RC_NAME ${target})
  set(resources ${CMAKE_BINARY_DIR}/windows/${target}.rc)
  configure_file(${KLINKERT_WINDOWS_PACKAGING}/klinkert.rc.in ${resources} @ONLY)
  target_sources(${target} PRIVATE ${resources})
  set_source_files_properties(${resources} TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS "${KLINKERT_WINDOWS_ICON};${KLINKERT_WINDOWS_MANIFEST}")
  add_dependencies(${target} klinkert_windows_icon)
endfunction()

# The resources: the icon from the application icon's PNG sizes, and the
# manifest and the version record with the project's version.
set(KLINKERT_WINDOWS_PACKAGING ${PROJECT_SOURCE_DIR}/packaging/windows)
set(KLINKERT_WINDOWS_ICON ${CMAKE_BINARY_DIR}/windows/klinkert.ico)
set(KLINKERT_WINDOWS_MANIFEST ${CMAKE_BINARY_DIR}/windows/klinkert.manifest)
set(KLINKERT_VERSION_QUAD ${PROJECT_VERSION}.0)
string(REPLACE "." "," KLINKERT_VERSION_COMMAS ${KLINKERT_VERSION_QUAD})
configure_file(${KLINKERT_WINDOWS_PACKAGING}/klinkert.manifest ${KLINKERT_WINDOWS_MANIFEST} @ONLY)
file(GLOB KLINKERT_ICON_PNGS ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor/*/apps/*.png)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${KLINKERT_WINDOWS_ICON}
  COMMAND Python3::Interpreter ${KLINKERT_WINDOWS_PACKAGING}/make-icon ${KLINKERT_WINDOWS_ICON}
          ${KLINKERT_ICON_PNGS}
  DEPENDS ${KLINKERT_WINDOWS_PACKAGING}/make-icon ${KLINKERT_ICON_PNGS}
  VERBATIM)
add_custom_target(klinkert_windows_icon DEPENDS ${KLINKERT_WINDOWS_ICON})
