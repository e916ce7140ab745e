// The platform calls that need no user or Windows state, for native builds: UTF-8 decoding
// with Windows' rules, the link test and link resolution.
#include <system_error>

#include "installer/platform.h"

namespace Tessaro::Installer {

WideString toWide(std::string_view utf8) { return decodeUtf8LikeWindows(utf8); }

bool isLink(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

std::filesystem::path resolvedPath(const std::filesystem::path& path) {
  std::error_code error;
  auto resolved = std::filesystem::weakly_canonical(path, error);
  if (error) return {};
  return resolved;
}

}  // namespace Tessaro::Installer
