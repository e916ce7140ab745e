// Placing the package entries: one destination folder per kind, old bundle folders cleaned
// once per run, and the counters the summary reads.
#include <algorithm>
#include <string_view>
#include <system_error>

#include "installer/entry_names.h"
#include "installer/install_steps.h"
#include "installer/platform.h"
#include "installer/remove_tree.h"

namespace Tessaro::Installer {
namespace {

// The suffix must follow at least one other character, so ".ofx" alone does not end with ".ofx" (4
// > 4 fails). Case matters.
bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

struct Placement {
  std::filesystem::path base;
  // True makes placeEntries remove the old bundle folder before the first file of that bundle is
  // written.
  bool bundle = false;
};

// The folder an entry kind installs into; an empty base for kinds that are never written.
bool placementOf(std::uint8_t kind, const InstallFolders& folders, Placement& placement) {
  switch (static_cast<EntryKind>(kind)) {
    case EntryKind::OfxBundleFile:
      placement = {folders.ofxPlugins, true};
      return true;
    case EntryKind::Vst3BundleFile:
      placement = {folders.vst3Plugins, true};
      return true;
    case EntryKind::LutFile:
      placement = {folders.lutFolder, false};
      return true;
    case EntryKind::DocumentFile:
      placement = {folders.brandDocuments, false};
      return true;
    case EntryKind::AppFile:
      placement = {folders.appFolder, false};
      return true;
    // Takes the manifest, the digests and the unlisted values 7 to 255; `placement` stays
    // untouched, so callers must check the result first.
    default:
      return false;
  }
}

// Counts by kind and name alone, without looking at the disk, so it also serves entries that this
// run does not write.
void countEntry(const PackageEntry& entry, const std::filesystem::path& destination, InstallTally& tally) {
  switch (static_cast<EntryKind>(entry.kind)) {
    case EntryKind::OfxBundleFile:
      // A bundle holds many files but counts through its binary:
      // "A.ofx.bundle/Contents/Win64/A.ofx" adds one, "A.ofx.bundle/Contents/Info.plist" adds
      // nothing.
      if (endsWith(entry.name, ".ofx")) ++tally.ofxBinaries;
      break;
    case EntryKind::Vst3BundleFile:
      if (endsWith(entry.name, ".vst3")) ++tally.vst3Binaries;
      break;
    case EntryKind::LutFile:
      ++tally.lutFiles;
      break;
    case EntryKind::DocumentFile:
      if (entry.name == kManualName) tally.manualPath = destination;
      break;
    case EntryKind::AppFile:
      ++tally.appFiles;
      break;
    default:
      break;
  }
}

}  // namespace

// The folder named by the first component: "A.ofx.bundle/Contents/Info.plist" gives
// base/"A.ofx.bundle". An empty path means there is nothing to clean.
std::filesystem::path bundleRootOf(const std::filesystem::path& base, const std::string& name) {
  const auto slash = name.find('/');
  // A file directly in the base has no folder of its own, and the shared base must not be removed
  // for it.
  if (slash == std::string::npos) return {};
  const WideString rootName = toWide(std::string_view(name).substr(0, slash));
  if (!isSafeEntryName(rootName)) return {};
  const auto root = base / pathFromWide(rootName);
  if (!liesStrictlyInside(root, base)) return {};
  return root;
}

void cleanBundleRoot(const std::filesystem::path& base, const std::string& name,
                     std::vector<std::filesystem::path>& cleanedRoots) {
  const auto root = bundleRootOf(base, name);
  if (root.empty()) return;
  if (std::find(cleanedRoots.begin(), cleanedRoots.end(), root) != cleanedRoots.end()) return;
  // Recorded even when no old folder exists; otherwise the bundle's second entry would find the
  // folder its first entry created and delete it.
  cleanedRoots.push_back(root);
  std::error_code error;
  // Looks at a link itself rather than its target, so a dangling link is still found and removed.
  const auto status = std::filesystem::symlink_status(root, error);
  if (error || !std::filesystem::exists(status)) return;
  removeTreeWithoutFollowingLinks(root);
}

void placeEntries(PackageReader& reader, const std::vector<PackageEntry>& entries,
                  const InstallFolders& folders, InstallTally& tally, EntrySelection selection) {
  std::vector<std::filesystem::path> cleanedRoots;
  for (const auto& entry : entries) {
    const bool ofxBundleFile = entry.kind == static_cast<std::uint8_t>(EntryKind::OfxBundleFile);
    if (selection == EntrySelection::OfxBundlesOnly && !ofxBundleFile) continue;
    Placement placement;
    if (!placementOf(entry.kind, folders, placement)) continue;
    const WideString name = toWide(entry.name);
    const auto destination = placement.base / pathFromWide(name);
    // Joining an absolute name discards the base, so the joined path is tested as well as the
    // name.
    const bool safe = isSafeEntryName(name) && liesStrictlyInside(destination, placement.base);
    if (selection == EntrySelection::AllButOfxBundles && ofxBundleFile) {
      // Written by the elevated step, which counted an unsafe name as its own failure.
      if (safe) countEntry(entry, destination, tally);
      continue;
    }
    if (!safe) {
      ++tally.failures;
      continue;
    }
    countEntry(entry, destination, tally);
    // Has to come before the extraction, or it would delete the file just written.
    if (placement.bundle) cleanBundleRoot(placement.base, entry.name, cleanedRoots);
    // A failed copy does not stop the loop, and the entry keeps the count it got above.
    if (!extractEntry(reader, entry, destination)) ++tally.failures;
  }
}

}  // namespace Tessaro::Installer
