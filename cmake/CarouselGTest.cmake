# GoogleTest built from Debian's googletest sources with this build's compiler,
# once per build tree, and carousel_gtest() to add a test executable with it.
include_guard(GLOBAL)

set(CAROUSEL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${CAROUSEL_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found at ${CAROUSEL_GTEST_SOURCE}; "
                      "run scripts/setup.sh")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${CAROUSEL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/_deps/googletest
                 EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# A test executable, its cases listed after linking (through the emulator in
# the Windows build) and each registered with CTest. Parameterised cases keep
# the names their suites give them: without NO_PRETTY_VALUES, CTest's name would
# also carry "# GetParam() = " and the value printed, and every line of
# ctest's output would be padded to the longest of them.
#   carousel_gtest(TARGET SOURCES ... [LIBS ...] LABEL NAME [PROPERTIES ...])
# One label: the discovered tests get their properties as a flat list of
# names and values, in which a list of labels would shift every pair after it.
function(carousel_gtest target)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  if(NOT ARG_LABEL OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "carousel_gtest(${target}): one LABEL, and nothing else unknown, please")
  endif()
  add_executable(${target} ${ARG_SOURCES})
  carousel_warnings(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 300
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300 ${ARG_PROPERTIES})
endfunction()
