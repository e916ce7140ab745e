# add_ofx_bundle(<target> NAME <Name> [OUTPUT_DIR <dir>] [DESCRIPTION <text>] SOURCES <src>...)
#
# Builds an OFX plug-in as a module with hidden symbols, suffix ".ofx" and no prefix, at
#   <dir>/<Name>.ofx.bundle/Contents/<arch>/<Name>.ofx
# where <arch> is Win64 in the Windows cross build and Linux-x86-64 natively. <dir>
# defaults to <build>/bundles. The OFX support layer is linked in; only its two entry
# points are exported. Linux modules are linked for the baseline described below. With a
# DESCRIPTION, the Win64 file carries a version resource that describes it so (see
# WindowsResources.cmake).
if(WIN32)
  set(OFX_ARCH "Win64")
else()
  set(OFX_ARCH "Linux-x86-64")
endif()

set(OFX_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/ofx_exports.map")

# Linux plug-ins load into hosts on distributions older than the build machine, so they are
# linked for a baseline: glibc 2.28 with GCC 8's C++ runtime (the base of RHEL/Rocky 8).
# - The C++ runtime is linked in (-static-libstdc++): no GLIBCXX or CXXABI symbol is imported,
#   and the version script keeps the runtime's symbols out of the host's namespace.
# - The unwinder stays the system's libgcc_s (symbols of GCC 3.0 to 4.2): the static one would
#   import glibc 2.35's _dl_find_object. The runtime's per-thread exception state also makes
#   the module need glibc's loader, ld-linux-x86-64.so.2, for __tls_get_addr (GLIBC_2.3).
# - The runtime and the inline code of this compiler's headers reference a few glibc symbols
#   that the linker would bind to this machine's newest versions. Each is redirected with
#   --wrap to ofx/linux/glibc_baseline.cpp, which calls it at its glibc 2.28 version (.symver)
#   or stands in for it. Up to glibc 2.33 the pinned pthread functions live in libpthread, so
#   the module needs libpthread.so.0 by name.
# - Every import is bound when the host loads the module (-z now): a system that lacks one
#   refuses the module at once, naming the symbol, instead of failing in the middle of a render.
# In every tree but the sanitizer ones: their runtimes need the shared C++ runtime, and their
# plug-ins are never shipped. tests/bundles/check-linux-baseline.sh checks the result and names any
# symbol or library past the baseline; a new one goes into this list and that file.
set(OFX_LINUX_BASELINE_WRAPS pthread_once __pthread_key_create __libc_single_threaded arc4random)

function(ofx_link_linux_baseline target)
  list(TRANSFORM OFX_LINUX_BASELINE_WRAPS PREPEND "-Wl,--wrap=" OUTPUT_VARIABLE wraps)
  target_link_libraries(${target} PRIVATE ofx_linux_baseline)
  target_link_options(${target} PRIVATE
    -static-libstdc++
    ${wraps}
    # The runtime refers to it weakly only: link it in rather than import it without a version.
    -Wl,--undefined=__cxa_pure_virtual
    -Wl,-z,now
    -Wl,--push-state,--no-as-needed,-l:libpthread.so.0,--pop-state)
endfunction()

function(add_ofx_bundle target)
  cmake_parse_arguments(ARG "" "NAME;OUTPUT_DIR;DESCRIPTION" "SOURCES" ${ARGN})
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
  if(NOT WIN32)
    # Hidden visibility alone lets unique template statics of the standard library escape
    # into the dynamic symbol table; the version script keeps the exports to the two.
    target_link_options(${target} PRIVATE "-Wl,--version-script=${OFX_EXPORTS_MAP}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${OFX_EXPORTS_MAP}")
    get_property(sanitized GLOBAL PROPERTY TESSARO_SANITIZED)
    if(NOT sanitized)
      ofx_link_linux_baseline(${target})
    endif()
  endif()
  # Strip release plug-ins: a user's host loads them, nobody debugs them there.
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-s>)
  if(WIN32 AND ARG_DESCRIPTION)
    tessaro_version_resource(${target} DESCRIPTION "${ARG_DESCRIPTION}" FILE_NAME "${ARG_NAME}.ofx")
    # Shipped plug-ins are signed when a certificate is configured, before anything packs them.
    tessaro_signing_command(sign FILE "$<TARGET_FILE:${target}>" DESCRIPTION "${ARG_DESCRIPTION}")
    if(sign)
      add_custom_command(TARGET ${target} POST_BUILD COMMAND ${sign} VERBATIM)
    endif()
  endif()
  set_property(TARGET ${target} PROPERTY OFX_BUNDLE_DIR "${ARG_OUTPUT_DIR}/${ARG_NAME}.ofx.bundle")
endfunction()

# add_ofx_bundle_files(<target> SOURCE_DIR <dir> IDENTIFIER <plug-in id>)
#
# Writes Contents/Info.plist from bundles/Info.plist.in (the bundle's name, identifier and the
# project's version, CR LF line ends) and copies the other non-code files of a bundle next to
# its binary: <dir>/PkgInfo into Contents/, and <dir>/<id>.png and <id>.svg into
# Contents/Resources/, byte for byte, whenever they change.
function(add_ofx_bundle_files target)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;IDENTIFIER" "" ${ARGN})
  get_property(bundle TARGET ${target} PROPERTY OFX_BUNDLE_DIR)
  get_filename_component(BUNDLE_NAME "${bundle}" NAME)
  string(REPLACE ".ofx.bundle" "" BUNDLE_NAME "${BUNDLE_NAME}")
  set(BUNDLE_IDENTIFIER "${ARG_IDENTIFIER}")
  configure_file("${PROJECT_SOURCE_DIR}/bundles/Info.plist.in" "${bundle}/Contents/Info.plist" @ONLY NEWLINE_STYLE CRLF)
  set(pairs
    "${ARG_SOURCE_DIR}/PkgInfo|${bundle}/Contents/PkgInfo"
    "${ARG_SOURCE_DIR}/${ARG_IDENTIFIER}.png|${bundle}/Contents/Resources/${ARG_IDENTIFIER}.png"
    "${ARG_SOURCE_DIR}/${ARG_IDENTIFIER}.svg|${bundle}/Contents/Resources/${ARG_IDENTIFIER}.svg")
  set(outputs "")
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    add_custom_command(OUTPUT "${to}" COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${to}" DEPENDS "${from}" VERBATIM)
    list(APPEND outputs "${to}")
  endforeach()
  add_custom_target(${target}_bundle_files ALL DEPENDS ${outputs})
  add_dependencies(${target} ${target}_bundle_files)
endfunction()

# install_ofx_bundle(<target> DESTINATION <dir>)
#
# Installs the whole bundle of an add_ofx_bundle target as <dir>/<Name>.ofx.bundle: the
# binary under Contents/<arch>, Info.plist, PkgInfo and Resources, the layout OFX hosts scan.
# A relative <dir> lies under the install prefix.
function(install_ofx_bundle target)
  cmake_parse_arguments(ARG "" "DESTINATION" "" ${ARGN})
  if(NOT ARG_DESTINATION)
    message(FATAL_ERROR "install_ofx_bundle(${target}): DESTINATION is required")
  endif()
  get_property(bundle TARGET ${target} PROPERTY OFX_BUNDLE_DIR)
  get_filename_component(bundle_name "${bundle}" NAME)
  set(contents "${ARG_DESTINATION}/${bundle_name}/Contents")
  install(TARGETS ${target} LIBRARY DESTINATION "${contents}/${OFX_ARCH}" COMPONENT plugins)
  install(FILES "${bundle}/Contents/Info.plist" "${bundle}/Contents/PkgInfo" DESTINATION "${contents}" COMPONENT plugins)
  install(DIRECTORY "${bundle}/Contents/Resources" DESTINATION "${contents}" COMPONENT plugins)
endfunction()
