# Where an install puts Klinkert's programs and files, and the one rule by
# which a program is installed with its launcher. Included before the
# programs' folders, so that each of them may install its own program.
#
# The folders are the GNUInstallDirs variables, each relative to the
# install prefix unless given as an absolute path; set them when
# configuring:
#
#   variable                   default              holds
#   CMAKE_INSTALL_BINDIR       bin                  the launchers (klinkert)
#   CMAKE_INSTALL_LIBEXECDIR   libexec              klinkert/, the programs (private)
#   CMAKE_INSTALL_DATADIR      share                klinkert/{levels,shaders,textures}
#   CMAKE_INSTALL_DATAROOTDIR  share                applications/, metainfo/, icons/hicolor/
#   CMAKE_INSTALL_MANDIR       share/man            man6/klinkert.6.gz
#   CMAKE_INSTALL_DOCDIR       share/doc/klinkert   copyright, changelog.Debian.gz
#
# Debian's layout for games (cmake/GamesLayout.cmake, which debian/rules
# uses) is BINDIR=games, LIBEXECDIR=lib/games, DATADIR=share/games. A
# launcher finds its program and the assets relative to its own place, so
# an installed tree can be moved as a whole (into a package root, a
# temporary folder, a home directory).
#
# A program installs with
#
#   klinkert_install_program(<target> <launcher template>)
#
# into the private program folder, KLINKERT_INSTALL_PROGRAMDIR, beside the
# game, and its launcher, made from the template, into BINDIR; both take
# the target's output name. The template's placeholders are those of
# packaging/klinkert.in: @KLINKERT_VERSION@, and the paths from the
# launcher's folder to the program (@KLINKERT_LAUNCHER_TO_PROGRAM@) and
# to the assets folder, KLINKERT_INSTALL_ASSETSDIR
# (@KLINKERT_LAUNCHER_TO_ASSETS@). cmake/Install.cmake installs the game
# this way, and everything else that goes with it.
include(GNUInstallDirs)
# The documentation folder is named after the package, in lower case.
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
  set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/klinkert")
endif()

set(KLINKERT_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(KLINKERT_STAGE ${PROJECT_BINARY_DIR}/packaging)
set(KLINKERT_INSTALL_PROGRAMDIR "${CMAKE_INSTALL_LIBEXECDIR}/klinkert")
set(KLINKERT_INSTALL_ASSETSDIR "${CMAKE_INSTALL_DATADIR}/klinkert")
# The launchers and the manual page carry the version.
set(KLINKERT_VERSION ${PROJECT_VERSION})

function(klinkert_install_program target template)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(from "${CMAKE_INSTALL_FULL_BINDIR}")
  file(RELATIVE_PATH KLINKERT_LAUNCHER_TO_PROGRAM "${from}"
       "${CMAKE_INSTALL_FULL_LIBEXECDIR}/klinkert/${name}")
  file(RELATIVE_PATH KLINKERT_LAUNCHER_TO_ASSETS "${from}" "${CMAKE_INSTALL_FULL_DATADIR}/klinkert")
  configure_file(${template} ${KLINKERT_STAGE}/launchers/${name} @ONLY)
  install(TARGETS ${target} RUNTIME DESTINATION "${KLINKERT_INSTALL_PROGRAMDIR}")
  install(PROGRAMS ${KLINKERT_STAGE}/launchers/${name} DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()
