# The image libraries of a build that cannot use the system's (the browser
# build, the Windows cross-build): zlib, libpng and libjpeg built from
# Debian's sources by scripts/web or scripts/windows into PREFIX (lib/ and
# include/), imported under the names the find modules give.
#
#   klinkert_import_image_libraries(<prefix> <what builds them>)
function(klinkert_import_image_libraries prefix builder)
  foreach(library z png jpeg)
    if(NOT EXISTS ${prefix}/lib/lib${library}.a)
      message(FATAL_ERROR "no lib${library}.a in '${prefix}': build with ${builder}")
    endif()
  endforeach()
  foreach(target ZLIB::ZLIB PNG::PNG JPEG::JPEG)
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
  endforeach()
  set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libz.a)
  set_target_properties(PNG::PNG PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libpng.a
                        INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
  set_target_properties(JPEG::JPEG PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libjpeg.a)
endfunction()
