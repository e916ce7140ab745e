// A stand-in for the running colour host: the tests copy it to a file named Resolve.exe and
// start it, so the installer's guard finds a real process of that name. It creates the first
// file once it runs, then waits until the second file exists, never longer than the given
// number of seconds, so a test that dies half-way leaves nothing running for long.
//
//   host_stand_in <file it creates> <file that ends the wait> <seconds>
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 100;
  HANDLE started = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (started == INVALID_HANDLE_VALUE) return 101;
  CloseHandle(started);
  const long seconds = std::wcstol(argv[3], nullptr, 10);
  for (long waited = 0; waited < seconds * 10; ++waited) {
    if (GetFileAttributesW(argv[2]) != INVALID_FILE_ATTRIBUTES) return 0;
    Sleep(100);
  }
  return 1;
}
