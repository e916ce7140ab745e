// The version resource of a file as Explorer's Properties -> Details reads it.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resource_report.h"

namespace {

// The names Windows documents for a version's strings; a file that sets others is not read
// by Explorer, so the test sees every string that matters.
constexpr const wchar_t* kStandardNames[] = {
    L"Comments",     L"CompanyName",    L"FileDescription", L"FileVersion",
    L"InternalName", L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename",
    L"PrivateBuild", L"ProductName",    L"ProductVersion",  L"SpecialBuild",
};

std::string fourNumbers(DWORD high, DWORD low) {
  char text[64];
  std::snprintf(text, sizeof(text), "%lu.%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(high)),
                static_cast<unsigned long>(LOWORD(high)), static_cast<unsigned long>(HIWORD(low)),
                static_cast<unsigned long>(LOWORD(low)));
  return text;
}

// Unpadded lower-case digits: 0x2 prints as "0x2", and a full 32-bit value needs only 11
// characters with its terminator.
std::string hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%lx", static_cast<unsigned long>(value));
  return text;
}

// Only an exact match prints the name. Any other combination of bits prints as its number, so a
// test still sees what the file holds.
std::string operatingSystem(DWORD os) { return os == VOS_NT_WINDOWS32 ? "VOS_NT_WINDOWS32" : hex(os); }

std::string fileType(DWORD type) {
  switch (type) {
    case VFT_APP:
      return "VFT_APP";
    case VFT_DLL:
      return "VFT_DLL";
    default:
      return hex(type);
  }
}

}  // namespace

bool printVersionInfo(const wchar_t* file) {
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeW(file, &unused);
  if (size == 0) {
    std::fprintf(stderr, "resource_reader: no version resource (error %lu)\n", GetLastError());
    return false;
  }
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(file, 0, size, block.data())) {
    std::fprintf(stderr, "resource_reader: GetFileVersionInfoW failed (error %lu)\n", GetLastError());
    return false;
  }
  void* value = nullptr;
  UINT length = 0;
  // The pointer that comes back lies inside block, so block must outlive every use of value here
  // and in the string look-ups below.
  if (!VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
    std::fprintf(stderr, "resource_reader: no fixed file information\n");
    return false;
  }
  const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(value);
  printLine("signature",
            fixed.dwSignature == VS_FFI_SIGNATURE ? std::string("valid") : hex(fixed.dwSignature));
  printLine("file version", fourNumbers(fixed.dwFileVersionMS, fixed.dwFileVersionLS));
  printLine("product version", fourNumbers(fixed.dwProductVersionMS, fixed.dwProductVersionLS));
  // The mask says which flag bits are valid. With flags 0x3 and mask 0x1 this prints 0x1.
  printLine("file flags", hex(fixed.dwFileFlags & fixed.dwFileFlagsMask));
  printLine("file os", operatingSystem(fixed.dwFileOS));
  printLine("file type", fileType(fixed.dwFileType));

  // The strings live under the language and code page that the translation names.
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4) {
    // The fixed part is already printed, so a file without a translation still counts as read,
    // just with no strings.
    printLine("translation", std::string("none"));
    return true;
  }
  const auto* pairs = static_cast<const WORD*>(value);
  // The length is in bytes and each pair is two WORDs: 8 bytes give pairs at 0 and 2, while a
  // trailing half pair in 6 bytes is left out.
  for (UINT i = 0; i + 1 < length / 2; i += 2) {
    char text[16];
    std::snprintf(text, sizeof(text), "%04x %04x", pairs[i], pairs[i + 1]);
    printLine("translation", std::string(text));
  }
  wchar_t table[32];
  std::swprintf(table, 32, L"\\StringFileInfo\\%04x%04x\\", pairs[0], pairs[1]);
  for (const wchar_t* name : kStandardNames) {
    const std::wstring path = std::wstring(table) + name;
    // A string the file lacks prints no line, while one that is present but empty prints its label
    // with nothing after it.
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length)) continue;
    // The length counts characters and may include the terminating zero.
    std::wstring text(static_cast<const wchar_t*>(value), length);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    // Narrowing character by character is lossless here because the standard names are plain
    // ASCII.
    const std::string label(name, name + std::wcslen(name));
    printLine(label.c_str(), text);
  }
  return true;
}
