// Identifiers found more than once in a scan, and the copy a host takes: the OFX
// programming reference has a host meeting several versions of a plug-in use, for a new
// instance, the greatest major and then minor version; a tie goes to the first found.
#include <map>

#include "ofxhost/plugin_scan.h"

namespace ofxhost {

namespace {

std::optional<std::size_t> takenCopy(const std::vector<PluginCopy>& copies) {
  std::optional<std::size_t> taken;
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const PluginCopy& copy = copies[i];
    if (!copy.usable) continue;
    // Strictly greater only: an equal version found later does not replace the first.
    if (!taken || copy.versionMajor > copies[*taken].versionMajor ||
        (copy.versionMajor == copies[*taken].versionMajor && copy.versionMinor > copies[*taken].versionMinor))
      taken = i;
  }
  return taken;
}

}  // namespace

std::vector<DuplicateIdentifier> findDuplicates(const std::vector<ScannedBinary>& binaries) {
  std::vector<DuplicateIdentifier> identifiers;  // every identifier, in order of first appearance
  std::map<std::string, std::size_t> position;
  for (const ScannedBinary& binary : binaries) {
    for (const ScannedPlugin& plugin : binary.plugins) {
      if (plugin.identifier.empty()) continue;
      const auto [at, added] = position.try_emplace(plugin.identifier, identifiers.size());
      if (added) identifiers.push_back({plugin.identifier, {}, std::nullopt});
      identifiers[at->second].copies.push_back(
          {binary.binary, plugin.versionMajor, plugin.versionMinor, plugin.usable});
    }
  }
  std::vector<DuplicateIdentifier> duplicates;
  for (DuplicateIdentifier& identifier : identifiers) {
    if (identifier.copies.size() < 2) continue;
    identifier.taken = takenCopy(identifier.copies);
    duplicates.push_back(std::move(identifier));
  }
  return duplicates;
}

}  // namespace ofxhost
