// Reads the appended package. The table is outside input: every count, name length and data
// size is checked against the end of the package body before it is used, so a damaged table
// ends as Invalid instead of reading outside the file.
#include "installer/package_reader.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace Tessaro::Installer {
namespace {

std::uint64_t littleEndian(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Reads exactly `count` bytes; false when the stream cannot deliver them.
bool readBytes(std::ifstream& stream, void* into, std::size_t count) {
  stream.read(static_cast<char*>(into), static_cast<std::streamsize>(count));
  return stream.good() && static_cast<std::size_t>(stream.gcount()) == count;
}

bool seekTo(std::ifstream& stream, std::uint64_t offset) {
  stream.clear();
  stream.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
  return !stream.fail();
}

// A cursor over the package body that refuses to move past its end.
struct TableCursor {
  std::ifstream& stream;
  std::uint64_t position;
  std::uint64_t end;

  std::uint64_t remaining() const { return end - position; }

  bool readInteger(int byteCount, std::uint64_t& value) {
    if (remaining() < static_cast<std::uint64_t>(byteCount)) return false;
    std::array<unsigned char, 8> bytes{};
    if (!readBytes(stream, bytes.data(), static_cast<std::size_t>(byteCount))) return false;
    value = littleEndian(bytes.data(), byteCount);
    position += static_cast<std::uint64_t>(byteCount);
    return true;
  }

  bool readText(std::uint64_t length, std::string& text) {
    if (remaining() < length) return false;
    text.resize(static_cast<std::size_t>(length));
    if (length > 0 && !readBytes(stream, text.data(), text.size())) return false;
    position += length;
    return true;
  }

  bool skip(std::uint64_t length) {
    if (remaining() < length) return false;
    position += length;
    return seekTo(stream, position);
  }
};

}  // namespace

PackageError openPackage(PackageReader& reader, const std::filesystem::path& path) {
  reader.stream.open(path, std::ios::binary | std::ios::ate);
  if (!reader.stream.is_open()) return PackageError::OpenFailed;
  const std::streamoff end = reader.stream.tellg();
  if (end < 0) return PackageError::OpenFailed;
  reader.fileSize = static_cast<std::uint64_t>(end);
  if (reader.fileSize < kTrailerSize) return PackageError::Incomplete;

  std::array<unsigned char, kTrailerSize> trailer{};
  if (!seekTo(reader.stream, reader.fileSize - kTrailerSize) ||
      !readBytes(reader.stream, trailer.data(), trailer.size())) {
    return PackageError::OpenFailed;
  }
  reader.packageOffset = littleEndian(trailer.data(), 8);
  reader.packageSize = littleEndian(trailer.data() + 8, 8);
  const std::string_view magic(reinterpret_cast<const char*>(trailer.data() + 16), 8);
  if (magic != kTrailerMagic) return PackageError::Invalid;
  // Written without the sum, which could wrap around.
  const std::uint64_t bodyLimit = reader.fileSize - kTrailerSize;
  if (reader.packageOffset > bodyLimit || reader.packageSize != bodyLimit - reader.packageOffset) {
    return PackageError::Invalid;
  }
  return PackageError::None;
}

PackageError readTable(PackageReader& reader, Manifest& manifest, std::vector<PackageEntry>& entries) {
  entries.clear();
  if (!seekTo(reader.stream, reader.packageOffset)) return PackageError::Invalid;
  TableCursor cursor{reader.stream, reader.packageOffset, reader.packageOffset + reader.packageSize};

  std::uint64_t count = 0;
  std::vector<PackageEntry> found;
  Manifest read = manifest;
  bool intact = cursor.readInteger(4, count);
  // Each entry takes at least 13 bytes, so the loop ends with the body even for a huge count.
  for (std::uint64_t index = 0; intact && index < count; ++index) {
    std::uint64_t kind = 0;
    std::uint64_t nameLength = 0;
    std::uint64_t dataSize = 0;
    PackageEntry entry;
    intact = cursor.readInteger(1, kind) && cursor.readInteger(4, nameLength) &&
             cursor.readText(nameLength, entry.name) && cursor.readInteger(8, dataSize) &&
             dataSize <= cursor.remaining();
    if (!intact) break;
    entry.kind = static_cast<std::uint8_t>(kind);
    entry.dataOffset = cursor.position;
    entry.dataSize = dataSize;
    if (entry.kind == static_cast<std::uint8_t>(EntryKind::ManifestFile)) {
      std::string text;
      intact = cursor.readText(dataSize, text);
      if (intact) read = parseManifest(text);
    } else {
      intact = cursor.skip(dataSize);
      if (intact) found.push_back(std::move(entry));
    }
  }
  if (!intact) return PackageError::Invalid;
  manifest = read;
  entries = std::move(found);
  return PackageError::None;
}

bool extractEntry(PackageReader& reader, const PackageEntry& entry, const std::filesystem::path& target) {
  std::error_code ignored;
  std::filesystem::create_directories(target.parent_path(), ignored);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) return false;
  if (!seekTo(reader.stream, entry.dataOffset)) return false;

  std::vector<char> buffer(kCopyBufferSize);
  std::uint64_t remaining = entry.dataSize;
  while (remaining > 0) {
    const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kCopyBufferSize));
    if (!readBytes(reader.stream, buffer.data(), chunk)) return false;
    out.write(buffer.data(), static_cast<std::streamsize>(chunk));
    if (!out) return false;
    remaining -= chunk;
  }
  out.close();
  return !out.fail();
}

}  // namespace Tessaro::Installer
