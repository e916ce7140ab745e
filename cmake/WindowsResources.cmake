# The Windows resources of the shipped files, compiled by windres in the Windows tree.
#
# tessaro_version_resource(<target> DESCRIPTION <text> FILE_NAME <shipped file name>)
#
# Gives an executable or a module a VERSIONINFO: company and product, the description that
# Explorer and Task Manager show, the name the file ships under (its internal name is that
# without the extension) and the project's version: TESSARO_WINDOWS_VERSION (four numbers)
# as the file version, PROJECT_VERSION as the product version's text. Does nothing outside
# the Windows tree.
set(TESSARO_COMPANY "Tessaro")
set(TESSARO_PRODUCT "Tessaro")
set(TESSARO_COPYRIGHT "Copyright © 2026 Tessaro")
set(TESSARO_VERSION_RC_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/version_info.rc.in")
# Windows versions have four numbers; the project's fourth is 0 unless it names one.
set(tweak 0)
if(NOT "${PROJECT_VERSION_TWEAK}" STREQUAL "")
  set(tweak ${PROJECT_VERSION_TWEAK})
endif()
set(numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${tweak})
string(REPLACE ";" "." TESSARO_WINDOWS_VERSION "${numbers}")
string(REPLACE ";" "," TESSARO_WINDOWS_VERSION_COMMAS "${numbers}")
unset(numbers)
unset(tweak)

if(WIN32)
  enable_language(RC)
endif()

function(tessaro_version_resource target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DESCRIPTION;FILE_NAME" "" ${ARGN})
  if(NOT ARG_DESCRIPTION OR NOT ARG_FILE_NAME)
    message(FATAL_ERROR "tessaro_version_resource(${target}): DESCRIPTION and FILE_NAME are required")
  endif()
  # The texts go into resource strings as they are.
  if("${ARG_DESCRIPTION}${ARG_FILE_NAME}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "tessaro_version_resource(${target}): no quotes or backslashes in the texts")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(RESOURCE_FILE_TYPE VFT_APP)
  else()
    set(RESOURCE_FILE_TYPE VFT_DLL)
  endif()
  set(RESOURCE_DESCRIPTION "${ARG_DESCRIPTION}")
  set(RESOURCE_FILE_NAME "${ARG_FILE_NAME}")
  get_filename_component(RESOURCE_INTERNAL_NAME "${ARG_FILE_NAME}" NAME_WE)
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
  configure_file("${TESSARO_VERSION_RC_TEMPLATE}" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
endfunction()
