// Times what the installer does with its package before it writes anything, on real Windows
// files under wine: open and walk the table (which checks every entry's SHA-256 with the
// system's CNG when the package carries digests). Prints the median and the fastest of the
// repetitions in milliseconds; running it on the same package written with and without
// digests gives what the check costs.
//
//   package_check_bench <installer.exe> [repetitions]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "installer/package_reader.h"

int wmain(int argc, wchar_t** argv) {
  using namespace Tessaro::Installer;
  if (argc < 2) return 100;
  const int repetitions = argc > 2 ? std::max(1, _wtoi(argv[2])) : 20;
  std::vector<double> milliseconds;
  std::size_t entryCount = 0;
  for (int i = 0; i < repetitions; ++i) {
    const auto start = std::chrono::steady_clock::now();
    PackageReader reader;
    Manifest manifest;
    std::vector<PackageEntry> entries;
    if (openPackage(reader, argv[1]) != PackageError::None ||
        readTable(reader, manifest, entries) != PackageError::None) {
      std::fprintf(stderr, "package_check_bench: the package does not read\n");
      return 1;
    }
    milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    entryCount = entries.size();
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("entries: %zu\nmedian_ms: %.3f\nmin_ms: %.3f\n", entryCount,
              milliseconds[milliseconds.size() / 2], milliseconds.front());
  return 0;
}
