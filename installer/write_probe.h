// Whether a destination folder takes writes, found out the only reliable way: by writing.
#pragma once

#include <filesystem>

namespace Tessaro::Installer {

constexpr const char16_t* kWriteProbeName = u".t7_write_test";

// Creates `folder` with its missing parents (errors ignored), then creates and deletes the
// probe file in it. True when the probe file could be created; an empty path is never
// writable. The folder stays either way.
bool folderAcceptsWrites(const std::filesystem::path& folder);

}  // namespace Tessaro::Installer
