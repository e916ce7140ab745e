// Prints what Windows' MultiByteToWideChar(CP_UTF8, 0) makes of each tricky byte string, one
// line per case: the case number, then the UTF-16 code units in hex. With --native it prints
// the installer's own decoder instead; the test compares the two outputs.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "installer/wide_text.h"
#include "tricky_utf8_cases.h"

namespace {

std::u16string windowsDecode(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, nullptr, 0);
  if (units <= 0) return u"<error>";
  std::wstring buffer(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, buffer.data(), units);
  return std::u16string(buffer.begin(), buffer.end());
}

}  // namespace

int main(int argc, char** argv) {
  const bool native = argc > 1 && std::strcmp(argv[1], "--native") == 0;
  int index = 0;
  for (const auto& c : Tessaro::Installer::Testing::kTrickyUtf8) {
    const auto decoded = native ? Tessaro::Installer::decodeUtf8LikeWindows(c.bytes) : windowsDecode(c.bytes);
    std::printf("%d", index++);
    for (const char16_t unit : decoded) std::printf(" %04X", static_cast<unsigned>(unit));
    std::printf("  # %s\n", c.name);
  }
  return 0;
}
