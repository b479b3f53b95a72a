# Installation of the level editor, beside the game, in the folders of
# cmake/InstallLayout.cmake:
#
#   ${CMAKE_INSTALL_BINDIR}/klinkert-editor                  the launcher
#   ${KLINKERT_INSTALL_PROGRAMDIR}/klinkert-editor           the program (private)
#   ${CMAKE_INSTALL_DATAROOTDIR}/applications/<id>.Editor.desktop
#   ${CMAKE_INSTALL_MANDIR}/man6/klinkert-editor.6.gz
#
# The editor draws with the game's shaders and textures and installs no
# copy of them: its launcher finds the game's data folder of the same
# install relative to its own place.
set(KLINKERT_EDITOR_STAGE ${PROJECT_BINARY_DIR}/packaging/editor)

klinkert_install_program(klinkert-editor ${PROJECT_SOURCE_DIR}/packaging/klinkert-editor.in)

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

install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.klinkert.Klinkert.Editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${KLINKERT_EDITOR_STAGE}/klinkert-editor.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
