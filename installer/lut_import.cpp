// Importing an unpacked LUT pack that lies beside the installer. The pack is outside input:
// links are never followed out of it, and nothing is copied to outside the LUT folder.
#include <string_view>
#include <system_error>

#include "installer/entry_names.h"
#include "installer/install_steps.h"
#include "installer/platform.h"

namespace Tessaro::Installer {
namespace {

// Compared on the native form: a pack's file names need not be valid text.
bool hasCubeExtension(const std::filesystem::path& file) {
  const auto extension = file.extension().native();
  constexpr std::string_view cube = ".cube";
  if (extension.size() != cube.size()) return false;
  for (std::size_t i = 0; i < cube.size(); ++i) {
    auto c = extension[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<decltype(c)>(c + ('a' - 'A'));
    if (c != static_cast<decltype(c)>(cube[i])) return false;
  }
  return true;
}

// Where a file of the pack goes, or an empty path when it would leave the pack or the LUT
// folder (a link inside the pack that points elsewhere).
std::filesystem::path copyTarget(const std::filesystem::path& file,
                                 const std::filesystem::path& resolvedSource,
                                 const std::filesystem::path& lutFolder) {
  const auto resolvedFile = resolvedPath(file);
  if (resolvedFile.empty()) return {};
  const auto relative = resolvedFile.lexically_relative(resolvedSource);
  if (relative.empty() || !liesStrictlyInside(resolvedFile, resolvedSource)) return {};
  const auto target = lutFolder / relative;
  if (!liesStrictlyInside(target, lutFolder)) return {};
  return target;
}

}  // namespace

void importExternalLuts(const InstallFolders& folders, InstallTally& tally) {
  if (folders.externalLutSource.empty() || folders.lutFolder.empty()) return;
  const auto resolvedSource = resolvedPath(folders.externalLutSource);
  if (resolvedSource.empty()) return;

  std::error_code walkError;
  std::filesystem::recursive_directory_iterator it(folders.externalLutSource,
                                                   std::filesystem::directory_options::none, walkError);
  for (const std::filesystem::recursive_directory_iterator end; !walkError && it != end;
       it.increment(walkError)) {
    const auto& item = it->path();
    std::error_code typeError;
    const auto status = std::filesystem::status(item, typeError);
    if (isLink(item) && std::filesystem::is_directory(status)) {
      it.disable_recursion_pending();
      continue;
    }
    if (typeError || !std::filesystem::is_regular_file(status)) continue;
    const auto target = copyTarget(item, resolvedSource, folders.lutFolder);
    if (target.empty()) continue;
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    std::error_code copyError;
    std::filesystem::copy_file(item, target, std::filesystem::copy_options::overwrite_existing, copyError);
    if (!copyError && hasCubeExtension(item)) ++tally.lutFiles;
  }
}

}  // namespace Tessaro::Installer
