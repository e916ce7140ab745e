// Reads a message box that another program shows, through the window system: waits for a
// visible dialog box, then prints its window handle, its caption, the system icon it shows,
// the text of its static controls and the labels of its visible buttons from left to right,
// in UTF-8:
//
//   window: <handle>
//   caption: <caption>
//   icon: <information, warning, error, question or unknown>
//   text: <text, line breaks kept>
//   button: <label>
//
// A box that replaces another one is told apart by its handle: with a handle given, that
// window is passed over. It answers 0 when it found a box, 1 when none appeared within the
// given seconds.
//
//   message_box_text <seconds> [handle to pass over]
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "box_icon.h"
#include "utf8_text.h"

namespace {

std::wstring windowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring className(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

struct DialogSearch {
  HWND passOver;
  HWND found;
};

BOOL CALLBACK findDialog(HWND window, LPARAM search) {
  auto& state = *reinterpret_cast<DialogSearch*>(search);
  if (window != state.passOver && IsWindowVisible(window) && className(window) == L"#32770") {
    state.found = window;
    return FALSE;
  }
  return TRUE;
}

void print(const char* label, const std::wstring& text) {
  const std::string bytes = utf8(text);
  std::fwrite(label, 1, std::strlen(label), stdout);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fputc('\n', stdout);
}

struct Controls {
  HWND icon = nullptr;
  std::vector<std::wstring> texts;
  std::vector<std::pair<LONG, std::wstring>> buttons;  // left edge, label
};

BOOL CALLBACK collectControl(HWND control, LPARAM controls) {
  if (!IsWindowVisible(control)) return TRUE;
  auto& found = *reinterpret_cast<Controls*>(controls);
  const std::wstring kind = className(control);
  const std::wstring text = windowText(control);
  const bool showsIcon = (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
  if (kind == L"Static" && showsIcon) found.icon = control;
  if (kind == L"Static" && !showsIcon && !text.empty()) found.texts.push_back(text);
  if (kind == L"Button") {
    RECT place{};
    GetWindowRect(control, &place);
    found.buttons.emplace_back(place.left, text);
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 100;
  _setmode(_fileno(stdout), _O_BINARY);  // line breaks exactly as the box holds them
  const long seconds = std::wcstol(argv[1], nullptr, 10);
  DialogSearch search{};
  if (argc > 2)
    search.passOver = reinterpret_cast<HWND>(static_cast<intptr_t>(std::wcstoll(argv[2], nullptr, 16)));
  for (long waited = 0; search.found == nullptr && waited < seconds * 10; ++waited) {
    EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Sleep(100);
  }
  HWND box = search.found;
  if (box == nullptr) return 1;
  std::printf("window: %llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(box)));
  print("caption: ", windowText(box));
  Controls controls;
  EnumChildWindows(box, collectControl, reinterpret_cast<LPARAM>(&controls));
  if (controls.icon != nullptr) std::printf("icon: %s\n", identifyBoxIcon(controls.icon, 10));
  for (const std::wstring& text : controls.texts) print("text: ", text);
  std::sort(controls.buttons.begin(), controls.buttons.end());
  for (const auto& button : controls.buttons) print("button: ", button.second);
  std::fflush(stdout);
  return 0;
}
