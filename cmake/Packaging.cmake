# The release for Windows users: carousel-<version>-win64.zip, made by
#   cmake --build <dir> --target package
# It holds the program, its two demo images, a README, the licence and the
# third-party notices. The program is this build's optimised executable
# (RelWithDebInfo, -O2) with its debug information and symbols moved out
# into Project1.exe.debug, which stays beside the zip; the stripped copy
# points to it through a debug link.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(CAROUSEL_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-x86-64-dev/copyright
    CACHE FILEPATH "Copyright file of the MinGW-w64 C runtime and winpthreads")
set(CAROUSEL_GCC_COPYRIGHT /usr/share/doc/gcc-mingw-w64-x86-64-posix/copyright
    CACHE FILEPATH "Copyright file of the MinGW-w64 GCC runtime libraries")
foreach(file ${CAROUSEL_MINGW_COPYRIGHT} ${CAROUSEL_GCC_COPYRIGHT}
        ${CAROUSEL_LIBJPEG_SOURCE}/LICENSE.md ${CAROUSEL_LIBJPEG_SOURCE}/README.ijg)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "Licence file ${file} not found; run scripts/setup.sh")
  endif()
endforeach()
if(NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  message(WARNING "The release zip will hold a ${CMAKE_BUILD_TYPE} build, not an optimised one")
endif()
if(NOT CMAKE_OBJCOPY)
  message(FATAL_ERROR "objcopy of the MinGW-w64 binutils not found; run scripts/setup.sh")
endif()

set(CAROUSEL_RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
set(CAROUSEL_RELEASE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CAROUSEL_RELEASE_ZIP ${CAROUSEL_RELEASE_DIR}/${CAROUSEL_RELEASE_NAME}.zip)
set(CAROUSEL_RELEASE_DEBUG ${CAROUSEL_RELEASE_DIR}/Project1.exe.debug)
# Made when configuring, outside release/, which holds only what the package target makes.
set(_texts ${CMAKE_BINARY_DIR}/packaging)

# Texts for Windows users, with Windows line endings.
set(CAROUSEL_README_TITLE "${PROJECT_DESCRIPTION} ${PROJECT_VERSION}")
string(LENGTH "${CAROUSEL_README_TITLE}" _length)
string(REPEAT "=" ${_length} CAROUSEL_README_RULE)
configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt.in ${_texts}/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

install(FILES ${PROJECT_SOURCE_DIR}/assets/cardring.bmp ${PROJECT_SOURCE_DIR}/assets/back.bmp
              ${_texts}/README.txt ${_texts}/LICENSE.txt
        DESTINATION . COMPONENT release)

# The stripped program, its debug file and the notices are made as the release
# component is installed, that is by the package target alone, not in every build.
set(_notices ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/third_party_notices.py
    --version ${PROJECT_VERSION} --libjpeg-source ${CAROUSEL_LIBJPEG_SOURCE}
    --mingw-copyright ${CAROUSEL_MINGW_COPYRIGHT} --gcc-copyright ${CAROUSEL_GCC_COPYRIGHT})
install(CODE "
  set(CAROUSEL_PROGRAM [[$<TARGET_FILE:Project1>]])
  set(CAROUSEL_RELEASE_DEBUG [[${CAROUSEL_RELEASE_DEBUG}]])
  set(CAROUSEL_OBJCOPY [[${CMAKE_OBJCOPY}]])
  set(CAROUSEL_NOTICES_COMMAND [[${_notices}]])
  include([[${CMAKE_CURRENT_LIST_DIR}/InstallRelease.cmake]])"
  COMPONENT release)

# One flat zip of the release component alone.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_FILE_NAME ${CAROUSEL_RELEASE_NAME})
set(CPACK_PACKAGE_DIRECTORY ${CAROUSEL_RELEASE_DIR})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};release;/")
# The package_source target: the sources alone, without build trees or Git data.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-src)
# CPack reads these patterns back from a CMake file: backslashes written twice.
string(REGEX REPLACE "([][+.*?()^$|])" "\\\\\\\\\\1" _source_pattern ${PROJECT_SOURCE_DIR})
set(CPACK_SOURCE_IGNORE_FILES "^${_source_pattern}/(\\\\.git|build[^/]*|out)(/|$)" "\\\\.swp$")
include(CPack)
