// The LUT folder of one run: decides whether it is needed, probes it for writing and falls
// back under Documents when the host's folder refuses writes.
#include <fstream>
#include <system_error>

#include "installer/install_steps.h"
#include "installer/platform.h"

namespace Tessaro::Installer {
namespace {

bool anyLutEntry(const std::vector<PackageEntry>& entries) {
  for (const auto& entry : entries) {
    if (entry.kind == static_cast<std::uint8_t>(EntryKind::LutFile)) return true;
  }
  return false;
}

bool folderAcceptsWrites(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  const auto probe = folder / pathFromWide(kLutProbeName);
  std::ofstream file(probe, std::ios::binary | std::ios::trunc);
  if (!file.is_open()) return false;
  file.close();
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return true;
}

}  // namespace

void prepareLutFolder(InstallFolders& folders, const std::vector<PackageEntry>& entries,
                      const Manifest& manifest, InstallTally& tally) {
  if (!manifest.externalLuts.empty()) {
    folders.externalLutSource = folders.installerFolder / pathFromWide(toWide(manifest.externalLuts));
    std::error_code error;
    tally.externalLutsFound = std::filesystem::is_directory(folders.externalLutSource, error) && !error;
  }
  if (!tally.externalLutsFound && !anyLutEntry(entries)) return;

  std::error_code ignored;
  if (!folders.lutFolder.empty()) std::filesystem::create_directories(folders.lutFolder, ignored);
  if (folderAcceptsWrites(folders.lutFolder)) return;
  folders.lutFolder = joinUnder(folders.brandDocuments, {u"VeyraGrade_Cinema_LUTs"});
  tally.lutFallback = true;
}

}  // namespace Tessaro::Installer
