# Writes OUTPUT: the text of INPUTS (a list of files, joined in order) as one C++ raw string,
# `extern const char VARIABLE[]` in namespace Tessaro::Embedded. Run by tessaro_embed_text.
set(text "")
foreach(input IN LISTS INPUTS)
  file(READ "${input}" part)
  string(APPEND text "${part}")
endforeach()
string(FIND "${text}" ")TESSARO_TEXT\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "embed-text: the text holds the raw string's closing delimiter")
endif()
file(WRITE "${OUTPUT}.part"
  "// Generated from the OpenCL C sources; edit those, not this.\n"
  "namespace Tessaro::Embedded {\n"
  "extern const char ${VARIABLE}[];\n"
  "const char ${VARIABLE}[] = R\"TESSARO_TEXT(${text})TESSARO_TEXT\";\n"
  "}  // namespace Tessaro::Embedded\n")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
