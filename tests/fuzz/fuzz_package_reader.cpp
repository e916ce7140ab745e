// libFuzzer target: an arbitrary file as the installer's own file, signed or not, with or
// without digests. Opening, walking and checking the table and extracting every listed
// entry must never crash or read outside the file, and every entry the reader lists must
// lie inside the package body.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "installer/package_reader.h"

namespace {

using namespace Tessaro::Installer;

const std::filesystem::path& workFolder() {
  // The run script names a folder in its build tree; one per process, as jobs may run side by side.
  static const std::filesystem::path folder = [] {
    const char* work = std::getenv("TESSARO_FUZZ_WORK");
    const std::filesystem::path base =
        work != nullptr ? std::filesystem::path(work) : std::filesystem::temp_directory_path();
    auto path = base / ("tessaro-fuzz-package-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = workFolder() / "installer.exe";
  const auto target = workFolder() / "entry.bin";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  PackageReader reader;
  const PackageError opened = openPackage(reader, file);
  if (size < kTrailerSize) check(opened == PackageError::Incomplete);
  if (opened != PackageError::None) return 0;
  // The trailer ends the file, or a certificate table follows it.
  check(reader.packageOffset + reader.packageSize + kTrailerSize == reader.trailerEnd);
  check(reader.trailerEnd == size || reader.trailerEnd + 8 <= size);

  Manifest manifest;
  std::vector<PackageEntry> entries;
  if (readTable(reader, manifest, entries) != PackageError::None) {
    check(entries.empty());
    return 0;
  }
  for (const auto& entry : entries) {
    check(entry.kind != static_cast<std::uint8_t>(EntryKind::ManifestFile));
    check(entry.kind != static_cast<std::uint8_t>(EntryKind::Digests));
    check(entry.dataOffset >= reader.packageOffset);
    check(entry.dataSize <= reader.packageOffset + reader.packageSize - entry.dataOffset);
    check(extractEntry(reader, entry, target));
    std::error_code error;
    check(std::filesystem::file_size(target, error) == entry.dataSize && !error);
  }
  return 0;
}
