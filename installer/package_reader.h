// The package appended to the installer executable: trailer check, entry table walk and the
// streamed copy of one entry to a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "installer/manifest.h"

namespace Tessaro::Installer {

// Values stored in the one-byte kind field of an entry. Values 6 to 255 are listed in the
// table but never written.
enum class EntryKind : std::uint8_t {
  OfxBundleFile = 0,
  Vst3BundleFile = 1,
  LutFile = 2,
  DocumentFile = 3,
  AppFile = 4,
  ManifestFile = 5,
};

enum class PackageError { None, OpenFailed, Incomplete, Invalid };

constexpr std::uint64_t kTrailerSize = 24;
constexpr std::string_view kTrailerMagic = "T7PAK001";
constexpr std::size_t kCopyBufferSize = 65536;

// One non-manifest entry: where its data lies in the package file, not the data itself.
struct PackageEntry {
  std::uint8_t kind = 0;
  std::string name;  // UTF-8 bytes exactly as stored
  std::uint64_t dataOffset = 0;
  std::uint64_t dataSize = 0;
};

// Owns the open package file for the whole run; the file stays shared for reading and
// writing by others.
struct PackageReader {
  std::ifstream stream;
  std::uint64_t fileSize = 0;
  std::uint64_t packageOffset = 0;
  std::uint64_t packageSize = 0;
};

// Opens the file and validates its trailer; on None the stream stays open.
PackageError openPackage(PackageReader& reader, const std::filesystem::path& path);

// Walks the entry table after a successful openPackage. Every manifest entry replaces
// `manifest` with its parsed value; every other entry is appended to `entries` in table
// order. A table whose counts or sizes run past the end of the package body answers Invalid
// and leaves `entries` empty.
PackageError readTable(PackageReader& reader, Manifest& manifest, std::vector<PackageEntry>& entries);

// Streams the entry's data into `target` through one 64 KiB buffer, creating the folders
// above it. Answers whether every byte was written; a partly written file stays.
bool extractEntry(PackageReader& reader, const PackageEntry& entry, const std::filesystem::path& target);

}  // namespace Tessaro::Installer
