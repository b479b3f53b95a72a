# Debian's layout for games, as initial cache values of the GNUInstallDirs
# variables that cmake/Install.cmake installs into (under the prefix /usr):
#
#   cmake -S . -B <build> -C cmake/GamesLayout.cmake
#
# the launcher in games/, the program in lib/games/klinkert/, the levels,
# shaders and textures in share/games/klinkert/. debian/rules configures
# the package's build with it; so does scripts/test, whose build folder
# also makes the CPack package that the package tests check. It replaces
# what an earlier configure of the same folder chose; a -D option after it
# on the command line wins over it.
set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install path prefix" FORCE)
set(CMAKE_INSTALL_BINDIR games CACHE PATH "User executables (games)" FORCE)
set(CMAKE_INSTALL_LIBEXECDIR lib/games CACHE PATH "Program executables (lib/games)" FORCE)
set(CMAKE_INSTALL_DATADIR share/games CACHE PATH "Read-only architecture-independent data (share/games)" FORCE)
