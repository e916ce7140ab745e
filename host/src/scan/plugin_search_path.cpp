// The folders a standard OFX host searches for plug-ins, in its order: OFX_PLUGIN_PATH,
// then the platform's standard folder.
#include <set>

#include "ofxhost/plugin_scan.h"
#include "platform/platform.h"

namespace ofxhost {

namespace {

// The folder as it is shown: lexically normal, the platform's separators, no trailing one.
std::filesystem::path shownFolder(const std::filesystem::path& folder) {
  std::filesystem::path shown = folder.lexically_normal();
  if (!shown.has_filename() && shown.has_relative_path()) shown = shown.parent_path();
  return shown.make_preferred();
}

SearchedFolder listed(const std::filesystem::path& folder, SearchSource source) {
  SearchedFolder entry;
  entry.folder = shownFolder(folder);
  entry.source = source;
  return entry;
}

}  // namespace

std::vector<SearchedFolder> pluginSearchPath(const std::optional<std::string>& pluginPath,
                                             const std::filesystem::path& root) {
  std::vector<SearchedFolder> folders;
  if (pluginPath) {
    const std::string& text = *pluginPath;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find(platform::kSearchPathSeparator, start);
      if (end == std::string::npos) end = text.size();
      if (end > start)
        folders.push_back(listed(platform::pathFromUtf8(text.substr(start, end - start)),
                                 SearchSource::PluginPathVariable));
      start = end + 1;
    }
  }
  if (const std::filesystem::path standard = platform::standardPluginFolder(root); !standard.empty())
    folders.push_back(listed(standard, SearchSource::Standard));

  std::set<std::string> seen;
  for (SearchedFolder& entry : folders) {
    std::error_code error;
    entry.present = std::filesystem::is_directory(entry.folder, error);
    entry.repeated = !seen.insert(platform::folderIdentity(entry.folder)).second;
  }
  return folders;
}

}  // namespace ofxhost
