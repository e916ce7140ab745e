# tessaro_embed_text(<target> <variable> <file>...): compiles the files' text, joined in order,
# into <target> as `extern const char <variable>[]` (namespace Tessaro::Embedded), so that a
# plug-in carries its OpenCL C sources as they stand in the tree. The text is rebuilt when a
# file changes.
function(tessaro_embed_text target variable)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${variable}.cpp")
  set(inputs)
  foreach(file IN LISTS ARGN)
    get_filename_component(path "${file}" ABSOLUTE)
    list(APPEND inputs "${path}")
  endforeach()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DVARIABLE=${variable} "-DINPUTS=${inputs}"
            -P "${PROJECT_SOURCE_DIR}/cmake/embed-text.cmake"
    DEPENDS ${inputs} "${PROJECT_SOURCE_DIR}/cmake/embed-text.cmake"
    COMMENT "Embedding ${variable}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
endfunction()
