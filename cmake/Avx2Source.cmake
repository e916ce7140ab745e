# tessaro_avx2_source(<target> <source>): adds a source file that is compiled for AVX2, for
# pixel loops the target chooses at run time on processors that have it. AVX2 without FMA:
# the same operations on more lanes, so the same values as the baseline build. GCC for
# 64-bit Windows cannot align the stack to 32 bytes, so there the assembler turns aligned
# vector moves into unaligned ones. Such an object must define no shared (weak) symbol that
# a baseline caller could be linked to (tests/check-wide-object.sh checks it).
function(tessaro_avx2_source target source)
  target_sources(${target} PRIVATE ${source})
  set(options -mavx2 -mno-fma -fschedule-insns -fsched-pressure)
  if(WIN32)
    list(APPEND options -Wa,-muse-unaligned-vector-move)
  endif()
  set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()
