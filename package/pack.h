// The package tool: checks a list of entries and appends them as a package, with its
// trailer, to a copy of the installer program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessaro::Package {

struct PackEntry {
  std::uint8_t kind = 0;
  std::string name;  // UTF-8, "/"-separated
  std::filesystem::path file;
  std::uint64_t size = 0;  // filled in by checkPackRequest
};

struct PackRequest {
  std::filesystem::path installer;
  std::filesystem::path output;
  std::vector<PackEntry> entries;  // in install order
  // Off only to make a package as the tool wrote them before digests, which installers
  // must still take.
  bool digests = true;
};

// A number from 0 to 255 or one of ofx, vst3, lut, document, app, manifest.
std::optional<std::uint8_t> parseEntryKind(std::string_view text);

// The tool's command line without the program name. Answers an empty string or what is wrong.
std::string parsePackArguments(const std::vector<std::string>& arguments, PackRequest& request);

// Refuses what the installer could not use: a missing file, a name that is not valid UTF-8
// or not a safe relative path, two names that Windows would take for one, a second
// manifest, a program that already carries a package. Answers an empty string or the reason.
std::string checkPackRequest(PackRequest& request);

// Writes the program, the package body and the trailer to the output. Answers an empty
// string or the reason; a failed output is removed. The body ends with the digests entry
// (the SHA-256 of every other entry's data), and zero bytes after the program make the
// file's size a multiple of 8, so that a signature's certificate table, which must start
// on such a boundary, follows the trailer directly.
std::string writeInstaller(const PackRequest& request);

}  // namespace Tessaro::Package
