// tessaro-pack: appends a package (entry table, entry data, trailer "T7PAK001") to a copy
// of the installer executable. Entries are written in the order given, which is the order
// the installer installs them. Inputs that cannot be packed are refused with a message.
//
//   tessaro-pack --installer <program.exe> --output <installer.exe>
//                [--entry <kind> <name> <file>]...
//
// <kind> is a number from 0 to 255 or one of: ofx, vst3, lut, document, app, manifest.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "installer/entry_names.h"
#include "installer/package_reader.h"
#include "installer/wide_text.h"

namespace {

using namespace Tessaro::Installer;

struct PackEntry {
  std::uint8_t kind = 0;
  std::string name;
  std::filesystem::path file;
  std::uint64_t size = 0;
};

struct PackRequest {
  std::filesystem::path installer;
  std::filesystem::path output;
  std::vector<PackEntry> entries;
};

std::optional<std::uint8_t> parseKind(std::string_view text) {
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

bool fail(const std::string& message) {
  std::cerr << "tessaro-pack: " << message << "\n";
  return false;
}

bool parseArguments(int argc, char** argv, PackRequest& request) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--installer" && i + 1 < argc) {
      request.installer = argv[++i];
    } else if (option == "--output" && i + 1 < argc) {
      request.output = argv[++i];
    } else if (option == "--entry" && i + 3 < argc) {
      const auto kind = parseKind(argv[i + 1]);
      if (!kind) return fail("unknown entry kind '" + std::string(argv[i + 1]) + "'");
      request.entries.push_back({*kind, argv[i + 2], argv[i + 3], 0});
      i += 3;
    } else {
      return fail("unexpected or incomplete argument '" + std::string(option) +
                  "'\nusage: tessaro-pack --installer <program.exe> --output <installer.exe> "
                  "[--entry <kind> <name> <file>]...");
    }
  }
  if (request.installer.empty() || request.output.empty())
    return fail("--installer and --output are required");
  return true;
}

bool endsInPackage(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size < static_cast<std::streamoff>(kTrailerSize)) return false;
  std::string magic(kTrailerMagic.size(), '\0');
  in.seekg(size - static_cast<std::streamoff>(kTrailerMagic.size()));
  in.read(magic.data(), static_cast<std::streamsize>(magic.size()));
  return in && magic == kTrailerMagic;
}

// Every check the installer would otherwise have to survive, made before anything is written.
bool validate(PackRequest& request) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(request.installer, error)) {
    return fail("cannot read installer program '" + request.installer.string() + "': no such file");
  }
  if (endsInPackage(request.installer)) {
    return fail("installer program '" + request.installer.string() + "' already carries a package");
  }
  if (std::filesystem::equivalent(request.installer, request.output, error)) {
    return fail("the output must not be the installer program itself");
  }
  if (request.entries.size() > UINT32_MAX) return fail("too many entries");
  int manifests = 0;
  std::vector<WideString> writtenNames;
  for (auto& entry : request.entries) {
    const std::string subject = "entry '" + entry.name + "'";
    const WideString wide = decodeUtf8LikeWindows(entry.name);
    if (encodeUtf8(wide) != entry.name) return fail(subject + ": name is not valid UTF-8");
    if (!isSafeEntryName(wide)) {
      return fail(subject +
                  ": name is not a safe relative path (\"/\"-separated, no \"..\", drive, backslash, "
                  "colon or reserved device name)");
    }
    if (entry.name.size() > UINT32_MAX) return fail(subject + ": name too long");
    if (!std::filesystem::is_regular_file(entry.file, error)) {
      return fail(subject + ": cannot read file '" + entry.file.string() + "'");
    }
    entry.size = std::filesystem::file_size(entry.file, error);
    if (error) return fail(subject + ": cannot read the size of '" + entry.file.string() + "'");
    if (entry.kind == static_cast<std::uint8_t>(EntryKind::ManifestFile)) {
      if (++manifests > 1) return fail(subject + ": a package holds one manifest");
      continue;
    }
    // Windows folders ignore letter case: two such names would overwrite each other.
    for (const auto& other : writtenNames) {
      if (equalsIgnoringAsciiCase(other, wide))
        return fail(subject + ": name given twice (letter case ignored)");
    }
    writtenNames.push_back(wide);
  }
  return true;
}

void putInteger(std::ofstream& out, std::uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool copyInto(std::ofstream& out, const std::filesystem::path& file, std::uint64_t expectedSize) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> buffer(kCopyBufferSize);
  std::uint64_t copied = 0;
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = in.gcount();
    out.write(buffer.data(), got);
    copied += static_cast<std::uint64_t>(got);
  }
  return in.eof() && copied == expectedSize && out.good();
}

bool writePackage(const PackRequest& request) {
  std::ofstream out(request.output, std::ios::binary | std::ios::trunc);
  if (!out) return fail("cannot write output '" + request.output.string() + "'");
  std::error_code error;
  const std::uint64_t packageOffset = std::filesystem::file_size(request.installer, error);
  if (error || !copyInto(out, request.installer, packageOffset)) {
    return fail("cannot copy installer program '" + request.installer.string() + "'");
  }
  putInteger(out, request.entries.size(), 4);
  for (const auto& entry : request.entries) {
    out.put(static_cast<char>(entry.kind));
    putInteger(out, entry.name.size(), 4);
    out.write(entry.name.data(), static_cast<std::streamsize>(entry.name.size()));
    putInteger(out, entry.size, 8);
    if (!copyInto(out, entry.file, entry.size)) {
      return fail("entry '" + entry.name + "': file '" + entry.file.string() + "' changed while packing");
    }
  }
  const std::uint64_t packageSize = static_cast<std::uint64_t>(out.tellp()) - packageOffset;
  putInteger(out, packageOffset, 8);
  putInteger(out, packageSize, 8);
  out.write(kTrailerMagic.data(), static_cast<std::streamsize>(kTrailerMagic.size()));
  out.close();
  if (!out) return fail("cannot write output '" + request.output.string() + "'");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  PackRequest request;
  if (!parseArguments(argc, argv, request) || !validate(request)) return 1;
  if (!writePackage(request)) {
    std::error_code ignored;
    std::filesystem::remove(request.output, ignored);
    return 1;
  }
  // Runnable like the program it came from; a failure here does not spoil the package.
  std::error_code ignored;
  std::filesystem::permissions(request.output,
                               std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add, ignored);
  return 0;
}
