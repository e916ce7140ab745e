# tessaro_assemble_installer(<target> OUTPUT <installer.exe> [INSTALLER <program.exe>]
#                            [SIGN_DESCRIPTION <text>]
#                            ENTRIES <kind> <name> <file> [<kind> <name> <file>]...)
#
# Appends a package with the given entries, in the given order, to a copy of the Windows
# installer program. <kind> is a number or ofx, vst3, lut, document, app, manifest. The
# program defaults to the one in the Windows tree (TESSARO_WINDOWS_BUILD_DIR), which this
# native step does not build: build that tree first. With SIGN_DESCRIPTION, the result is
# signed when a certificate is configured (cmake/Signing.cmake), after the package: the
# signature covers it.
function(tessaro_assemble_installer target)
  cmake_parse_arguments(ARG "" "OUTPUT;INSTALLER;SIGN_DESCRIPTION" "ENTRIES" ${ARGN})
  if(NOT ARG_OUTPUT)
    message(FATAL_ERROR "tessaro_assemble_installer(${target}): OUTPUT is required")
  endif()
  if(NOT ARG_INSTALLER)
    set(ARG_INSTALLER "${TESSARO_WINDOWS_BUILD_DIR}/bin/TessaroInstaller.exe")
  endif()
  list(LENGTH ARG_ENTRIES count)
  math(EXPR remainder "${count} % 3")
  if(NOT remainder EQUAL 0)
    message(FATAL_ERROR "tessaro_assemble_installer(${target}): ENTRIES come in threes: kind, name, file")
  endif()
  set(arguments)
  set(files)
  while(ARG_ENTRIES)
    list(POP_FRONT ARG_ENTRIES kind name file)
    list(APPEND arguments --entry ${kind} ${name} ${file})
    list(APPEND files ${file})
  endwhile()
  set(sign)
  if(ARG_SIGN_DESCRIPTION)
    tessaro_signing_command(sign FILE "${ARG_OUTPUT}" DESCRIPTION "${ARG_SIGN_DESCRIPTION}")
  endif()
  if(sign)
    set(sign COMMAND ${sign})
  endif()
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND tessaro-pack --installer ${ARG_INSTALLER} --output ${ARG_OUTPUT} ${arguments}
    ${sign}
    DEPENDS tessaro-pack ${ARG_INSTALLER} ${files}
    COMMENT "Assembling ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${ARG_OUTPUT})
endfunction()
