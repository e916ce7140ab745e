// The install steps of one run, in the order the driver calls them: choose the OFX folder
// (which may hand the OFX bundles to an elevated step), prepare the LUT folder, place every
// entry, import an unpacked LUT pack found beside the installer, remove the other copy of
// the OFX bundles.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "installer/install_folders.h"
#include "installer/manifest.h"
#include "installer/package_reader.h"

namespace Tessaro::Installer {

constexpr std::string_view kManualName = "TESSARO_READERS_MANUAL.html";

// How the OFX bundles of a run reach their folder.
enum class OfxPlacement {
  None,          // the package holds no OFX bundle file
  ThisRun,       // this run writes them, into folders.ofxPlugins
  ElevatedStep,  // an elevated run of the installer wrote them into the machine-wide folder
};

// Chooses where the OFX bundles go. The machine-wide folder, which hosts search, when a
// write probe there succeeds. Otherwise, when `elevatedProgram` is not empty, that program
// (the installer itself) is started once with kElevatedStepOption through the consent
// prompt and places them there. When elevation is declined or cannot write either, the
// per-user folder, and the tally says the bundles are for this user only.
OfxPlacement prepareOfxFolder(InstallFolders& folders, const std::vector<PackageEntry>& entries,
                              const std::filesystem::path& elevatedProgram, InstallTally& tally);

// Sets the external LUT source and whether it was found; when LUTs are to be installed,
// write-probes the LUT folder and falls back to Documents\Tessaro\VeyraGrade_Cinema_LUTs.
void prepareLutFolder(InstallFolders& folders, const std::vector<PackageEntry>& entries,
                      const Manifest& manifest, InstallTally& tally);

// Which entries one call of placeEntries writes.
enum class EntrySelection {
  All,
  OfxBundlesOnly,    // the elevated step writes the machine-wide part alone
  AllButOfxBundles,  // after the elevated step: its OFX bundle files are counted, not written
};

// Writes the selected entries to the folder of its kind, in table order, and counts the
// outcome. A name that is not a safe relative path writes nothing and counts as one failure.
void placeEntries(PackageReader& reader, const std::vector<PackageEntry>& entries,
                  const InstallFolders& folders, InstallTally& tally,
                  EntrySelection selection = EntrySelection::All);

// The bundle folder that the name's first element names under `base`; empty when the name
// has no folder part or that part is not a safe name strictly inside `base`.
std::filesystem::path bundleRootOf(const std::filesystem::path& base, const std::string& name);

// Removes the old bundle folder that the name's first element names under `base`, once per
// run (the list of roots cleaned so far belongs to the caller). Links are removed, never
// followed; errors are ignored.
void cleanBundleRoot(const std::filesystem::path& base, const std::string& name,
                     std::vector<std::filesystem::path>& cleanedRoots);

// Copies every regular file of the external LUT pack into the LUT folder, keeping subfolders,
// and counts the .cube files copied. Nothing is copied from outside the pack or to outside
// the LUT folder; its failures are counted nowhere.
void importExternalLuts(const InstallFolders& folders, InstallTally& tally);

// So that a host searching both OFX folders never meets two versions of a plug-in: removes
// the run's OFX bundle folders from the OFX folder it did not install into. A copy that
// stays (the run may not remove it) is named in the tally.
void removeOtherOfxCopies(const InstallFolders& folders, const std::vector<PackageEntry>& entries,
                          InstallTally& tally);

}  // namespace Tessaro::Installer
