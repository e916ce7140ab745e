// Builds package bytes and package files for tests, including damaged ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "installer/manifest.h"
#include "installer/package_reader.h"

namespace Tessaro::Installer::Testing {

struct TestEntry {
  std::uint8_t kind = 0;
  std::string name;
  std::string data;
};

// Little-endian helpers.
void appendInteger(std::string& out, std::uint64_t value, int byteCount);

// The package body: entry count, then the entries back to back.
std::string packageBody(const std::vector<TestEntry>& entries);

// `prefix` (a stand-in program image), the body, and a trailer pointing at the body.
std::string installerFile(const std::string& prefix, const std::string& body);

// The same with zero bytes after `prefix` that make the file's size a multiple of 8, as
// the package tool writes it.
std::string alignedInstallerFile(const std::string& prefix, const std::string& body);

// The SHA-256 (computed with OpenSSL) of `data`, as 32 raw bytes.
std::string sha256Of(const std::string& data);

// The entries followed by the digests entry the package tool adds: one record per entry,
// its table index (32 bits) and the SHA-256 of its data.
std::vector<TestEntry> withDigests(std::vector<TestEntry> entries);

// A trailer with the given fields, for damaged files.
std::string trailer(std::uint64_t packageOffset, std::uint64_t packageSize,
                    const std::string& magic = "T7PAK001");

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);

// A package written to `path` (after a stand-in program image), opened and its table read.
struct OpenedPackage {
  PackageReader reader;
  Manifest manifest;
  std::vector<PackageEntry> entries;
};
// False when the package does not open or its table does not read.
bool openTestPackage(const std::filesystem::path& path, const std::vector<TestEntry>& entries,
                     OpenedPackage& opened);

// A fresh folder under the system's temporary folder, removed by the destructor.
struct TemporaryFolder {
  std::filesystem::path path;
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};

}  // namespace Tessaro::Installer::Testing
