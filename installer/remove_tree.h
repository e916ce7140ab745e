// Recursive removal that never follows a link or junction out of the tree it removes.
#pragma once

#include <filesystem>

namespace Tessaro::Installer {

// Removes `path` and everything below it; a link is removed itself, its target is left
// alone. Errors are ignored and whatever cannot be removed stays.
void removeTreeWithoutFollowingLinks(const std::filesystem::path& path);

}  // namespace Tessaro::Installer
