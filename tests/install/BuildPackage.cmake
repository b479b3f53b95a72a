# Builds the Debian package of the build folder BINARY_DIR into PACKAGE_DIR,
# removing whatever an earlier run left there, so that the package tests find
# exactly the package of this build.
#
#   cmake -DCPACK=<cpack> -DBINARY_DIR=<build> -DPACKAGE_DIR=<folder> -P BuildPackage.cmake
file(REMOVE_RECURSE "${PACKAGE_DIR}")
execute_process(
  COMMAND "${CPACK}" -G DEB --config "${BINARY_DIR}/CPackConfig.cmake" -B "${PACKAGE_DIR}"
  WORKING_DIRECTORY "${BINARY_DIR}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack could not build the package (${result})")
endif()
