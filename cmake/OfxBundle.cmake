# add_ofx_bundle(<target> NAME <Name> [OUTPUT_DIR <dir>] SOURCES <src>...)
#
# Builds an OFX plug-in as a module with hidden symbols, suffix ".ofx" and no prefix, at
#   <dir>/<Name>.ofx.bundle/Contents/<arch>/<Name>.ofx
# where <arch> is Win64 in the Windows cross build and Linux-x86-64 natively. <dir>
# defaults to <build>/bundles. The OFX support layer is linked in; only its two entry
# points are exported.
if(WIN32)
  set(OFX_ARCH "Win64")
else()
  set(OFX_ARCH "Linux-x86-64")
endif()

function(add_ofx_bundle target)
  cmake_parse_arguments(ARG "" "NAME;OUTPUT_DIR" "SOURCES" ${ARGN})
  if(NOT ARG_NAME)
    message(FATAL_ERROR "add_ofx_bundle(${target}): NAME is required")
  endif()
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR "${CMAKE_BINARY_DIR}/bundles")
  endif()
  set(contents "${ARG_OUTPUT_DIR}/${ARG_NAME}.ofx.bundle/Contents")
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".ofx"
    OUTPUT_NAME "${ARG_NAME}"
    LIBRARY_OUTPUT_DIRECTORY "${contents}/${OFX_ARCH}"
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE ofx_support)
  tessaro_warnings(${target})
  if(WIN32)
    # Strip release plug-ins: a user's host loads them, nobody debugs them there.
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
  endif()
  set_property(TARGET ${target} PROPERTY OFX_BUNDLE_DIR "${ARG_OUTPUT_DIR}/${ARG_NAME}.ofx.bundle")
endfunction()
