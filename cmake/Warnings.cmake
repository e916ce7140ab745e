# One place for the warning flags of every target we compile. Only the C and C++ compilers
# get them: windres, which compiles a target's resources, takes no warning options.
function(tessaro_warnings target)
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra>")
    if(TESSARO_WERROR)
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:-Werror>)
    endif()
  endif()
endfunction()
