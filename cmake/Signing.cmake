# Authenticode signing of the Windows files that ship: optional, and off by default.
#
# A certificate is configured by cache variables, which take their first value from the
# environment of the first configure (scripts/build-all.sh configures both trees from it):
#   TESSARO_SIGN_PKCS12           a PKCS#12 file holding the certificate chain and the key, or
#   TESSARO_SIGN_CERT, TESSARO_SIGN_KEY   the certificate chain and the key as files;
#   TESSARO_SIGN_TIMESTAMP_URL    an RFC 3161 timestamp server (optional).
# The password is read at build time from the environment variable TESSARO_SIGN_PASSWORD by
# sign-windows-file.sh; it is never a cache variable or on a command line.
set(TESSARO_SIGN_PKCS12 "$ENV{TESSARO_SIGN_PKCS12}" CACHE FILEPATH "PKCS#12 file to sign the Windows files with")
set(TESSARO_SIGN_CERT "$ENV{TESSARO_SIGN_CERT}" CACHE FILEPATH "Certificate chain to sign the Windows files with")
set(TESSARO_SIGN_KEY "$ENV{TESSARO_SIGN_KEY}" CACHE FILEPATH "Key of that certificate")
set(TESSARO_SIGN_TIMESTAMP_URL "$ENV{TESSARO_SIGN_TIMESTAMP_URL}" CACHE STRING "RFC 3161 timestamp server")

set(TESSARO_SIGNING OFF)
if(TESSARO_SIGN_PKCS12 OR (TESSARO_SIGN_CERT AND TESSARO_SIGN_KEY))
  find_program(OSSLSIGNCODE_PROGRAM osslsigncode REQUIRED)
  set(TESSARO_SIGNING ON)
elseif(TESSARO_SIGN_CERT OR TESSARO_SIGN_KEY)
  message(FATAL_ERROR "Signing needs both TESSARO_SIGN_CERT and TESSARO_SIGN_KEY (or TESSARO_SIGN_PKCS12)")
endif()

# tessaro_signing_command(<variable> FILE <file> DESCRIPTION <text>)
#
# Sets <variable> to the command that signs <file> in place, for a custom command or a
# POST_BUILD step; to nothing when no certificate is configured.
function(tessaro_signing_command variable)
  cmake_parse_arguments(ARG "" "FILE;DESCRIPTION" "" ${ARGN})
  set(command)
  if(TESSARO_SIGNING)
    set(pkcs12 -)
    set(certificate -)
    set(key -)
    set(timestamp -)
    if(TESSARO_SIGN_PKCS12)
      set(pkcs12 "${TESSARO_SIGN_PKCS12}")
    else()
      set(certificate "${TESSARO_SIGN_CERT}")
      set(key "${TESSARO_SIGN_KEY}")
    endif()
    if(TESSARO_SIGN_TIMESTAMP_URL)
      set(timestamp "${TESSARO_SIGN_TIMESTAMP_URL}")
    endif()
    set(command "${PROJECT_SOURCE_DIR}/cmake/sign-windows-file.sh" "${ARG_FILE}" "${ARG_DESCRIPTION}" "${pkcs12}"
                "${certificate}" "${key}" "${timestamp}")
  endif()
  set(${variable} "${command}" PARENT_SCOPE)
endfunction()
