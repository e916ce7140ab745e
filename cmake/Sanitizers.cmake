# Sanitizer builds, chosen by TESSARO_SANITIZE:
#   OFF                   none
#   address (or ON)       address and undefined-behaviour sanitizers
#   thread                thread sanitizer
# Every finding aborts: undefined behaviour does not recover, and the test scripts set
# halt_on_error for the rest, so a finding fails the test that caused it.
# Sanitizer trees build at -O1: the suite runs in a fraction of the -O0 time and the
# reports keep their stack traces thanks to the frame pointers. The global property
# TESSARO_SANITIZED tells the rest of the build that this is a sanitizer tree.
set(TESSARO_SANITIZE_VALUES OFF address thread)

function(tessaro_apply_sanitizers mode)
  string(TOLOWER "${mode}" mode)
  if(mode STREQUAL "on")
    set(mode address)
  endif()
  if(mode STREQUAL "off" OR mode STREQUAL "")
    return()
  elseif(mode STREQUAL "address")
    # float-cast-overflow is not part of "undefined" in GCC; hostile pixel and parameter
    # values make it matter.
    set(flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  elseif(mode STREQUAL "thread")
    set(flags -fsanitize=thread)
  else()
    message(FATAL_ERROR "TESSARO_SANITIZE is '${mode}'; use one of: ${TESSARO_SANITIZE_VALUES}")
  endif()
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "TESSARO_SANITIZE works in native builds only")
  endif()
  message(STATUS "Sanitizers: ${mode}")
  set_property(GLOBAL PROPERTY TESSARO_SANITIZED ON)
  add_compile_options(${flags} -fno-omit-frame-pointer -O1)
  add_link_options(${flags})
endfunction()
