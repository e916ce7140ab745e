// The icon groups of a program and the images of its first group, read through the resource
// calls and loaded as icons the way Explorer and the taskbar load them.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resource_report.h"

namespace {

// Opens a program as data, prints the names of its icon groups, then walks the directory of the
// group with id 1. Each directory entry leads by its id to an image resource, which is described
// twice: by its own header bytes and by the icon Windows builds from them. Pointers to resource
// bytes point into the loaded module, so the module is freed only after the last image is printed.
const LPCWSTR kIconImage = MAKEINTRESOURCEW(3);   // RT_ICON
const LPCWSTR kIconGroup = MAKEINTRESOURCEW(14);  // RT_GROUP_ICON

// The icon group's directory as resources hold it (packed to two bytes).
#pragma pack(push, 2)
struct GroupEntry {
  BYTE width;  // 0 means 256
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  // Size of the image as the directory states it; it is compared with the size of the resource
  // itself.
  DWORD bytes;
  // Id of the RT_ICON resource that holds the image. Two-byte packing keeps the entry at 14 bytes;
  // with default alignment it would be padded to 16 and the second entry would be read from the
  // wrong place.
  WORD id;
};
struct GroupHeader {
  WORD reserved;
  WORD type;  // 1 for icons
  WORD count;
};
#pragma pack(pop)

BOOL CALLBACK collectGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  auto& found = *reinterpret_cast<std::vector<std::string>*>(names);
  // A resource name is either a small integer stored in the pointer itself or a real string, so it
  // must be tested before use. Returning TRUE afterwards keeps the enumeration going.
  found.push_back(IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<std::uintptr_t>(name)) : "named");
  return TRUE;
}

std::uint32_t bigEndian(const unsigned char* bytes) {
  // Widening before the shift keeps a top byte of 128 or more out of the sign bit of an int.
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         bytes[3];
}

// The image's own header: "png WxH" or "bitmap WxH, B bits", or "unreadable".
std::string imageHeader(const unsigned char* data, DWORD size) {
  // This answer stays when the data is too short or its bitmap header has another size.
  char text[64] = "unreadable";
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes cover the signature (8), the chunk's length and type (4 each) and the width and
  // height at offsets 16 and 20. The size test comes first so that neither comparison reads past
  // the data.
  if (size >= 24 && std::memcmp(data, kPng, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    std::snprintf(text, sizeof(text), "png %lux%lu", static_cast<unsigned long>(bigEndian(data + 16)),
                  static_cast<unsigned long>(bigEndian(data + 20)));
  } else if (size >= sizeof(BITMAPINFOHEADER)) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, data, sizeof(header));
    // An icon bitmap is as high as the image and its mask together.
    if (header.biSize == sizeof(header))
      std::snprintf(text, sizeof(text), "bitmap %ldx%ld, %u bits", static_cast<long>(header.biWidth),
                    static_cast<long>(header.biHeight / 2), header.biBitCount);
  }
  return text;
}

// The icon Windows makes of the image: "WxH, drawn" when at least half its pixels are
// opaque, "WxH, blank" otherwise, or "does not load".
std::string loadedIcon(const unsigned char* data, DWORD size) {
  // Zero for both sizes, without LR_DEFAULTSIZE, keeps the image's own size instead of scaling it
  // to the system's icon size.
  HICON icon =
      CreateIconFromResourceEx(const_cast<PBYTE>(data), size, TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
  if (icon == nullptr) return "does not load";
  ICONINFO info{};
  // Stays the answer for a monochrome icon, which has only a mask, and when GetIconInfo fails.
  std::string answer = "has no colour bitmap";
  if (GetIconInfo(icon, &info) && info.hbmColor != nullptr) {
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so one vector element per pixel is exactly enough and
    // alpha is the top byte.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(bitmap.bmWidth) *
                                      static_cast<size_t>(bitmap.bmHeight));
    HDC memory = CreateCompatibleDC(nullptr);  // no display needed
    const int rows = GetDIBits(memory, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), pixels.data(),
                               &format, DIB_RGB_COLORS);
    DeleteDC(memory);
    size_t opaque = 0;
    for (std::uint32_t pixel : pixels) opaque += (pixel >> 24) >= 128 ? 1 : 0;
    char text[64];
    // A 32 x 32 icon has 1024 pixels: 512 opaque ones give "drawn", 511 give "blank". An
    // incomplete copy of the rows also counts as blank.
    std::snprintf(text, sizeof(text), "%ldx%ld, %s", static_cast<long>(bitmap.bmWidth),
                  static_cast<long>(bitmap.bmHeight),
                  rows == bitmap.bmHeight && 2 * opaque >= pixels.size() ? "drawn" : "blank");
    answer = text;
  }
  // GetIconInfo creates both bitmaps for the caller, so destroying the icon does not release them.
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  return answer;
}

// One resource's bytes, or nothing.
const unsigned char* resourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type, DWORD& size) {
  // A failed lookup passes null down the chain and leaves size at 0. The returned pointer must not
  // be freed and is valid only while the module stays loaded.
  HRSRC found = FindResourceW(module, name, type);
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  size = found != nullptr ? SizeofResource(module, found) : 0;
  return loaded != nullptr ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
}

}  // namespace

bool printIconGroups(const wchar_t* file) {
  // Loaded as data, the program's code does not run.
  HMODULE module = LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    std::fprintf(stderr, "resource_reader: cannot open the file's resources (error %lu)\n", GetLastError());
    return false;
  }
  std::vector<std::string> groups;
  EnumResourceNamesW(module, kIconGroup, collectGroup, reinterpret_cast<LONG_PTR>(&groups));
  std::string list;
  for (const std::string& group : groups) list += (list.empty() ? "" : " ") + group;
  printLine("icon groups", list.empty() ? std::string("none") : list);

  DWORD size = 0;
  // Looks up id 1 whatever the enumeration listed first.
  const unsigned char* directory = resourceBytes(module, MAKEINTRESOURCEW(1), kIconGroup, size);
  GroupHeader header{};
  // A file without this group is still a valid report, so the answer is true; false means only
  // that the file could not be opened.
  if (directory == nullptr || size < sizeof(header)) {
    FreeLibrary(module);
    return true;
  }
  std::memcpy(&header, directory, sizeof(header));
  // The count is not enough on its own: the entry must also end within the resource. With a count
  // of 4 but 48 bytes, 6 + 3 * 14 = 48 admits three entries and the fourth, ending at 62, is left
  // out.
  for (WORD i = 0; i < header.count && sizeof(header) + (i + 1) * sizeof(GroupEntry) <= size; ++i) {
    GroupEntry entry;
    std::memcpy(&entry, directory + sizeof(header) + i * sizeof(GroupEntry), sizeof(entry));
    const int width = entry.width == 0 ? 256 : entry.width;
    const int height = entry.height == 0 ? 256 : entry.height;
    DWORD imageSize = 0;
    const unsigned char* image = resourceBytes(module, MAKEINTRESOURCEW(entry.id), kIconImage, imageSize);
    char label[32];
    std::snprintf(label, sizeof(label), "icon %dx%d", width, height);
    std::string line = std::to_string(entry.bitCount) + " bits";
    if (image == nullptr) {
      line += "; no image";
    } else {
      if (imageSize != entry.bytes) line += "; the directory's size differs from the image's";
      // Both readings use the resource's real size, so a wrong size in the directory is reported
      // without affecting them.
      line += "; " + imageHeader(image, imageSize) + "; loads as " + loadedIcon(image, imageSize);
    }
    printLine(label, line);
  }
  FreeLibrary(module);
  return true;
}
