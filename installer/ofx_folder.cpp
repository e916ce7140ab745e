// The OFX folder of one run: the machine-wide folder that hosts search by themselves, reached
// through one elevation when needed, else the per-user folder; and the other folder's copy
// removed, so that a host never meets two versions of one plug-in.
#include <algorithm>
#include <system_error>

#include "installer/driver.h"
#include "installer/install_steps.h"
#include "installer/platform.h"
#include "installer/write_probe.h"

namespace Tessaro::Installer {
namespace {

bool isOfxBundleFile(const PackageEntry& entry) {
  return entry.kind == static_cast<std::uint8_t>(EntryKind::OfxBundleFile);
}

bool somethingAt(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error)) && !error;
}

// Whether the elevated step may have written into the machine-wide folder: it ran, and did
// not answer that the folder refused it. Failures are counted here.
bool elevatedStepPlaced(const std::filesystem::path& program, InstallTally& tally) {
  const auto exitCode = runElevated(program, kElevatedStepOption);
  if (!exitCode || *exitCode == static_cast<std::uint32_t>(kExitAllUsersFolderRefused)) return false;
  // Anything but success, a crash included, may have left a part written: run again.
  if (*exitCode != static_cast<std::uint32_t>(kExitDone)) ++tally.failures;
  return true;
}

}  // namespace

OfxPlacement prepareOfxFolder(InstallFolders& folders, const std::vector<PackageEntry>& entries,
                              const std::filesystem::path& elevatedProgram, InstallTally& tally) {
  if (std::none_of(entries.begin(), entries.end(), isOfxBundleFile)) return OfxPlacement::None;
  auto placement = OfxPlacement::ThisRun;
  if (folderAcceptsWrites(folders.ofxPluginsForAllUsers)) {
    folders.ofxPlugins = folders.ofxPluginsForAllUsers;
  } else if (!elevatedProgram.empty() && !folders.ofxPluginsForAllUsers.empty() &&
             elevatedStepPlaced(elevatedProgram, tally)) {
    folders.ofxPlugins = folders.ofxPluginsForAllUsers;
    placement = OfxPlacement::ElevatedStep;
  } else {
    folders.ofxPlugins = folders.ofxPluginsForUser;
    tally.ofxForUserOnly = true;
  }
  tally.ofxFolder = folders.ofxPlugins;
  return placement;
}

void removeOtherOfxCopies(const InstallFolders& folders, const std::vector<PackageEntry>& entries,
                          InstallTally& tally) {
  if (tally.ofxFolder.empty()) return;
  const auto& other = tally.ofxForUserOnly ? folders.ofxPluginsForAllUsers : folders.ofxPluginsForUser;
  if (other.empty() || other == tally.ofxFolder) return;
  // The same cleaning that empties a bundle folder before its first file is written.
  std::vector<std::filesystem::path> cleanedRoots;
  for (const auto& entry : entries) {
    if (!isOfxBundleFile(entry)) continue;
    cleanBundleRoot(other, entry.name, cleanedRoots);
    const auto root = bundleRootOf(other, entry.name);
    if (!root.empty() && somethingAt(root)) tally.otherOfxCopyFolder = other;
  }
}

}  // namespace Tessaro::Installer
