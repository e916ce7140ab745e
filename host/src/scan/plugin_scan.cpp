// The whole scan: the search path searched in order, each bundle probed once, duplicates
// flagged.
#include "ofxhost/plugin_scan.h"

#include <set>

#include "platform/platform.h"

namespace ofxhost {

PluginScan scanPlugins(const std::optional<std::string>& pluginPath, const std::filesystem::path& root) {
  PluginScan scan;
  scan.pluginPath = pluginPath;
  scan.searched = pluginSearchPath(pluginPath, root);
  // A listed folder inside another reaches the same bundles again; a host that loaded them
  // twice would see every plug-in there as a duplicate of itself.
  std::set<std::string> bundlesSeen;
  for (SearchedFolder& entry : scan.searched) {
    if (!entry.present || entry.repeated) continue;
    for (const std::filesystem::path& bundle : findBundles(entry.folder, entry.problems))
      if (bundlesSeen.insert(platform::folderIdentity(bundle)).second)
        scan.binaries.push_back(probeBinary(bundle));
  }
  scan.duplicates = findDuplicates(scan.binaries);
  return scan;
}

}  // namespace ofxhost
