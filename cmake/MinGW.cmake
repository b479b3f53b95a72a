# CMake toolchain file: 64-bit Windows programs cross-built with Debian's
# MinGW-w64 (the -posix compilers, whose C++ library has std::thread).
# scripts/windows passes it, and KLINKERT_WINDOWS_DEPS, the folder holding
# the libraries built for Windows (include/, lib/).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KLINKERT_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KLINKERT_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KLINKERT_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KLINKERT_MINGW_PREFIX}-windres)
set(CMAKE_AR ${KLINKERT_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "archiver")
set(CMAKE_RANLIB ${KLINKERT_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "ranlib")

# Libraries and headers come from MinGW's own tree and the libraries built
# for Windows only, never from the build machine's /usr.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KLINKERT_MINGW_PREFIX})
if(KLINKERT_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${KLINKERT_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Programs built here run under Wine when CMake or the tests need to run them.
set(CMAKE_CROSSCOMPILING_EMULATOR wine CACHE STRING "how the build machine runs a Windows program")
