// The installer program's entry: a GUI program without windows of its own.
#include <windows.h>

#include "installer/driver.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  Tessaro::Installer::WideString line;
  for (const wchar_t* c = commandLine; c != nullptr && *c != L'\0'; ++c)
    line.push_back(static_cast<char16_t>(*c));
  return Tessaro::Installer::runInstaller(line);
}
