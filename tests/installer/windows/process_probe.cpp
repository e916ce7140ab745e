// Checks the installer's host-running guard against real processes: a copy of this program
// named Resolve.exe, started suspended, must be seen (in any letter case) while it exists
// and not after it has ended.
//
//   process_probe <folder for the copy>
#include <windows.h>

#include <cstdio>
#include <string>

#include "installer/platform.h"

namespace {

using Tessaro::Installer::isProcessRunning;

bool expect(bool condition, const char* what) {
  std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
  return condition;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 100;
  wchar_t self[1040];
  if (GetModuleFileNameW(nullptr, self, 1040) == 0) return 101;
  const std::wstring copy = std::wstring(argv[1]) + L"\\Resolve.exe";
  if (!CopyFileW(self, copy.c_str(), FALSE)) return 102;

  bool good = expect(!isProcessRunning(u"Resolve.exe"), "no host before it starts");
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + copy + L"\"";
  if (!CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &process)) {
    return 103;
  }
  good &= expect(isProcessRunning(u"Resolve.exe"), "the host is seen while it runs");
  good &= expect(isProcessRunning(u"rESOLVE.EXE"), "the name matches in any letter case");
  good &= expect(!isProcessRunning(u"Resolve"), "a part of the name does not match");
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  good &= expect(!isProcessRunning(u"Resolve.exe"), "the host is gone after it ended");
  DeleteFileW(copy.c_str());
  return good ? 0 : 1;
}
