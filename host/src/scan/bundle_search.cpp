// Finding plug-in bundles under a folder as a host's scan does: recursively, in name
// order so that listings are stable, skipping "@" folders and bundles, not entering bundles,
// and keeping only bundles with a binary for this platform.
#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "ofxhost/host.h"
#include "ofxhost/plugin_scan.h"
#include "platform/platform.h"

namespace ofxhost {

namespace {

constexpr std::string_view kBundleSuffix = ".ofx.bundle";

bool isBundleName(std::string_view name) {
  return name.size() > kBundleSuffix.size() &&
         name.substr(name.size() - kBundleSuffix.size()) == kBundleSuffix;
}

struct Search {
  std::vector<std::filesystem::path> bundles;
  std::vector<std::string>& problems;
  // The folders entered, so that a link back up the tree is not followed round and round.
  std::set<std::string> entered;

  void enter(const std::filesystem::path& folder) {
    if (!entered.insert(platform::folderIdentity(folder)).second) return;
    std::vector<std::pair<std::string, std::filesystem::path>> entries;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      entries.emplace_back(platform::utf8FromPath(it->path().filename()), it->path());
    if (error)
      problems.push_back("cannot read folder '" + platform::utf8FromPath(folder) + "': " + error.message());
    std::sort(entries.begin(), entries.end());
    for (const auto& [name, path] : entries) {
      std::error_code kindError;
      if (name.front() == '@' || !std::filesystem::is_directory(path, kindError)) continue;
      if (!isBundleName(name)) {
        enter(path);
        continue;
      }
      // A bundle without this platform's binary is another platform's: not this host's concern.
      std::filesystem::path binary;
      if (findBundleBinary(path, binary).ok()) bundles.push_back(path);
    }
  }
};

}  // namespace

std::vector<std::filesystem::path> findBundles(const std::filesystem::path& folder,
                                               std::vector<std::string>& problems) {
  Search search{{}, problems, {}};
  search.enter(folder);
  return std::move(search.bundles);
}

}  // namespace ofxhost
