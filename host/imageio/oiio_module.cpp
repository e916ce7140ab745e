// EXR, TIFF, PNG and JPEG through OpenImageIO. Alpha is read and written unassociated
// (as stored), so no value changes on the way in or out.
#include <OpenImageIO/imageio.h>

#include "image_io.h"
#include "platform.h"

namespace ofxhost {

namespace {

Outcome fileError(const char* verb, const std::filesystem::path& file, std::string problem) {
  for (char& c : problem)
    if (c == '\n' || c == '\r') c = ' ';
  if (problem.empty()) problem = "unknown error";
  return Outcome::fail(Failure::ImageFile, std::string("cannot ") + verb + " image '" +
                                               platform::utf8FromPath(file) + "': " + problem);
}

OIIO::TypeDesc typeOf(BitDepth depth) {
  switch (depth) {
    case BitDepth::Byte:
      return OIIO::TypeDesc::UINT8;
    case BitDepth::Short:
      return OIIO::TypeDesc::UINT16;
    case BitDepth::Float:
      return OIIO::TypeDesc::FLOAT;
  }
  return OIIO::TypeDesc::FLOAT;
}

}  // namespace

bool imageFilesAvailable() { return true; }

Outcome readImageFile(const std::filesystem::path& file, PixelBuffer& pixels) {
  const std::string name = platform::utf8FromPath(file);
  OIIO::ImageSpec config;
  config.attribute("oiio:UnassociatedAlpha", 1);
  auto in = OIIO::ImageInput::open(name, &config);
  if (!in) return fileError("read", file, OIIO::geterror());
  const OIIO::ImageSpec& spec = in->spec();
  const int channels = spec.nchannels;
  if (spec.width < 1 || spec.height < 1 || spec.width > kMaxImageSide || spec.height > kMaxImageSide ||
      channels < 1)
    return fileError("read", file, "unsupported image size");
  std::vector<float> data(static_cast<std::size_t>(spec.width) * spec.height * channels);
  if (!in->read_image(0, 0, 0, channels, OIIO::TypeDesc::FLOAT, data.data()))
    return fileError("read", file, in->geterror());
  in->close();
  pixels.width = spec.width;
  pixels.height = spec.height;
  pixels.rgba.assign(static_cast<std::size_t>(spec.width) * spec.height * 4, 1.0f);
  for (std::size_t i = 0; i < static_cast<std::size_t>(spec.width) * spec.height; ++i) {
    const float* p = data.data() + i * static_cast<std::size_t>(channels);
    float* q = pixels.rgba.data() + i * 4;
    if (channels <= 2) {
      q[0] = q[1] = q[2] = p[0];
      if (channels == 2) q[3] = p[1];
    } else {
      q[0] = p[0];
      q[1] = p[1];
      q[2] = p[2];
      if (channels >= 4) q[3] = p[3];
    }
  }
  return Outcome::success();
}

Outcome writeImageFile(const std::filesystem::path& file, const HostImage& image) {
  const std::string name = platform::utf8FromPath(file);
  auto out = OIIO::ImageOutput::create(name);
  if (!out) return fileError("write", file, OIIO::geterror());
  const OIIO::TypeDesc type = typeOf(image.spec().depth);
  OIIO::ImageSpec spec(image.width(), image.height(), image.components(), type);
  spec.attribute("oiio:UnassociatedAlpha", 1);
  if (!out->open(name, spec)) return fileError("write", file, out->geterror());
  const std::vector<std::byte> rows = packedRowsTopDown(image);
  if (!out->write_image(type, rows.data())) return fileError("write", file, out->geterror());
  if (!out->close()) return fileError("write", file, out->geterror());
  return Outcome::success();
}

}  // namespace ofxhost
