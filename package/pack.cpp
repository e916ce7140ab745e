// The package tool's checks and its writer of the package format: an unsigned 32-bit entry
// count, then per entry kind (8 bits), name length (32 bits), name, data size (64 bits) and
// data, and at the very end the trailer: package offset, package size, "T7PAK001".
// All integers little-endian. The last entry holds the digests of all the others.
#include "package/pack.h"

#include <fstream>
#include <system_error>

#include "installer/entry_names.h"
#include "installer/package_reader.h"
#include "installer/sha256.h"
#include "installer/wide_text.h"

namespace Tessaro::Package {

using namespace Tessaro::Installer;

namespace {

// Opening at the end makes tellg the file's size. A file that cannot be opened gives -1, which
// counts as too short and answers false, so the caller checks beforehand that the file exists.
bool endsInPackage(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size < static_cast<std::streamoff>(kTrailerSize)) return false;
  std::string magic(kTrailerMagic.size(), '\0');
  in.seekg(size - static_cast<std::streamoff>(kTrailerMagic.size()));
  in.read(magic.data(), static_cast<std::streamsize>(magic.size()));
  // Testing the stream as well keeps a short read from being compared as if it were complete.
  return in && magic == kTrailerMagic;
}

// Lowest byte first: 0x0102 in 4 bytes becomes 02 01 00 00. Bytes above byteCount are dropped
// without notice, so the value must fit; checkPackRequest limits name lengths for this reason.
void putInteger(std::ofstream& out, std::uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Copies in blocks and, when asked, hashes the very bytes it writes, so the digest describes what
// is in the package even if the file on disk changes later.
bool copyInto(std::ofstream& out, const std::filesystem::path& file, std::uint64_t expectedSize,
              Sha256* hash = nullptr) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> buffer(kCopyBufferSize);
  std::uint64_t copied = 0;
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read usually comes up short and sets the fail state, yet its bytes still count.
    // They are therefore written before the loop tests the stream again.
    const auto got = in.gcount();
    out.write(buffer.data(), got);
    if (hash != nullptr) hash->update(buffer.data(), static_cast<std::size_t>(got));
    copied += static_cast<std::uint64_t>(got);
  }
  // Reaching the end of the file rules out a read error or a file that never opened. The size must
  // match because it has already gone into the header or the offsets; a longer or shorter copy
  // would shift everything after it.
  return in.eof() && copied == expectedSize && out.good();
}

constexpr std::string_view kDigestsName = "digests.sha256";

// Kind, name length, name and data size, matching the fields writePackage puts out.
// "digests.sha256" has 14 characters, so its header takes 27 bytes.
std::uint64_t entryHeaderSize(std::size_t nameLength) { return 1 + 4 + nameLength + 8; }

// Needs the entry sizes filled in by checkPackRequest, because the padding before the package
// depends on its total size. On failure it leaves a partial output, which writeInstaller removes.
std::string writePackage(const PackRequest& request) {
  std::ofstream out(request.output, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot write output '" + request.output.string() + "'";
  std::error_code error;
  const std::uint64_t programSize = std::filesystem::file_size(request.installer, error);
  if (error || !copyInto(out, request.installer, programSize)) {
    return "cannot copy installer program '" + request.installer.string() + "'";
  }
  const std::uint64_t count = request.entries.size();
  // Starts at 4 for the entry count field.
  std::uint64_t packageSize = 4;
  for (const auto& entry : request.entries) packageSize += entryHeaderSize(entry.name.size()) + entry.size;
  if (request.digests) packageSize += entryHeaderSize(kDigestsName.size()) + kDigestRecordSize * count;
  // The outer remainder turns a padding of 8 into 0 when the total already fits. A program of 1000
  // bytes, a package of 101 and a trailer of 24 make 1125, which leaves 5, so 3 zero bytes bring
  // the file to 1128.
  const std::uint64_t padding = (8 - (programSize + packageSize + kTrailerSize) % 8) % 8;
  for (std::uint64_t i = 0; i < padding; ++i) out.put('\0');
  // Counted from the start of the file and past the padding, so a reader that follows the trailer
  // lands on the entry count.
  const std::uint64_t packageOffset = programSize + padding;

  putInteger(out, count + (request.digests ? 1 : 0), 4);
  std::string records;
  for (std::uint64_t index = 0; index < count; ++index) {
    const auto& entry = request.entries[index];
    out.put(static_cast<char>(entry.kind));
    putInteger(out, entry.name.size(), 4);
    out.write(entry.name.data(), static_cast<std::streamsize>(entry.name.size()));
    putInteger(out, entry.size, 8);
    Sha256 hash;
    Sha256Digest digest{};
    if (!copyInto(out, entry.file, entry.size, &hash)) {
      return "entry '" + entry.name + "': file '" + entry.file.string() + "' changed while packing";
    }
    if (!hash.finish(digest)) return "entry '" + entry.name + "': cannot compute its SHA-256";
    // Each digest record starts with the entry's position, counted from 0, in four bytes with the
    // lowest first; the digest follows. Records are collected here because their entry comes after
    // all the others.
    for (int i = 0; i < 4; ++i) records.push_back(static_cast<char>((index >> (8 * i)) & 0xFF));
    records.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  }
  if (request.digests) {
    out.put(static_cast<char>(EntryKind::Digests));
    putInteger(out, kDigestsName.size(), 4);
    out.write(kDigestsName.data(), static_cast<std::streamsize>(kDigestsName.size()));
    putInteger(out, records.size(), 8);
    out.write(records.data(), static_cast<std::streamsize>(records.size()));
  }
  // Compares the computed layout with what was really written before the trailer points to it. A
  // failed stream reports -1, which becomes a huge number here, so earlier write errors end up in
  // this branch too.
  if (static_cast<std::uint64_t>(out.tellp()) != packageOffset + packageSize) {
    return "cannot write output '" + request.output.string() + "'";
  }
  putInteger(out, packageOffset, 8);
  putInteger(out, packageSize, 8);
  out.write(kTrailerMagic.data(), static_cast<std::streamsize>(kTrailerMagic.size()));
  // Closing flushes the last buffered bytes, so an error such as a full disk may show only now;
  // the stream is tested after it, not before.
  out.close();
  if (!out) return "cannot write output '" + request.output.string() + "'";
  return {};
}

}  // namespace

// Words are tried first, then plain digits. At most three digits keep the value under 1000, so it
// cannot overflow before the test against 255: "007" gives 7, while "256", "-1" and empty text
// give nothing. 6 passes here and is refused by checkPackRequest.
std::optional<std::uint8_t> parseEntryKind(std::string_view text) {
  constexpr std::pair<std::string_view, EntryKind> named[] = {
      {"ofx", EntryKind::OfxBundleFile}, {"vst3", EntryKind::Vst3BundleFile},
      {"lut", EntryKind::LutFile},       {"document", EntryKind::DocumentFile},
      {"app", EntryKind::AppFile},       {"manifest", EntryKind::ManifestFile},
  };
  for (const auto& [word, kind] : named) {
    if (text == word) return static_cast<std::uint8_t>(kind);
  }
  if (text.empty() || text.size() > 3) return std::nullopt;
  unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// Looks only at the words, not at the disk. An option whose values run past the end of the list
// falls through to the usage message, and a repeated --installer or --output keeps the last value.
std::string parsePackArguments(const std::vector<std::string>& arguments, PackRequest& request) {
  const std::size_t count = arguments.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& option = arguments[i];
    if (option == "--installer" && i + 1 < count) {
      request.installer = arguments[++i];
    } else if (option == "--output" && i + 1 < count) {
      request.output = arguments[++i];
    } else if (option == "--without-digests") {
      request.digests = false;
    } else if (option == "--entry" && i + 3 < count) {
      const auto kind = parseEntryKind(arguments[i + 1]);
      if (!kind) return "unknown entry kind '" + arguments[i + 1] + "'";
      // The size stays 0 until checkPackRequest measures the file. Adding 3 to i skips the values,
      // and the loop's own step then moves on to the next option.
      request.entries.push_back({*kind, arguments[i + 2], arguments[i + 3], 0});
      i += 3;
    } else {
      return "unexpected or incomplete argument '" + option +
             "'\nusage: tessaro-pack --installer <program.exe> --output <installer.exe> "
             "[--without-digests] [--entry <kind> <name> <file>]...";
    }
  }
  if (request.installer.empty() || request.output.empty()) return "--installer and --output are required";
  return {};
}

// Stops at the first problem. It also changes the request by storing each entry's size, so it has
// to run before writeInstaller.
std::string checkPackRequest(PackRequest& request) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(request.installer, error)) {
    return "cannot read installer program '" + request.installer.string() + "': no such file";
  }
  if (endsInPackage(request.installer)) {
    return "installer program '" + request.installer.string() + "' already carries a package";
  }
  // Compares the files themselves rather than the spelling of their paths, so "a.exe" and
  // "./a.exe" count as one. Writing empties the output first, which would destroy the program
  // before it is copied. An output that does not exist yet answers false and passes.
  if (std::filesystem::equivalent(request.installer, request.output, error)) {
    return "the output must not be the installer program itself";
  }
  if (request.entries.size() > UINT32_MAX) return "too many entries";
  int manifests = 0;
  std::vector<WideString> writtenNames;
  for (auto& entry : request.entries) {
    const std::string subject = "entry '" + entry.name + "'";
    const WideString wide = decodeUtf8LikeWindows(entry.name);
    // A malformed name does not survive decoding and encoding again, so any difference from the
    // original bytes shows it.
    if (encodeUtf8(wide) != entry.name) return subject + ": name is not valid UTF-8";
    if (!isSafeEntryName(wide)) {
      return subject +
             ": name is not a safe relative path (\"/\"-separated, no \"..\", drive, backslash, "
             "colon or reserved device name)";
    }
    if (entry.name.size() > UINT32_MAX) return subject + ": name too long";
    if (!std::filesystem::is_regular_file(entry.file, error)) {
      return subject + ": cannot read file '" + entry.file.string() + "'";
    }
    entry.size = std::filesystem::file_size(entry.file, error);
    if (error) return subject + ": cannot read the size of '" + entry.file.string() + "'";
    // The manifest is counted instead of compared: it skips the name check below and does not join
    // writtenNames.
    if (entry.kind == static_cast<std::uint8_t>(EntryKind::ManifestFile)) {
      if (++manifests > 1) return subject + ": a package holds one manifest";
      continue;
    }
    if (entry.kind == static_cast<std::uint8_t>(EntryKind::Digests)) {
      return subject + ": kind 6 is the package's digests, which the tool writes itself";
    }
    // Windows folders ignore letter case: two such names would overwrite each other.
    for (const auto& other : writtenNames) {
      if (equalsIgnoringAsciiCase(other, wide)) return subject + ": name given twice (letter case ignored)";
    }
    writtenNames.push_back(wide);
  }
  return {};
}

// By the time writePackage returns, its output stream is closed, which Windows needs before the
// file can be removed. A failed removal is ignored so that the caller gets the original reason.
std::string writeInstaller(const PackRequest& request) {
  std::string problem = writePackage(request);
  if (!problem.empty()) {
    std::error_code ignored;
    std::filesystem::remove(request.output, ignored);
    return problem;
  }
  // Runnable like the program it came from; a failure here does not spoil the package.
  std::error_code ignored;
  std::filesystem::permissions(request.output,
                               std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add, ignored);
  return {};
}

}  // namespace Tessaro::Package
