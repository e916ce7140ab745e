// The LUT folder of one run: decides whether it is needed, probes it for writing and falls
// back under Documents when the host's folder refuses writes.
#include <system_error>

#include "installer/install_steps.h"
#include "installer/platform.h"
#include "installer/write_probe.h"

namespace Tessaro::Installer {
namespace {

bool anyLutEntry(const std::vector<PackageEntry>& entries) {
  for (const auto& entry : entries) {
    if (entry.kind == static_cast<std::uint8_t>(EntryKind::LutFile)) return true;
  }
  return false;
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

  if (folderAcceptsWrites(folders.lutFolder)) return;
  folders.lutFolder = joinUnder(folders.brandDocuments, {u"VeyraGrade_Cinema_LUTs"});
  tally.lutFallback = true;
}

}  // namespace Tessaro::Installer
