# Installation and the Debian package.
#
# `cmake --install <build> --prefix <prefix>` lays Klinkert out in one of two
# ways, chosen when the install runs, by the prefix:
#
#   prefix /usr (the Debian package)      any other prefix (~/.local, /usr/local ...)
#   games/klinkert                        bin/klinkert              launcher
#   lib/games/klinkert/klinkert           lib/klinkert/klinkert     the program (private)
#   share/games/klinkert/{levels,...}     share/klinkert/{levels,...}
#
# and in both:
#
#   share/applications/<id>.desktop
#   share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/<size>/apps/<id>.{svg,png}
#   share/man/man6/klinkert.6.gz
#   share/doc/klinkert/{copyright,changelog.gz}
#
# The first is the layout Debian gives games; the second keeps the launcher
# in the bin folder that a home or local prefix puts on the PATH. The
# launcher finds the program and the assets relative to its own place, so an
# installed tree can be moved as a whole (into a package root, a temporary
# folder, a home directory). `cmake --build <build> --target package` builds
# the Debian package from these same rules, installing under /usr.
#
# An install outside a package records what it put where in
# klinkert-install-manifest.txt in the build folder (the environment
# variable KLINKERT_INSTALL_MANIFEST names another file); the `uninstall`
# target removes exactly that. A staged install (DESTDIR set, as when the
# package is built) records nothing, so building the package leaves the
# record of a prefix install alone.
set(KLINKERT_APP_ID "org.klinkert.Klinkert")
set(KLINKERT_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(KLINKERT_STAGE ${PROJECT_BINARY_DIR}/packaging)

# The two layouts, relative to the prefix: launcher folder, program folder,
# assets folder.
set(KLINKERT_LAYOUT_GAMES games lib/games/klinkert share/games/klinkert)
set(KLINKERT_LAYOUT_PREFIX bin lib/klinkert share/klinkert)

# One launcher for each layout, with the paths from its own folder to the
# program and to the assets. The launcher and the manual page carry the version.
set(KLINKERT_VERSION ${PROJECT_VERSION})
foreach(layout GAMES PREFIX)
  list(GET KLINKERT_LAYOUT_${layout} 0 bindir)
  list(GET KLINKERT_LAYOUT_${layout} 1 programdir)
  list(GET KLINKERT_LAYOUT_${layout} 2 assetsdir)
  file(RELATIVE_PATH KLINKERT_LAUNCHER_TO_PROGRAM "/prefix/${bindir}" "/prefix/${programdir}/klinkert")
  file(RELATIVE_PATH KLINKERT_LAUNCHER_TO_ASSETS "/prefix/${bindir}" "/prefix/${assetsdir}")
  string(TOLOWER ${layout} folder)
  configure_file(${KLINKERT_PACKAGING}/klinkert.in ${KLINKERT_STAGE}/${folder}/klinkert @ONLY)
endforeach()

# The layout is chosen as the install starts; the rules below name their
# folders through these variables of the install script.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(klinkert_layout games)
    set(klinkert_dirs ${KLINKERT_LAYOUT_GAMES})
  else()
    set(klinkert_layout prefix)
    set(klinkert_dirs ${KLINKERT_LAYOUT_PREFIX})
  endif()
  list(GET klinkert_dirs 0 klinkert_bindir)
  list(GET klinkert_dirs 1 klinkert_programdir)
  list(GET klinkert_dirs 2 klinkert_assetsdir)
  message(STATUS \"Klinkert layout: \${klinkert_layout}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${klinkert_bindir}\" TYPE PROGRAM
       FILES \"${KLINKERT_STAGE}/\${klinkert_layout}/klinkert\")
")

if(TARGET klinkert)
  install(TARGETS klinkert RUNTIME DESTINATION "\${klinkert_programdir}")
else()
  message(STATUS "Install: the game program is not defined yet; it is left out of the install")
endif()

# The assets, laid out as the program reads them relative to its working folder.
foreach(dir levels shaders textures)
  if(EXISTS ${PROJECT_SOURCE_DIR}/assets/${dir})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/${dir}
            DESTINATION "\${klinkert_assetsdir}"
            PATTERN ".*" EXCLUDE
            PATTERN "*~" EXCLUDE)
  else()
    message(WARNING "Install: assets/${dir} is missing; the installed game will not start")
  endif()
endforeach()

# Desktop integration.
install(FILES ${KLINKERT_PACKAGING}/${KLINKERT_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${KLINKERT_PACKAGING}/${KLINKERT_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${KLINKERT_PACKAGING}/icons/hicolor DESTINATION share/icons)

# The manual page and the changelog, compressed as Debian keeps them (gzip
# without a name or a time stamp, so the bytes depend on the text alone).
find_program(KLINKERT_GZIP gzip REQUIRED)
configure_file(${KLINKERT_PACKAGING}/klinkert.6 ${KLINKERT_STAGE}/klinkert.6 @ONLY)
foreach(page klinkert.6 changelog)
  if(page STREQUAL "changelog")
    set(source ${KLINKERT_PACKAGING}/changelog)
  else()
    set(source ${KLINKERT_STAGE}/${page})
  endif()
  add_custom_command(OUTPUT ${KLINKERT_STAGE}/${page}.gz
    COMMAND ${KLINKERT_GZIP} -9 -n -c ${source} > ${KLINKERT_STAGE}/${page}.gz
    DEPENDS ${source}
    VERBATIM)
endforeach()
add_custom_target(klinkert_docs ALL
  DEPENDS ${KLINKERT_STAGE}/klinkert.6.gz ${KLINKERT_STAGE}/changelog.gz)
install(FILES ${KLINKERT_STAGE}/klinkert.6.gz DESTINATION share/man/man6)
install(FILES ${KLINKERT_PACKAGING}/copyright ${KLINKERT_STAGE}/changelog.gz
        DESTINATION share/doc/klinkert)
# The package's version is the changelog's latest entry.
file(STRINGS ${KLINKERT_PACKAGING}/changelog KLINKERT_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KLINKERT_CHANGELOG_TOP MATCHES "^klinkert \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${KLINKERT_CHANGELOG_TOP}'; "
                      "its latest entry must be for version ${PROJECT_VERSION}")
endif()
# Lintian: the games layout keeps the program under /usr/lib/games, as
# Debian's games policy asks, which the experimental check against
# programs under /usr/lib does not know.
install(CODE "
  if(klinkert_layout STREQUAL \"games\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/lintian/overrides\" TYPE FILE
         FILES \"${KLINKERT_PACKAGING}/lintian-overrides/klinkert\")
  endif()
")

# The record of a prefix install, last: it lists every file installed above,
# and the game's own folders, which the uninstall removes once they are empty.
install(CODE "
  set(klinkert_manifest \"\$ENV{KLINKERT_INSTALL_MANIFEST}\")
  if(NOT klinkert_manifest)
    set(klinkert_manifest \"${PROJECT_BINARY_DIR}/klinkert-install-manifest.txt\")
  endif()
  if(DEFINED ENV{DESTDIR} AND NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
    message(STATUS \"Staged install: \${klinkert_manifest} is left as it is\")
  else()
    set(klinkert_record \"\")
    foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      string(APPEND klinkert_record \"\${file}\\n\")
    endforeach()
    foreach(dir \${klinkert_programdir} \${klinkert_assetsdir} share/doc/klinkert)
      string(APPEND klinkert_record \"\${CMAKE_INSTALL_PREFIX}/\${dir}/\\n\")
    endforeach()
    file(WRITE \"\${klinkert_manifest}\" \"\${klinkert_record}\")
    message(STATUS \"Recorded for the uninstall target: \${klinkert_manifest}\")
  endif()
")

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/klinkert-install-manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  COMMENT "Removing what the last install from this build folder put in place"
  VERBATIM)

# The Debian package.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "klinkert")
set(CPACK_PACKAGE_VENDOR "The Klinkert developers")
set(CPACK_PACKAGE_CONTACT "The Klinkert developers <maintainers@klinkert.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brick-breaking arcade game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Klinkert is a single-player brick-breaking arcade game drawn with OpenGL 3.3.\n"
  "Move the paddle with A and D, launch the ball with the space bar and bounce\n"
  "it into a wall of bricks. Coloured bricks break, solid bricks never do;\n"
  "clearing every breakable brick leads to the next of four levels.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The library dependencies come from the program itself, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fullscreen question is a box that SDL draws with the X core fonts, or,
# where those are missing (as on many current desktops), through zenity.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity")

# `package_source` packs the source tree without the build folders and history.
set(CPACK_SOURCE_GENERATOR "TXZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/" "/\\\\.cache/")

include(CPack)
