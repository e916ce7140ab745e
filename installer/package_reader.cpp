// Reads the appended package. The table is outside input: every count, name length and data
// size is checked against the end of the package body before it is used, so a damaged table
// ends as Invalid instead of reading outside the file. A signed installer carries its
// certificate table after the trailer; a package with digests is checked whole before the
// caller may write anything.
#include "installer/package_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <system_error>

#include "installer/sha256.h"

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

bool readAt(std::ifstream& stream, std::uint64_t offset, void* into, std::size_t count) {
  return seekTo(stream, offset) && readBytes(stream, into, count);
}

std::uint64_t readIntegerAt(std::ifstream& stream, std::uint64_t offset, int byteCount, bool& good) {
  std::array<unsigned char, 8> bytes{};
  good = good && readAt(stream, offset, bytes.data(), static_cast<std::size_t>(byteCount));
  return good ? littleEndian(bytes.data(), byteCount) : 0;
}

// The file offset and size of the certificate table that a PE file's security directory
// names (its "virtual address" is a file offset); {0, 0} when the file is no PE file or
// names none. Every read is bounded by the file.
struct CertificateTable {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

CertificateTable certificateTableOf(std::ifstream& stream, std::uint64_t fileSize) {
  bool good = fileSize >= 64;
  std::array<char, 2> dosMagic{};
  good =
      good && readAt(stream, 0, dosMagic.data(), dosMagic.size()) && dosMagic[0] == 'M' && dosMagic[1] == 'Z';
  const std::uint64_t peHeader = readIntegerAt(stream, 0x3C, 4, good);
  // Signature, file header, and the optional header up to its data directories.
  good = good && peHeader + 24 + 112 + 5 * 8 <= fileSize;
  std::array<char, 4> peMagic{};
  good = good && readAt(stream, peHeader, peMagic.data(), peMagic.size()) &&
         std::string_view(peMagic.data(), 4) == std::string_view("PE\0\0", 4);
  const std::uint64_t optionalHeaderSize = readIntegerAt(stream, peHeader + 20, 2, good);
  const std::uint64_t optionalHeader = peHeader + 24;
  const std::uint64_t optionalMagic = readIntegerAt(stream, optionalHeader, 2, good);
  if (!good || (optionalMagic != 0x20B && optionalMagic != 0x10B)) return {};
  const bool plus = optionalMagic == 0x20B;
  const std::uint64_t directoryCount = readIntegerAt(stream, optionalHeader + (plus ? 108 : 92), 4, good);
  const std::uint64_t securityDirectory = optionalHeader + (plus ? 112 : 96) + 4 * 8;
  if (!good || directoryCount < 5 || securityDirectory + 8 > optionalHeader + optionalHeaderSize) return {};
  CertificateTable table;
  table.offset = readIntegerAt(stream, securityDirectory, 4, good);
  table.size = readIntegerAt(stream, securityDirectory + 4, 4, good);
  return good ? table : CertificateTable{};
}

// A certificate table that ends the file and is made of whole WIN_CERTIFICATE records, each
// starting on an 8-byte boundary, with nothing else in it.
bool isCertificateTableAtEnd(std::ifstream& stream, const CertificateTable& table, std::uint64_t fileSize) {
  if (table.size < 8 || table.offset > fileSize || table.size != fileSize - table.offset) return false;
  std::uint64_t position = 0;
  bool good = true;
  while (good && position < table.size) {
    const std::uint64_t length = readIntegerAt(stream, table.offset + position, 4, good);
    if (!good || length < 8 || length > table.size - position) return false;
    position += (length + 7) / 8 * 8;
    if (position > table.size) return position - table.size < 8 && good;
  }
  return good && position == table.size;
}

// The trailer ending at `end`, checked against the package body it points to.
PackageError readTrailer(PackageReader& reader, std::uint64_t end) {
  std::array<unsigned char, kTrailerSize> trailer{};
  if (!readAt(reader.stream, end - kTrailerSize, trailer.data(), trailer.size()))
    return PackageError::OpenFailed;
  const std::uint64_t offset = littleEndian(trailer.data(), 8);
  const std::uint64_t size = littleEndian(trailer.data() + 8, 8);
  const std::string_view magic(reinterpret_cast<const char*>(trailer.data() + 16), 8);
  if (magic != kTrailerMagic) return PackageError::Invalid;
  // Written without the sum, which could wrap around.
  const std::uint64_t bodyLimit = end - kTrailerSize;
  if (offset > bodyLimit || size != bodyLimit - offset) return PackageError::Invalid;
  reader.packageOffset = offset;
  reader.packageSize = size;
  reader.trailerEnd = end;
  return PackageError::None;
}

// The SHA-256 of `size` bytes of the file from `offset`.
bool digestOf(std::ifstream& stream, std::uint64_t offset, std::uint64_t size, Sha256Digest& digest) {
  if (!seekTo(stream, offset)) return false;
  Sha256 hash;
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyBufferSize)));
  for (std::uint64_t remaining = size; remaining > 0;) {
    const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kCopyBufferSize));
    if (!readBytes(stream, buffer.data(), chunk)) return false;
    hash.update(buffer.data(), chunk);
    remaining -= chunk;
  }
  return hash.finish(digest);
}

// Where one entry's data lies, manifest and digests included.
struct EntryData {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// Every entry but the digests entry itself must be named once, with a matching digest.
bool digestsMatch(std::ifstream& stream, const std::vector<EntryData>& table, std::size_t digestsIndex) {
  const EntryData& digests = table[digestsIndex];
  // Exactly one record per other entry: the size alone bounds what is read into memory.
  if (digests.size != kDigestRecordSize * (table.size() - 1)) return false;
  std::string records(static_cast<std::size_t>(digests.size), '\0');
  if (!records.empty() && !readAt(stream, digests.offset, records.data(), records.size())) return false;
  std::vector<bool> named(table.size(), false);
  named[digestsIndex] = true;
  for (std::size_t at = 0; at < records.size(); at += kDigestRecordSize) {
    const auto* record = reinterpret_cast<const unsigned char*>(records.data() + at);
    const std::uint64_t index = littleEndian(record, 4);
    if (index >= table.size() || named[static_cast<std::size_t>(index)]) return false;
    named[static_cast<std::size_t>(index)] = true;
    Sha256Digest actual{};
    const EntryData& entry = table[static_cast<std::size_t>(index)];
    if (!digestOf(stream, entry.offset, entry.size, actual)) return false;
    if (!std::equal(actual.begin(), actual.end(), record + 4)) return false;
  }
  return true;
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

  const PackageError atEnd = readTrailer(reader, reader.fileSize);
  if (atEnd != PackageError::Invalid) return atEnd;
  // Signing appends the certificate table after everything else, the package included.
  const CertificateTable table = certificateTableOf(reader.stream, reader.fileSize);
  if (table.offset < kTrailerSize || !isCertificateTableAtEnd(reader.stream, table, reader.fileSize)) {
    return PackageError::Invalid;
  }
  return readTrailer(reader, table.offset);
}

PackageError readTable(PackageReader& reader, Manifest& manifest, std::vector<PackageEntry>& entries) {
  entries.clear();
  if (!seekTo(reader.stream, reader.packageOffset)) return PackageError::Invalid;
  TableCursor cursor{reader.stream, reader.packageOffset, reader.packageOffset + reader.packageSize};

  std::uint64_t count = 0;
  std::vector<PackageEntry> found;
  std::vector<EntryData> table;
  std::optional<std::size_t> digestsIndex;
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
    table.push_back({entry.dataOffset, entry.dataSize});
    if (entry.kind == static_cast<std::uint8_t>(EntryKind::ManifestFile)) {
      std::string text;
      intact = cursor.readText(dataSize, text);
      if (intact) read = parseManifest(text);
    } else if (entry.kind == static_cast<std::uint8_t>(EntryKind::Digests)) {
      // A second set of digests could only come from a damaged or made-up package.
      intact = !digestsIndex && cursor.skip(dataSize);
      digestsIndex = table.size() - 1;
    } else {
      intact = cursor.skip(dataSize);
      if (intact) found.push_back(std::move(entry));
    }
  }
  if (intact && digestsIndex) intact = digestsMatch(reader.stream, table, *digestsIndex);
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
