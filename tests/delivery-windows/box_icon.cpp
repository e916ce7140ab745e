// The icon is read from the screen, not from the control: an icon handle belongs to the
// process that loaded it and tells another process nothing.
#include "box_icon.h"

#include <cstdint>
#include <vector>

namespace {

// A top-down 32-bit drawing surface of the given size.
struct Surface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;

  Surface(int w, int h) : width(w), height(h) {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<uint32_t*>(bits);
    previous = SelectObject(dc, bitmap);
  }
  ~Surface() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  bool sameColours(const Surface& other) const {
    for (int i = 0; i < width * height; ++i) {
      if ((pixels[i] & 0xffffff) != (other.pixels[i] & 0xffffff)) return false;
    }
    return true;
  }
};

struct SystemIcon {
  const wchar_t* id;
  const char* name;
};

const SystemIcon kSystemIcons[] = {
    {MAKEINTRESOURCEW(32516), "information"},  // IDI_INFORMATION
    {MAKEINTRESOURCEW(32515), "warning"},      // IDI_WARNING
    {MAKEINTRESOURCEW(32513), "error"},        // IDI_ERROR
    {MAKEINTRESOURCEW(32514), "question"},     // IDI_QUESTION
};

}  // namespace

const char* identifyBoxIcon(HWND iconControl, int seconds) {
  RECT place{};
  GetWindowRect(iconControl, &place);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  if (width <= 0 || height <= 0) return "unknown";
  Surface shown(width, height);
  for (int attempt = 0; attempt < seconds * 10; ++attempt) {
    HDC screen = GetDC(nullptr);
    BitBlt(shown.dc, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    GdiFlush();
    // The icons leave their corner clear, so the corner pixel is the box's background.
    const uint32_t background = shown.pixels[0];
    for (const SystemIcon& icon : kSystemIcons) {
      Surface drawn(width, height);
      HBRUSH brush = CreateSolidBrush(RGB((background >> 16) & 0xff, (background >> 8) & 0xff, background & 0xff));
      RECT all{0, 0, width, height};
      FillRect(drawn.dc, &all, brush);
      DeleteObject(brush);
      DrawIconEx(drawn.dc, 0, 0, LoadIconW(nullptr, icon.id), width, height, 0, nullptr, DI_NORMAL);
      GdiFlush();
      if (drawn.sameColours(shown)) return icon.name;
    }
    Sleep(100);
  }
  return "unknown";
}
