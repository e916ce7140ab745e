// Stand-in for the OpenImageIO part in builds without it (the Windows build).
#include "image_io.h"
#include "platform/platform.h"

namespace ofxhost {

bool imageFilesAvailable() { return false; }

Outcome readImageFile(const std::filesystem::path& file, PixelBuffer&) {
  return Outcome::fail(Failure::ImageFile, "cannot read image '" + platform::utf8FromPath(file) +
                                               "': this build has no image file support");
}

Outcome writeImageFile(const std::filesystem::path& file, const HostImage&, double) {
  return Outcome::fail(Failure::ImageFile, "cannot write image '" + platform::utf8FromPath(file) +
                                               "': this build has no image file support");
}

}  // namespace ofxhost
