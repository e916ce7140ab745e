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

// Values stored in the one-byte kind field of an entry. Values 7 to 255 are listed in the
// table but never written.
enum class EntryKind : std::uint8_t {
  OfxBundleFile = 0,
  Vst3BundleFile = 1,
  LutFile = 2,
  DocumentFile = 3,
  AppFile = 4,
  ManifestFile = 5,
  // The SHA-256 of every other entry's data, as records of a 32-bit table index (0 is the
  // first entry, the manifest counts too) and the 32-byte digest. Read, never written.
  Digests = 6,
};

enum class PackageError { None, OpenFailed, Incomplete, Invalid };

constexpr std::uint64_t kTrailerSize = 24;
constexpr std::string_view kTrailerMagic = "T7PAK001";
constexpr std::size_t kCopyBufferSize = 65536;
constexpr std::uint64_t kDigestRecordSize = 4 + 32;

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
  // Where the trailer ends: the file's end, or, in a signed program, the start of the
  // certificate table that the signature appended.
  std::uint64_t trailerEnd = 0;
  std::uint64_t packageOffset = 0;
  std::uint64_t packageSize = 0;
};

// Opens the file and validates its trailer; on None the stream stays open. The trailer ends
// the file, or stands right before the Authenticode certificate table that a PE file's
// security directory names and that then ends the file; anything else after it is Invalid.
PackageError openPackage(PackageReader& reader, const std::filesystem::path& path);

// Walks the entry table after a successful openPackage. Every manifest entry replaces
// `manifest` with its parsed value; every entry but the manifest and the digests is appended
// to `entries` in table order. A table whose counts or sizes run past the end of the package
// body answers Invalid and leaves `entries` empty. So does a package with a digests entry
// unless it is the only one, names every other entry exactly once and each digest matches
// that entry's data; a package without one is taken as it is.
PackageError readTable(PackageReader& reader, Manifest& manifest, std::vector<PackageEntry>& entries);

// Streams the entry's data into `target` through one 64 KiB buffer, creating the folders
// above it. Answers whether every byte was written; a partly written file stays.
bool extractEntry(PackageReader& reader, const PackageEntry& entry, const std::filesystem::path& target);

}  // namespace Tessaro::Installer
