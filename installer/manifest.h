// The package manifest: the texts and switches of one install, read from key=value lines.
#pragma once

#include <string>
#include <string_view>

namespace Tessaro::Installer {

// Text fields hold the value's UTF-8 bytes exactly as they stand in the manifest.
struct Manifest {
  std::string title = "Tessaro Cinema Suite";
  std::string summary = "DaVinci Resolve OpenFX Plugins";
  std::string hint = "Color Page -> Effects -> OpenFX -> Tessaro";
  std::string externalLuts;
  bool checkResolve = true;
};

// Parses a whole manifest entry. Starts from the defaults, so a manifest sets only what it
// names. Keys are case-sensitive and nothing is trimmed.
Manifest parseManifest(std::string_view bytes);

}  // namespace Tessaro::Installer
