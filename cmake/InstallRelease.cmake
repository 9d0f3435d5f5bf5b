# Run as the release component is installed (cmake/Packaging.cmake): the
# program without its debug information and symbols, which go to
# CAROUSEL_RELEASE_DEBUG beside the zip, the stripped copy pointing to them
# through a debug link; and the third-party notices.
set(_dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
file(MAKE_DIRECTORY ${_dest})
cmake_path(GET CAROUSEL_RELEASE_DEBUG PARENT_PATH _debug_dir)
file(MAKE_DIRECTORY ${_debug_dir})

message(STATUS "Stripping Project1.exe; debug information in ${CAROUSEL_RELEASE_DEBUG}")
execute_process(
  COMMAND ${CAROUSEL_OBJCOPY} --only-keep-debug ${CAROUSEL_PROGRAM} ${CAROUSEL_RELEASE_DEBUG}
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CAROUSEL_OBJCOPY} --strip-all --add-gnu-debuglink=${CAROUSEL_RELEASE_DEBUG}
          ${CAROUSEL_PROGRAM} ${_dest}/Project1.exe
  COMMAND_ERROR_IS_FATAL ANY)

message(STATUS "Collecting the third-party notices")
execute_process(COMMAND ${CAROUSEL_NOTICES_COMMAND} --out ${_dest}/THIRD-PARTY-NOTICES.txt
                COMMAND_ERROR_IS_FATAL ANY)
