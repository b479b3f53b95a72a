# Removes what the last install put in place, as CMake recorded it.
#
#   cmake -DMANIFEST=<install_manifest.txt> -DOWN_FOLDERS=<folders> -P Uninstall.cmake
#
# (The build folder's klinkert-uninstall.cmake sets both for its install
# rules.) MANIFEST is CMake's record of an install, one absolute path a
# line. OWN_FOLDERS lists the folders that belong to the game alone (the
# program's, the assets', the documentation's), relative to the install
# prefix or absolute: each one that held a recorded file is removed once
# no file is left in it. Folders the game shares with others (bin,
# share/icons ...) stay. The record is removed last, so a second uninstall
# says there is nothing to remove.
if(NOT MANIFEST)
  message(FATAL_ERROR "usage: cmake -DMANIFEST=<record> [-DOWN_FOLDERS=<folders>] -P Uninstall.cmake")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(STATUS "Nothing to uninstall: no install has been recorded in ${MANIFEST}")
  return()
endif()

file(STRINGS "${MANIFEST}" entries)
set(folders "")
foreach(entry IN LISTS entries)
  # The own folder that holds the file, found by its last path segments.
  foreach(own IN LISTS OWN_FOLDERS)
    if(IS_ABSOLUTE "${own}")
      string(FIND "${entry}" "${own}/" at)
      set(folder "${own}")
    else()
      string(FIND "${entry}" "/${own}/" at REVERSE)
      if(at GREATER_EQUAL 0)
        string(SUBSTRING "${entry}" 0 ${at} prefix)
        set(folder "${prefix}/${own}")
      endif()
    endif()
    if(at GREATER_EQUAL 0)
      list(APPEND folders "${folder}")
    endif()
  endforeach()
  if(EXISTS "${entry}" OR IS_SYMLINK "${entry}")
    message(STATUS "Removing: ${entry}")
    file(REMOVE "${entry}")
  endif()
endforeach()

list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}")
    file(GLOB_RECURSE left LIST_DIRECTORIES false "${folder}/*")
    if(left)
      message(STATUS "Keeping ${folder}: it holds files the install did not put there")
    else()
      message(STATUS "Removing: ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
