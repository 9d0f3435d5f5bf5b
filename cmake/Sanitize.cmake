# CAROUSEL_SANITIZE: a native clang build in which every target is built with
# AddressSanitizer and UndefinedBehaviorSanitizer and instrumented for
# libFuzzer, so that fuzz targets and tests share one set of libraries.
option(CAROUSEL_SANITIZE "Native clang build with ASan, UBSan and fuzzer instrumentation" OFF)

if(CAROUSEL_SANITIZE)
  if(WIN32)
    message(FATAL_ERROR "CAROUSEL_SANITIZE is for native builds only, not for ${CMAKE_SYSTEM_NAME}")
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT CMAKE_C_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CAROUSEL_SANITIZE needs clang (e.g. CC=clang CXX=clang++, or "
                        "cmake --preset native-fuzz); this build uses ${CMAKE_CXX_COMPILER_ID}")
  endif()
  set(CAROUSEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${CAROUSEL_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${CAROUSEL_SANITIZER_FLAGS})
endif()
