// What a standard OFX host on this system finds when it looks for plug-ins: the folders it
// searches, in its order; the bundles there with a binary for this platform and the
// plug-ins each binary exports, or why it does not load; and the identifiers found more
// than once, with the copy a host takes. The listings of `ofxhost scan`.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ofxhost {

// Where a folder of the search path comes from.
enum class SearchSource { PluginPathVariable, Standard };

struct SearchedFolder {
  std::filesystem::path folder;  // as listed, lexically normal
  SearchSource source = SearchSource::Standard;
  bool present = false;               // exists as a folder
  bool repeated = false;              // the same folder as an earlier entry: searched there, once
  std::vector<std::string> problems;  // folders under it that could not be read
};

// The folders a host searches, in order: each folder of `pluginPath` (the value of
// OFX_PLUGIN_PATH, split at the platform's separator, empty items skipped), then the
// standard folder, under `root` when one is given. Presence and repetition filled in.
std::vector<SearchedFolder> pluginSearchPath(const std::optional<std::string>& pluginPath,
                                             const std::filesystem::path& root);

// The bundles under `folder` that hold a binary for this platform, found recursively with
// the entries of each folder in name order. Folders and bundles named "@..." are skipped,
// and no bundle is searched for further bundles. Folders that cannot be read are named in
// `problems`.
std::vector<std::filesystem::path> findBundles(const std::filesystem::path& folder,
                                               std::vector<std::string>& problems);

struct ScannedPlugin {
  std::string identifier;
  unsigned versionMajor = 0;
  unsigned versionMinor = 0;
  bool usable = false;
  std::string problem;  // why a host cannot use it; empty when it can
};

struct ScannedBinary {
  std::filesystem::path bundle;
  std::filesystem::path binary;
  std::string error;                   // why it does not load; empty when it does
  std::vector<ScannedPlugin> plugins;  // in OfxGetPlugin order
};

// Looks at a bundle as a host's scan does: the binary's records, then, for each record of
// the image effect API, the load and describe actions in a host of its own. A failing
// step makes the binary or the plug-in unusable, with the reason.
ScannedBinary probeBinary(const std::filesystem::path& bundle);

struct PluginCopy {
  std::filesystem::path binary;
  unsigned versionMajor = 0;
  unsigned versionMinor = 0;
  bool usable = false;
};

struct DuplicateIdentifier {
  std::string identifier;
  std::vector<PluginCopy> copies;  // in the order found
  // The copy a host takes for a new instance: of the usable copies the greatest major, then
  // minor, version; on a tie the first found. None when no copy is usable.
  std::optional<std::size_t> taken;
};

// The identifiers exported more than once by the binaries, in order of first appearance.
std::vector<DuplicateIdentifier> findDuplicates(const std::vector<ScannedBinary>& binaries);

struct PluginScan {
  std::optional<std::string> pluginPath;  // OFX_PLUGIN_PATH as it was
  std::vector<SearchedFolder> searched;
  std::vector<ScannedBinary> binaries;  // in the order found
  std::vector<DuplicateIdentifier> duplicates;
};

// The whole scan: the search path, every folder that is not a repetition searched in
// order, every bundle found probed (a bundle reached again through another listed folder
// is listed once), and the duplicates.
PluginScan scanPlugins(const std::optional<std::string>& pluginPath, const std::filesystem::path& root);

// The listing a person reads, and the stable JSON document (shape in host/README.md).
std::string formatScanText(const PluginScan& scan);
std::string formatScanJson(const PluginScan& scan);

}  // namespace ofxhost
