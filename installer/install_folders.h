// Where one run installs: the destination folders of every entry kind and the tally of what
// was placed, which the summary reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>

#include "installer/wide_text.h"

namespace Tessaro::Installer {

struct InstallFolders {
  std::filesystem::path ofxPlugins;
  std::filesystem::path vst3Plugins;
  std::filesystem::path brandDocuments;
  std::filesystem::path appFolder;
  std::filesystem::path lutFolder;
  std::filesystem::path installerFolder;
  std::filesystem::path externalLutSource;
};

struct InstallTally {
  std::int32_t ofxBinaries = 0;
  std::int32_t vst3Binaries = 0;
  std::int32_t lutFiles = 0;
  std::int32_t appFiles = 0;
  std::int32_t failures = 0;
  std::filesystem::path manualPath;
  bool lutFallback = false;
  bool externalLutsFound = false;
};

// Joins `base` with the given folder words, or answers an empty path when `base` is empty:
// a known folder that could not be resolved must not turn into a folder relative to the
// process's current folder.
std::filesystem::path joinUnder(const std::filesystem::path& base,
                                std::initializer_list<const char16_t*> words);

// Destination folders from the known folders, or, when `testDir` is not empty, from
// testDir\LocalAppData, ProgramData, Documents and Desktop. Creates nothing.
InstallFolders resolveFolders(const WideString& testDir, const std::filesystem::path& installerFile);

}  // namespace Tessaro::Installer
