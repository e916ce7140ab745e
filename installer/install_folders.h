// Where one run installs: the destination folders of every entry kind and the tally of what
// was placed, which the summary reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>

#include "installer/wide_text.h"

namespace Tessaro::Installer {

struct InstallFolders {
  // Where this run writes OFX bundles: the machine-wide folder that hosts search, or the
  // per-user one when the machine-wide folder cannot be written.
  std::filesystem::path ofxPlugins;
  std::filesystem::path ofxPluginsForAllUsers;
  std::filesystem::path ofxPluginsForUser;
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
  // The OFX bundles went to the per-user folder, which hosts do not search by themselves.
  bool ofxForUserOnly = false;
  std::filesystem::path ofxFolder;  // where the OFX bundles went; empty when there were none
  // A folder that still holds another copy of the run's bundles, which it may not remove.
  std::filesystem::path otherOfxCopyFolder;
};

// Joins `base` with the given folder words, or answers an empty path when `base` is empty:
// a known folder that could not be resolved must not turn into a folder relative to the
// process's current folder.
std::filesystem::path joinUnder(const std::filesystem::path& base,
                                std::initializer_list<const char16_t*> words);

// Destination folders from the known folders, or, when `testDir` is not empty, from
// testDir\LocalAppData, ProgramData, Documents, Desktop and CommonProgramFiles. OFX bundles
// start out bound for the machine-wide folder. Creates nothing.
InstallFolders resolveFolders(const WideString& testDir, const std::filesystem::path& installerFile);

}  // namespace Tessaro::Installer
