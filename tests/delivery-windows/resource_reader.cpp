// Reads what a Windows file says about itself, the way Explorer and the loader read it, and
// prints it for a test to compare with what the file must say:
//
//   resource_reader version|manifest|activation|icons <file>
//
// Answers 0 when the part was read, 1 when the file or the part is missing, 2 on a wrong
// command line.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "resource_report.h"
#include "utf8_text.h"

void printLine(const char* label, const std::string& text) {
  std::fwrite(label, 1, std::strlen(label), stdout);
  std::fwrite(": ", 1, 2, stdout);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

void printLine(const char* label, const std::wstring& text) { printLine(label, utf8(text)); }

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: resource_reader version|manifest|activation|icons <file>\n");
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);  // the manifest's own line ends, and \n elsewhere
  const std::wstring part = argv[1];
  const wchar_t* file = argv[2];
  bool read = false;
  if (part == L"version") {
    read = printVersionInfo(file);
  } else if (part == L"manifest") {
    read = printManifestText(file);
  } else if (part == L"activation") {
    read = printActivationContext(file);
  } else if (part == L"icons") {
    read = printIconGroups(file);
  } else {
    std::fprintf(stderr, "resource_reader: unknown part\n");
    return 2;
  }
  std::fflush(stdout);
  return read ? 0 : 1;
}
