// Tree removal on top of the platform's link test: the standard library on Windows sees a
// junction as a plain folder, and its remove_all would empty the junction's target.
#include "installer/remove_tree.h"

#include <system_error>
#include <vector>

#include "installer/platform.h"

namespace Tessaro::Installer {

void removeTreeWithoutFollowingLinks(const std::filesystem::path& path) {
  std::error_code error;
  if (!isLink(path) && std::filesystem::is_directory(std::filesystem::symlink_status(path, error))) {
    std::vector<std::filesystem::path> children;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
      children.push_back(it->path());
    }
    for (const auto& child : children) removeTreeWithoutFollowingLinks(child);
  }
  std::filesystem::remove(path, error);
}

}  // namespace Tessaro::Installer
