// Image files through the OpenImageIO module next to the program, loaded on first use.
#include <mutex>

#include "image_io.h"
#include "oiio_module.h"
#include "platform/platform.h"

namespace ofxhost {

namespace {

// The two pointers are tested separately by their callers, so a module with one entry point still
// serves that direction. The problem text is filled whenever either pointer is null.
struct Module {
  oiio::ReadImageFile read = nullptr;
  oiio::WriteImageFile write = nullptr;
  std::string problem;  // why it did not load
};

// Loaded once and kept for the life of the process.
const Module& imageModule() {
  // A function-local static is initialised once, even with several threads calling. A failed load
  // is remembered as well: later calls get the same problem text and do not try again.
  static const Module module = [] {
    Module m;
    const std::filesystem::path file = platform::executableFolder() / OFXHOST_IMAGE_MODULE;
    std::string reason;
    platform::LibraryHandle library = platform::openLibrary(file, reason);
    if (!library) {
      m.problem = "the image file module '" + platform::utf8FromPath(file) + "' did not load: " + reason;
      return m;
    }
    // The casts are unchecked, so the signatures in oiio_module.h must match the functions the
    // module exports.
    m.read = reinterpret_cast<oiio::ReadImageFile>(platform::findSymbol(library, oiio::kReadEntry));
    m.write = reinterpret_cast<oiio::WriteImageFile>(platform::findSymbol(library, oiio::kWriteEntry));
    if (!m.read || !m.write)
      m.problem = "the image file module '" + platform::utf8FromPath(file) + "' lacks its entry points";
    return m;
  }();
  return module;
}

Outcome fileError(const char* verb, const std::filesystem::path& file, const std::string& problem) {
  return Outcome::fail(Failure::ImageFile, std::string("cannot ") + verb + " image '" +
                                               platform::utf8FromPath(file) + "': " + problem);
}

}  // namespace

bool imageFilesAvailable() { return true; }

// Reads into a local buffer and moves it out at the end, so a failed read leaves the caller's
// pixels untouched.
Outcome readImageFile(const std::filesystem::path& file, PixelBuffer& pixels) {
  const Module& module = imageModule();
  if (!module.read) return fileError("read", file, module.problem);
  std::string error;
  PixelBuffer read;
  // The vector and the string are filled on the module's side, so both sides must be built with
  // the same standard library.
  if (!module.read(platform::utf8FromPath(file).c_str(), &read.width, &read.height, &read.rgba, &error))
    return fileError("read", file, error);
  pixels = std::move(read);
  return Outcome::success();
}

Outcome writeImageFile(const std::filesystem::path& file, const HostImage& image, double pixelAspect) {
  const Module& module = imageModule();
  if (!module.write) return fileError("write", file, module.problem);
  // The module receives a bare pointer and no row stride, so the rows must be contiguous, whatever
  // layout the host image has.
  const std::vector<std::byte> rows = packedRowsTopDown(image);
  // These codes are read back by typeOf in oiio_module.cpp: 0 is 8-bit, 1 is 16-bit and anything
  // else is float. Change both together.
  const int depth = image.imageSpec().depth == BitDepth::Byte    ? 0
                    : image.imageSpec().depth == BitDepth::Short ? 1
                                                                 : 2;
  std::string error;
  if (!module.write(platform::utf8FromPath(file).c_str(), image.width(), image.height(), image.components(),
                    depth, pixelAspect, rows.data(), &error))
    return fileError("write", file, error);
  return Outcome::success();
}

}  // namespace ofxhost
