// Choosing how an input is made and an output written, by its name.
#include "image_io.h"

#include <algorithm>
#include <cctype>

#include "ofxhost/pattern.h"
#include "ofxhost/raw_file.h"
#include "platform/platform.h"

namespace ofxhost {

namespace {

// Keeps the dot: "Shot.EXR" gives ".exr" and "a.b.PNG" gives ".png". A name without an extension
// gives an empty string, and so does a file called just ".raw".
std::string lowerExtension(const std::string& name) {
  std::string extension = platform::utf8FromPath(platform::pathFromUtf8(name).extension());
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // plain char can hold for non-ASCII bytes.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool isOneOf(const std::string& extension, std::initializer_list<const char*> list) {
  for (const char* e : list)
    if (extension == e) return true;
  return false;
}

}  // namespace

// The pattern test comes first, so such a spec is never treated as a path.
Outcome readInputImage(const std::string& input, PixelBuffer& pixels) {
  if (isPatternSpec(input)) {
    std::string problem;
    const std::optional<PatternSize> size = parsePatternSpec(input, problem);
    if (!size) return Outcome::fail(Failure::Usage, problem);
    pixels = makePattern(size->width, size->height);
    return Outcome::success();
  }
  const std::filesystem::path file = platform::pathFromUtf8(input);
  // Raw files are handled before the availability test, which keeps them readable in builds
  // without image file support.
  if (lowerExtension(input) == ".raw") return readRawFile(file, pixels);
  if (!imageFilesAvailable())
    return Outcome::fail(Failure::ImageFile,
                         "cannot read image '" + input + "': this build reads only .raw files and patterns");
  return readImageFile(file, pixels);
}

// Judges by name and depth alone and touches no file, so renderCommand and renderProduction can
// call it before any frame is rendered.
Outcome checkOutputFormat(const std::string& output, BitDepth depth) {
  const std::string extension = lowerExtension(output);
  auto refuse = [&](const std::string& problem) {
    return Outcome::fail(Failure::ImageFile, "cannot write image '" + output + "': " + problem);
  };
  // Raw takes every depth, so it returns before the depth rules below. Those refuse float to .png
  // and byte or short to .exr, while .tif passes for all.
  if (extension == ".raw") return Outcome::success();
  if (!isOneOf(extension, {".exr", ".tif", ".tiff", ".png"}))
    return refuse("the name must end in .exr, .tif, .tiff, .png or .raw");
  if (!imageFilesAvailable()) return refuse("this build writes only .raw files");
  if (depth == BitDepth::Float && extension == ".png")
    return refuse("float images are written as .exr, .tif or .raw");
  if (depth != BitDepth::Float && extension == ".exr")
    return refuse(std::string(depthName(depth)) + " images are written as .png, .tif or .raw");
  return Outcome::success();
}

// Checks again with the depth of the actual image, which may differ from the one asked for: a byte
// image named "out.exr" returns here, before a file is opened.
Outcome writeOutputImage(const std::string& output, const HostImage& image, double pixelAspect) {
  if (Outcome ok = checkOutputFormat(output, image.imageSpec().depth); !ok.ok()) return ok;
  const std::filesystem::path file = platform::pathFromUtf8(output);
  if (lowerExtension(output) == ".raw") return writeRawFile(file, image);
  return writeImageFile(file, image, pixelAspect);
}

}  // namespace ofxhost
