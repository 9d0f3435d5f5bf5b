option(CAROUSEL_WERROR "Treat compiler warnings as errors" OFF)

function(carousel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                         -Wnon-virtual-dtor -Wold-style-cast -Wcast-align)
  if(CAROUSEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
