# libjpeg-turbo from Debian's own source package, cross-built as a static
# library with its SIMD code, inside the build tree.
include(ExternalProject)

set(CAROUSEL_DEPS_DIR ${CMAKE_BINARY_DIR}/_deps)
# scripts/setup.sh unpacks the source package here; configuring only uses it.
set(CAROUSEL_SOURCES ${CAROUSEL_DEPS_DIR}/src CACHE PATH
    "Debian source packages fetched by scripts/setup.sh")
file(GLOB _jpeg_src LIST_DIRECTORIES true ${CAROUSEL_SOURCES}/libjpeg-turbo-[0-9]*)
list(FILTER _jpeg_src EXCLUDE REGEX "\\.(tar|dsc|gz|xz)")
if(NOT _jpeg_src)
  message(FATAL_ERROR "libjpeg-turbo sources not found in ${CAROUSEL_SOURCES}; fetch them with "
                      "CAROUSEL_SOURCES=${CAROUSEL_SOURCES} scripts/setup.sh")
endif()
list(GET _jpeg_src 0 CAROUSEL_LIBJPEG_SOURCE)
cmake_path(GET CAROUSEL_LIBJPEG_SOURCE FILENAME _jpeg_name)

set(_jpeg_prefix ${CAROUSEL_DEPS_DIR}/libjpeg-turbo)
set(_jpeg_lib ${_jpeg_prefix}/lib/libjpeg.a)
ExternalProject_Add(libjpeg_turbo_build
  SOURCE_DIR ${CAROUSEL_LIBJPEG_SOURCE}
  # One build folder per source folder: a new source package builds afresh.
  BINARY_DIR ${CAROUSEL_DEPS_DIR}/libjpeg-turbo-build/${_jpeg_name}
  INSTALL_DIR ${_jpeg_prefix}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    # Absolute: its install-dir logic would put a relative one in the build tree.
    -DCMAKE_INSTALL_LIBDIR=<INSTALL_DIR>/lib
    -DENABLE_SHARED=OFF
    -DENABLE_STATIC=ON
    -DWITH_SIMD=ON
    -DREQUIRE_SIMD=ON
    -DWITH_TURBOJPEG=OFF
    -DWITH_JPEG8=OFF
  BUILD_BYPRODUCTS ${_jpeg_lib}
  CMAKE_GENERATOR Ninja
  # Its own configure, build and install output, some 200 lines, goes to one
  # log a step in _deps/logs/; a failing step names its log and prints its end.
  LOG_DIR ${CAROUSEL_DEPS_DIR}/logs
  LOG_CONFIGURE ON
  LOG_BUILD ON
  LOG_INSTALL ON
  LOG_MERGED_STDOUTERR ON
  LOG_OUTPUT_ON_FAILURE ON
)
file(MAKE_DIRECTORY ${_jpeg_prefix}/include)
add_library(libjpeg STATIC IMPORTED GLOBAL)
set_target_properties(libjpeg PROPERTIES
  IMPORTED_LOCATION ${_jpeg_lib}
  INTERFACE_INCLUDE_DIRECTORIES ${_jpeg_prefix}/include)
add_dependencies(libjpeg libjpeg_turbo_build)
