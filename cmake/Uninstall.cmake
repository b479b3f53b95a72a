# Removes what a prefix install put in place, as the install recorded it.
#
#   cmake -DMANIFEST=<record> -P Uninstall.cmake
#
# The record (cmake/Install.cmake writes it) lists one absolute path a line:
# the installed files, then the game's own folders, each ending in "/",
# which are removed once no file is left in them. Folders the game shares
# with others (bin, share/icons ...) stay. The record is removed last, so a
# second uninstall says there is nothing to remove.
if(NOT MANIFEST)
  message(FATAL_ERROR "usage: cmake -DMANIFEST=<record> -P Uninstall.cmake")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(STATUS "Nothing to uninstall: no install has been recorded in ${MANIFEST}")
  return()
endif()

file(STRINGS "${MANIFEST}" entries)
set(folders "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "/$")
    list(APPEND folders "${entry}")
  elseif(EXISTS "${entry}" OR IS_SYMLINK "${entry}")
    message(STATUS "Removing: ${entry}")
    file(REMOVE "${entry}")
  endif()
endforeach()

foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}")
    file(GLOB_RECURSE left LIST_DIRECTORIES false "${folder}*")
    if(left)
      message(STATUS "Keeping ${folder}: it holds files the install did not put there")
    else()
      message(STATUS "Removing: ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
