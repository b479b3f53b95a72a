# Installation, the uninstall target and the quick local Debian package.
#
# `cmake --install <build> [--prefix <prefix>]` puts Klinkert into the
# folders that cmake/InstallLayout.cmake names (GNUInstallDirs variables,
# set when configuring): the launcher, the program, the assets, the
# desktop files, the manual page and the documentation.
#
# `uninstall` removes what the last `cmake --install` from this build
# folder put in place, as CMake recorded it in install_manifest.txt, and
# the game's own folders once they are empty. Building the package with
# CPack installs into a staging folder; it keeps the record of the last
# real install as it was.
#
# Debian's own road is debian/ (dpkg-buildpackage); `--target package`
# builds a quick local package from this build folder with CPack. Both
# take the version, the date and the package's fields from debian/changelog
# and debian/control, so two builds of the same source give the same bytes.
set(KLINKERT_APP_ID "org.klinkert.Klinkert")
set(KLINKERT_DEBIAN ${PROJECT_SOURCE_DIR}/debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${KLINKERT_DEBIAN}/changelog ${KLINKERT_DEBIAN}/control)

# --- The version and date: debian/changelog's latest entry ----------------
# "klinkert (<upstream>-<revision>) ...": the upstream version must be the
# project's. The date is the entry's, as dpkg reads it (dh does the same for
# the Debian road).
file(STRINGS ${KLINKERT_DEBIAN}/changelog KLINKERT_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KLINKERT_CHANGELOG_TOP MATCHES "^klinkert \\(${PROJECT_VERSION}-([0-9][0-9a-z.+~]*)\\) ")
  message(FATAL_ERROR "debian/changelog starts with '${KLINKERT_CHANGELOG_TOP}'; "
                      "its latest entry must be for version ${PROJECT_VERSION}-<revision>")
endif()
set(KLINKERT_DEBIAN_REVISION ${CMAKE_MATCH_1})
find_program(KLINKERT_DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(KLINKERT_DPKG_PARSECHANGELOG)
  execute_process(
    COMMAND ${KLINKERT_DPKG_PARSECHANGELOG} -l ${KLINKERT_DEBIAN}/changelog -STimestamp
    OUTPUT_VARIABLE KLINKERT_CHANGELOG_TIMESTAMP OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT KLINKERT_CHANGELOG_TIMESTAMP MATCHES "^[0-9]+$")
    message(FATAL_ERROR "dpkg-parsechangelog could not read the date of debian/changelog")
  endif()
else()
  set(KLINKERT_CHANGELOG_TIMESTAMP "")
  message(STATUS "dpkg-parsechangelog not found (dpkg-dev): the CPack package carries the build's own times")
endif()

# --- The game and its launcher.
if(TARGET klinkert)
  klinkert_install_program(klinkert ${KLINKERT_PACKAGING}/klinkert.in)
else()
  message(STATUS "Install: the game program is not defined yet; it is left out of the install")
endif()

# --- The assets, laid out as the program reads them relative to its working folder.
foreach(dir levels shaders textures)
  if(EXISTS ${PROJECT_SOURCE_DIR}/assets/${dir})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/${dir}
            DESTINATION "${KLINKERT_INSTALL_ASSETSDIR}"
            PATTERN ".*" EXCLUDE
            PATTERN "*~" EXCLUDE)
  else()
    message(WARNING "Install: assets/${dir} is missing; the installed game will not start")
  endif()
endforeach()

# --- Desktop integration.
install(FILES ${KLINKERT_PACKAGING}/${KLINKERT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${KLINKERT_PACKAGING}/${KLINKERT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(DIRECTORY ${KLINKERT_PACKAGING}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)

# --- The manual page and the changelog, compressed as Debian keeps them
# (gzip without a name or a time stamp, so the bytes depend on the text
# alone). The changelog is the Debian one, named so.
find_program(KLINKERT_GZIP gzip REQUIRED)
set(KLINKERT_ASSETS_DIR "${KLINKERT_INSTALL_ASSETSDIR}")
configure_file(${KLINKERT_PACKAGING}/klinkert.6 ${KLINKERT_STAGE}/klinkert.6 @ONLY)
set(KLINKERT_MANUAL_GZ ${KLINKERT_STAGE}/klinkert.6.gz)
set(KLINKERT_CHANGELOG_GZ ${KLINKERT_STAGE}/changelog.Debian.gz)
foreach(pair "${KLINKERT_STAGE}/klinkert.6|${KLINKERT_MANUAL_GZ}"
             "${KLINKERT_DEBIAN}/changelog|${KLINKERT_CHANGELOG_GZ}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${KLINKERT_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
endforeach()
add_custom_target(klinkert_docs ALL DEPENDS ${KLINKERT_MANUAL_GZ} ${KLINKERT_CHANGELOG_GZ})
install(FILES ${KLINKERT_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${KLINKERT_DEBIAN}/copyright ${KLINKERT_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Lintian's overrides for the package, in both roads to it (the
# file says why each is there).
install(FILES ${KLINKERT_PACKAGING}/lintian-overrides/klinkert
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides)

# --- Uninstall: CMake's record of the last install, and the game's own
# folders, which go once no file is left in them.
set(KLINKERT_OWN_FOLDERS "${KLINKERT_INSTALL_PROGRAMDIR}" "${KLINKERT_INSTALL_ASSETSDIR}"
    "${CMAKE_INSTALL_DOCDIR}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/klinkert-uninstall.cmake CONTENT
"# Made by cmake/Install.cmake: cmake/Uninstall.cmake with this build's folders.
#   cmake [-DMANIFEST=<record>] -P klinkert-uninstall.cmake
if(NOT MANIFEST)
  set(MANIFEST \"${PROJECT_BINARY_DIR}/install_manifest.txt\")
endif()
set(OWN_FOLDERS \"${KLINKERT_OWN_FOLDERS}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake\")
")
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -P ${PROJECT_BINARY_DIR}/klinkert-uninstall.cmake
  COMMENT "Removing what the last install from this build folder put in place"
  VERBATIM)

# --- The quick local Debian package (CPack), its fields from debian/control.
# debian_field(<variable> <paragraph> <field>): a field's first line.
function(debian_field variable paragraph field)
  if(paragraph MATCHES "(^|\n)${field}: *([^\n]*)")
    set(${variable} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  else()
    message(FATAL_ERROR "debian/control has no ${field} field")
  endif()
endfunction()
file(READ ${KLINKERT_DEBIAN}/control control)
string(FIND "${control}" "\nPackage: klinkert\n" at)
string(SUBSTRING "${control}" 0 ${at} source_paragraph)
string(SUBSTRING "${control}" ${at} -1 binary_paragraph)
debian_field(CPACK_PACKAGE_CONTACT "${source_paragraph}" Maintainer)
debian_field(CPACK_DEBIAN_PACKAGE_SECTION "${source_paragraph}" Section)
debian_field(CPACK_DEBIAN_PACKAGE_PRIORITY "${source_paragraph}" Priority)
debian_field(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${binary_paragraph}" Recommends)
debian_field(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${binary_paragraph}" Description)
# The long description: the lines after the summary, each indented by one space.
string(REGEX MATCH "\nDescription: [^\n]*\n(( [^\n]*\n?)+)" long "${binary_paragraph}")
string(REGEX REPLACE "(^|\n) " "\\1" CPACK_PACKAGE_DESCRIPTION "${CMAKE_MATCH_1}")
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "klinkert")
set(CPACK_PACKAGE_VENDOR "The Klinkert developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KLINKERT_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library dependencies come from the program itself, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Read by cpack as it starts: the changelog's date for every time stamp in
# the package (unless SOURCE_DATE_EPOCH is set already), and a copy of the
# record of the last real install, which CPack's staged install overwrites
# and the script after it puts back.
set(manifest ${PROJECT_BINARY_DIR}/install_manifest.txt)
set(kept ${PROJECT_BINARY_DIR}/packaging/install_manifest.kept)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/CPackProject.cmake CONTENT
"# Made by cmake/Install.cmake; cpack includes it as it starts.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT \"${KLINKERT_CHANGELOG_TIMESTAMP}\" STREQUAL \"\")
  set(ENV{SOURCE_DATE_EPOCH} \"${KLINKERT_CHANGELOG_TIMESTAMP}\")
endif()
file(REMOVE \"${kept}\")
if(EXISTS \"${manifest}\")
  file(COPY_FILE \"${manifest}\" \"${kept}\")
endif()
")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/CPackRestoreManifest.cmake CONTENT
"# Made by cmake/Install.cmake; cpack runs it after its staged install.
if(EXISTS \"${kept}\")
  file(RENAME \"${kept}\" \"${manifest}\")
else()
  file(REMOVE \"${manifest}\")
endif()
")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/CPackProject.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/packaging/CPackRestoreManifest.cmake)

# `package_source` packs the source tree without the build folders and history.
set(CPACK_SOURCE_GENERATOR "TXZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/" "/\\\\.cache/")

include(CPack)
