// The image file module: EXR, TIFF, PNG and JPEG through OpenImageIO, built as a shared
// module that the tool loads only when it meets an image file (OpenImageIO's start-up
// costs about a second). Alpha is read and written unassociated (as stored), so no value
// changes on the way in or out. C entry points only, no host types, so the module needs
// nothing of the host's libraries.
#include "oiio_module.h"

#include <OpenImageIO/imageio.h>

#include <string>
#include <vector>

namespace {

// Bigger images are refused before any allocation (the host's own limits).
constexpr int kMaxSide = 1 << 15;
constexpr long long kMaxPixels = 1LL << 26;

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.empty() ? "unknown error" : text;
}

OIIO::TypeDesc typeOf(int depth) {
  switch (depth) {
    case 0:
      return OIIO::TypeDesc::UINT8;
    case 1:
      return OIIO::TypeDesc::UINT16;
    default:
      return OIIO::TypeDesc::FLOAT;
  }
}

}  // namespace

extern "C" OFXHOST_MODULE_EXPORT bool ofxhostReadImageFile(const char* path, int* width, int* height,
                                                           std::vector<float>* rgba, std::string* error) {
  try {
    OIIO::ImageSpec config;
    config.attribute("oiio:UnassociatedAlpha", 1);
    auto in = OIIO::ImageInput::open(path, &config);
    if (!in) {
      *error = oneLine(OIIO::geterror());
      return false;
    }
    const OIIO::ImageSpec& header = in->spec();
    const int channels = header.nchannels;
    if (header.width < 1 || header.height < 1 || header.width > kMaxSide || header.height > kMaxSide ||
        static_cast<long long>(header.width) * header.height > kMaxPixels || channels < 1 || channels > 64) {
      *error = "unsupported image size";
      return false;
    }
    const std::size_t pixels =
        static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
    std::vector<float> data(pixels * static_cast<std::size_t>(channels));
    if (!in->read_image(0, 0, 0, channels, OIIO::TypeDesc::FLOAT, data.data())) {
      *error = oneLine(in->geterror());
      return false;
    }
    in->close();
    rgba->assign(pixels * 4, 1.0f);
    for (std::size_t i = 0; i < pixels; ++i) {
      const float* p = data.data() + i * static_cast<std::size_t>(channels);
      float* q = rgba->data() + i * 4;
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
    *width = header.width;
    *height = header.height;
    return true;
  } catch (const std::exception& e) {
    *error = oneLine(e.what());
    return false;
  }
}

extern "C" OFXHOST_MODULE_EXPORT bool ofxhostWriteTaggedImageFile(const char* path, int width, int height,
                                                                  int channels, int depth, double pixelAspect,
                                                                  const void* rows, std::string* error) {
  try {
    auto out = OIIO::ImageOutput::create(path);
    if (!out) {
      *error = oneLine(OIIO::geterror());
      return false;
    }
    const OIIO::TypeDesc type = typeOf(depth);
    OIIO::ImageSpec header(width, height, channels, type);
    header.attribute("oiio:UnassociatedAlpha", 1);
    // Square pixels are every format's default; files of them stay as they always were.
    if (pixelAspect != 1.0) header.attribute("PixelAspectRatio", static_cast<float>(pixelAspect));
    if (!out->open(path, header) || !out->write_image(type, rows) || !out->close()) {
      *error = oneLine(out->geterror());
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    *error = oneLine(e.what());
    return false;
  }
}
