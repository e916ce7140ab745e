// The install steps of one run, in the order the driver calls them: prepare the LUT folder,
// place every entry, import an unpacked LUT pack found beside the installer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "installer/install_folders.h"
#include "installer/manifest.h"
#include "installer/package_reader.h"

namespace Tessaro::Installer {

constexpr const char16_t* kLutProbeName = u".t7_write_test";
constexpr std::string_view kManualName = "TESSARO_READERS_MANUAL.html";

// Sets the external LUT source and whether it was found; when LUTs are to be installed,
// write-probes the LUT folder and falls back to Documents\Tessaro\VeyraGrade_Cinema_LUTs.
void prepareLutFolder(InstallFolders& folders, const std::vector<PackageEntry>& entries,
                      const Manifest& manifest, InstallTally& tally);

// Writes every entry to the folder of its kind, in table order, and counts the outcome.
// A name that is not a safe relative path writes nothing and counts as one failure.
void placeEntries(PackageReader& reader, const std::vector<PackageEntry>& entries,
                  const InstallFolders& folders, InstallTally& tally);

// Removes the old bundle folder that the name's first element names under `base`, once per
// run (the list of roots cleaned so far belongs to the caller). Links are removed, never
// followed; errors are ignored.
void cleanBundleRoot(const std::filesystem::path& base, const std::string& name,
                     std::vector<std::filesystem::path>& cleanedRoots);

// Copies every regular file of the external LUT pack into the LUT folder, keeping subfolders,
// and counts the .cube files copied. Nothing is copied from outside the pack or to outside
// the LUT folder; its failures are counted nowhere.
void importExternalLuts(const InstallFolders& folders, InstallTally& tally);

}  // namespace Tessaro::Installer
