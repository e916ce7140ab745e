// Starts a program suspended, puts another file (or nothing) at the program's path while it
// is suspended, lets it run and answers its exit code. This is how a test makes the running
// installer find its own file truncated or gone, which no real file can be while it runs.
//
//   swap_launcher <program.exe> <replacement file | -> [arguments...]
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: swap_launcher <program.exe> <replacement|-> [arguments...]\n");
    return 100;
  }
  const std::wstring program = argv[1];
  const std::wstring replacement = argv[2];
  const std::wstring parked = program + L".parked";
  std::wstring commandLine = L"\"" + program + L"\"";
  for (int i = 3; i < argc; ++i) commandLine += std::wstring(L" \"") + argv[i] + L"\"";

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &process)) {
    std::fprintf(stderr, "swap_launcher: cannot start the program (%lu)\n", GetLastError());
    return 101;
  }
  bool swapped = MoveFileExW(program.c_str(), parked.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  if (swapped && replacement != L"-") swapped = CopyFileW(replacement.c_str(), program.c_str(), FALSE) != 0;
  if (!swapped) {
    std::fprintf(stderr, "swap_launcher: cannot swap the program file (%lu)\n", GetLastError());
    TerminateProcess(process.hProcess, 102);
  }
  ResumeThread(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 103;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  DeleteFileW(program.c_str());
  MoveFileExW(parked.c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING);
  return swapped ? static_cast<int>(exitCode) : 102;
}
