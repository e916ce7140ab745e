// Folder tree snapshots for tests.
#include "file_tree.h"

#include "package_builder.h"

namespace Tessaro::Installer::Testing {

// Walks a folder and maps each relative path to its content; a missing root or a failed step ends
// the walk without throwing.
FileTree snapshot(const std::filesystem::path& root) {
  FileTree tree;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    const auto relative = it->path().lexically_relative(root).generic_string();
    // Tested first, since is_directory follows links and would report a linked folder as a folder.
    if (it->is_symlink()) {
      tree[relative] = "<link to " + std::filesystem::read_symlink(it->path()).generic_string() + ">";
    } else if (it->is_directory()) {
      tree[relative] = kFolderMark;
    } else {
      tree[relative] = readFile(it->path());
    }
  }
  return tree;
}

}  // namespace Tessaro::Installer::Testing
