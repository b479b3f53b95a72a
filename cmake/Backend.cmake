# The platform backend is chosen per executable, at link time.
#
# Framework libraries link `kr_platform`, an interface target whose link
# line resolves to the backend named by the KR_PLATFORM_BACKEND property of
# the executable being linked. Every executable that ends up linking the
# platform must call klinkert_use_backend() exactly once:
#
#   klinkert_use_backend(klinkert sdl)       # the real program
#   klinkert_use_backend(util_tests headless) # unit tests
#   klinkert_use_backend(klinkert web)        # the browser build (cmake/Web.cmake)
#   klinkert_use_backend(klinkert win32)      # the Windows build (cmake/Windows.cmake)
add_library(kr_platform INTERFACE)
target_include_directories(kr_platform INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(kr_platform INTERFACE
  $<$<STREQUAL:$<TARGET_PROPERTY:KR_PLATFORM_BACKEND>,sdl>:kr_platform_sdl>
  $<$<STREQUAL:$<TARGET_PROPERTY:KR_PLATFORM_BACKEND>,headless>:kr_platform_headless>
  $<$<STREQUAL:$<TARGET_PROPERTY:KR_PLATFORM_BACKEND>,web>:kr_platform_web>
  $<$<STREQUAL:$<TARGET_PROPERTY:KR_PLATFORM_BACKEND>,win32>:kr_platform_win32>)

# The backend of the desktop's programs (the game, the autopilot): SDL, but
# on Windows the Windows API's (cmake/Windows.cmake).
set(KLINKERT_DESKTOP_BACKEND sdl)

function(klinkert_use_backend target backend)
  if(NOT backend MATCHES "^(sdl|headless|web|win32)$")
    message(FATAL_ERROR "unknown platform backend '${backend}' for ${target}")
  endif()
  set_property(TARGET ${target} PROPERTY KR_PLATFORM_BACKEND ${backend})
  target_link_libraries(${target} PRIVATE kr_platform)
endfunction()
