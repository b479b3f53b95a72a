# What a Windows user gets, made by the target klinkert_windows_package
# (part of the default build): the stage folder windows/Klinkert (the
# game and the level editor with levels, shaders and textures beside them, LICENSE.txt,
# README.txt), the zip of that folder, klinkert-VERSION-win64.zip, and the
# installer klinkert-VERSION-win64-setup.exe (packaging/windows/klinkert.nsi).
find_program(KLINKERT_MAKENSIS makensis REQUIRED)
set(KLINKERT_WINDOWS_OUT ${CMAKE_BINARY_DIR}/windows)
set(KLINKERT_WINDOWS_STAGE ${KLINKERT_WINDOWS_OUT}/Klinkert)
set(KLINKERT_WINDOWS_ZIP ${KLINKERT_WINDOWS_OUT}/klinkert-${PROJECT_VERSION}-win64.zip)
set(KLINKERT_WINDOWS_SETUP ${KLINKERT_WINDOWS_OUT}/klinkert-${PROJECT_VERSION}-win64-setup.exe)
configure_file(${KLINKERT_WINDOWS_PACKAGING}/README.txt ${KLINKERT_WINDOWS_OUT}/README.txt @ONLY)

# The uninstaller removes the files the installer puts there, by name.
file(GLOB_RECURSE KLINKERT_SHIPPED_ASSETS RELATIVE ${PROJECT_SOURCE_DIR}/assets
     CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set(uninstall_lines "")
foreach(file klinkert.exe klinkert-editor.exe LICENSE.txt README.txt ${KLINKERT_SHIPPED_ASSETS})
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND uninstall_lines "Delete \"$INSTDIR\\${file}\"\n")
endforeach()
file(WRITE ${KLINKERT_WINDOWS_OUT}/uninstall-files.nsh "${uninstall_lines}")

add_custom_command(OUTPUT ${KLINKERT_WINDOWS_ZIP} ${KLINKERT_WINDOWS_SETUP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KLINKERT_WINDOWS_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KLINKERT_WINDOWS_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:klinkert> ${KLINKERT_WINDOWS_STAGE}/klinkert.exe
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:klinkert-editor>
          ${KLINKERT_WINDOWS_STAGE}/klinkert-editor.exe
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${KLINKERT_WINDOWS_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${KLINKERT_WINDOWS_STAGE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${KLINKERT_WINDOWS_OUT}/README.txt ${KLINKERT_WINDOWS_STAGE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KLINKERT_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${KLINKERT_WINDOWS_OUT}
          ${CMAKE_COMMAND} -E tar cf ${KLINKERT_WINDOWS_ZIP} --format=zip Klinkert
  COMMAND ${KLINKERT_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DSTAGE=${KLINKERT_WINDOWS_STAGE}
          -DOUTFILE=${KLINKERT_WINDOWS_SETUP} ${KLINKERT_WINDOWS_PACKAGING}/klinkert.nsi
  DEPENDS klinkert klinkert-editor ${KLINKERT_WINDOWS_PACKAGING}/klinkert.nsi ${KLINKERT_WINDOWS_OUT}/README.txt
          ${PROJECT_SOURCE_DIR}/LICENSE ${KLINKERT_WINDOWS_OUT}/uninstall-files.nsh
          ${KLINKERT_WINDOWS_ICON}
  COMMENT "Packing the zip and the installer for Windows"
  VERBATIM)
add_custom_target(klinkert_windows_package ALL
  DEPENDS ${KLINKERT_WINDOWS_ZIP} ${KLINKERT_WINDOWS_SETUP})
