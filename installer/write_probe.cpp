// The write probe of a destination folder.
#include "installer/write_probe.h"

#include <fstream>
#include <system_error>

#include "installer/platform.h"

namespace Tessaro::Installer {

// The directory result is dropped because opening the probe decides the answer; the stream is
// closed before the removal, since Windows does not delete a file that is still held open.
bool folderAcceptsWrites(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const auto probe = folder / pathFromWide(kWriteProbeName);
  std::ofstream file(probe, std::ios::binary | std::ios::trunc);
  if (!file.is_open()) return false;
  file.close();
  std::filesystem::remove(probe, ignored);
  return true;
}

}  // namespace Tessaro::Installer
