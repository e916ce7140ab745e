// Manifest parsing: one key=value per line, LF or CR LF line ends, unknown keys ignored.
#include "installer/manifest.h"

namespace Tessaro::Installer {
namespace {

// Cuts the bytes into lines and passes each non-empty one to applyLine, which splits at the first
// '=' and overwrites the matching field, so a repeated key keeps its last value and HINT=a=b gives
// a=b.
void applyLine(Manifest& manifest, std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = line.substr(0, equals);
  const std::string_view value = line.substr(equals + 1);
  if (key == "TITLE") {
    manifest.title = value;
  } else if (key == "SUMMARY") {
    manifest.summary = value;
  } else if (key == "HINT") {
    manifest.hint = value;
  } else if (key == "EXTERNAL_LUTS") {
    manifest.externalLuts = value;
  } else if (key == "CHECK_RESOLVE") {
    // Just the exact values 0 and false turn the check off; an empty value or False turns it on.
    manifest.checkResolve = !(value == "0" || value == "false");
  }
}

}  // namespace

Manifest parseManifest(std::string_view bytes) {
  Manifest manifest;
  while (!bytes.empty()) {
    const auto lineFeed = bytes.find('\n');
    std::string_view line = bytes.substr(0, lineFeed);
    // A last line without a line feed has already been taken whole, so emptying bytes ends the
    // loop.
    bytes = lineFeed == std::string_view::npos ? std::string_view{} : bytes.substr(lineFeed + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) applyLine(manifest, line);
  }
  return manifest;
}

}  // namespace Tessaro::Installer
