# Installation and the Debian package.
#
# `cmake --install <build> --prefix <prefix>` lays Klinkert out as a Linux
# desktop expects it:
#
#   bin/klinkert                          launcher: starts the program in its assets folder
#   lib/klinkert/klinkert                 the program itself (private: not on the PATH)
#   share/klinkert/{levels,shaders,textures}
#   share/applications/<id>.desktop
#   share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/<size>/apps/<id>.{svg,png}
#
# The launcher finds the program and the assets relative to its own place,
# so the installed tree can be moved as a whole (into a package root, a
# temporary folder, a home directory). `cmake --build <build> --target package`
# builds the Debian package from these same rules, installing under /usr.
include(GNUInstallDirs)

set(KLINKERT_APP_ID "org.klinkert.Klinkert")
set(KLINKERT_INSTALL_PROGRAMDIR "lib/klinkert")
set(KLINKERT_INSTALL_ASSETSDIR "${CMAKE_INSTALL_DATADIR}/klinkert")

foreach(dir CMAKE_INSTALL_BINDIR CMAKE_INSTALL_DATADIR KLINKERT_INSTALL_PROGRAMDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the install prefix so that the "
                        "installed tree can be moved; it is '${${dir}}'")
  endif()
endforeach()

# The launcher, with the paths from its own folder to the program and to the assets.
function(klinkert_path_from_bindir out target)
  file(RELATIVE_PATH relative "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${target}")
  set(${out} "${relative}" PARENT_SCOPE)
endfunction()
klinkert_path_from_bindir(KLINKERT_LAUNCHER_TO_PROGRAM "${KLINKERT_INSTALL_PROGRAMDIR}/klinkert")
klinkert_path_from_bindir(KLINKERT_LAUNCHER_TO_ASSETS "${KLINKERT_INSTALL_ASSETSDIR}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/klinkert.in
               ${PROJECT_BINARY_DIR}/packaging/klinkert @ONLY)

if(TARGET klinkert)
  install(TARGETS klinkert RUNTIME DESTINATION ${KLINKERT_INSTALL_PROGRAMDIR})
else()
  message(STATUS "Install: the game program is not defined yet; it is left out of the install")
endif()
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/klinkert DESTINATION ${CMAKE_INSTALL_BINDIR})

# The assets, laid out as the program reads them relative to its working folder.
foreach(dir levels shaders textures)
  if(EXISTS ${PROJECT_SOURCE_DIR}/assets/${dir})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/${dir}
            DESTINATION ${KLINKERT_INSTALL_ASSETSDIR}
            PATTERN ".*" EXCLUDE
            PATTERN "*~" EXCLUDE)
  else()
    message(WARNING "Install: assets/${dir} is missing; the installed game will not start")
  endif()
endforeach()

# Desktop integration.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KLINKERT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KLINKERT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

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
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The library dependencies come from the program itself, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# `package_source` packs the source tree without the build folders and history.
set(CPACK_SOURCE_GENERATOR "TXZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/" "/\\\\.cache/")

include(CPack)
