# Installation of the level editor, beside the game (standard GNU folders):
#
#   ${CMAKE_INSTALL_BINDIR}/klinkert-editor                 launcher (games/ under
#                                                           the prefix /usr, as
#                                                           Debian's games policy asks)
#   ${CMAKE_INSTALL_LIBEXECDIR}/klinkert/klinkert-editor    the program (private)
#   ${CMAKE_INSTALL_DATADIR}/applications/<id>.Editor.desktop
#   ${CMAKE_INSTALL_MANDIR}/man6/klinkert-editor.6.gz
#
# The editor draws with the game's shaders and textures and installs no
# copy of them: the launcher finds the game's data folder relative to its
# own place, KLINKERT_EDITOR_ASSETS_DIR first (where this build puts the
# game's files), then the game's Debian layout.
include(GNUInstallDirs)
set(KLINKERT_EDITOR_ASSETS_DIR "${CMAKE_INSTALL_DATADIR}/klinkert" CACHE STRING
    "The game's data folder relative to the prefix, which the editor's launcher looks in first")
set(KLINKERT_EDITOR_PROGRAM_DIR "${CMAKE_INSTALL_LIBEXECDIR}/klinkert")
set(KLINKERT_EDITOR_STAGE ${PROJECT_BINARY_DIR}/packaging/editor)

file(RELATIVE_PATH KLINKERT_EDITOR_LAUNCHER_TO_PROGRAM "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${KLINKERT_EDITOR_PROGRAM_DIR}/klinkert-editor")
file(RELATIVE_PATH KLINKERT_EDITOR_LAUNCHER_TO_ASSETS "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${KLINKERT_EDITOR_ASSETS_DIR}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/klinkert-editor.in
               ${KLINKERT_EDITOR_STAGE}/klinkert-editor @ONLY)
set(KLINKERT_VERSION ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/klinkert-editor.6
               ${KLINKERT_EDITOR_STAGE}/klinkert-editor.6 @ONLY)

# The manual page compressed as Debian keeps it (no name, no time stamp).
find_program(KLINKERT_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${KLINKERT_EDITOR_STAGE}/klinkert-editor.6.gz
  COMMAND ${KLINKERT_GZIP} -9 -n -c ${KLINKERT_EDITOR_STAGE}/klinkert-editor.6
          > ${KLINKERT_EDITOR_STAGE}/klinkert-editor.6.gz
  DEPENDS ${KLINKERT_EDITOR_STAGE}/klinkert-editor.6
  VERBATIM)
add_custom_target(klinkert_editor_docs ALL DEPENDS ${KLINKERT_EDITOR_STAGE}/klinkert-editor.6.gz)

# The launcher's folder is chosen as the install runs, by the prefix, as the
# game's is; both lie one level below the prefix, so the paths the launcher
# follows hold for either.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(klinkert_editor_bindir games)
  else()
    set(klinkert_editor_bindir ${CMAKE_INSTALL_BINDIR})
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${klinkert_editor_bindir}\" TYPE PROGRAM
       FILES \"${KLINKERT_EDITOR_STAGE}/klinkert-editor\")
")
install(TARGETS klinkert-editor RUNTIME DESTINATION ${KLINKERT_EDITOR_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.klinkert.Klinkert.Editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KLINKERT_EDITOR_STAGE}/klinkert-editor.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
