// Scaling pictures, filling images from them, and converting copies between images.
#include "ofxhost/picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ofxhost/coordinates.h"

namespace ofxhost {

namespace {

// The source pixels one output pixel covers along an axis, with their weights.
struct Footprint {
  // Index of the first source pixel covered; weights[k] belongs to pixel first + k.
  int first = 0;
  std::vector<double> weights;
};

// Output pixel i covers [i / scale, (i + 1) / scale) of the source, cut to [0, length).
std::vector<Footprint> footprints(int length, int scaled, double scale) {
  std::vector<Footprint> result(static_cast<std::size_t>(scaled));
  for (int i = 0; i < scaled; ++i) {
    // At scale 0.4, output pixel 0 covers [0, 2.5) and gets the weights 1, 1 and 0.5. At scale 2,
    // output pixel 1 covers [0.5, 1) and gets the single weight 0.5.
    const double from = i / scale;
    const double to = std::min((i + 1) / scale, static_cast<double>(length));
    Footprint& f = result[static_cast<std::size_t>(i)];
    f.first = static_cast<int>(std::floor(from));
    // The bound on length keeps later reads inside the picture, even where from lies at or past
    // its end; the weights then stay empty.
    for (int s = f.first; s < length && s < to; ++s) {
      const double covered = std::min(to, s + 1.0) - std::max(from, static_cast<double>(s));
      f.weights.push_back(std::max(covered, 0.0));
    }
  }
  return result;
}

}  // namespace

PixelBuffer scaledPicture(const PixelBuffer& picture, double scale) {
  if (scale == 1.0) return picture;
  PixelBuffer out;
  out.width = scaledLength(picture.width, scale);
  out.height = scaledLength(picture.height, scale);
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0.0f);
  // The weight of a source pixel is its column weight times its row weight, so each axis is worked
  // out once instead of for each output pixel.
  const std::vector<Footprint> columns = footprints(picture.width, out.width, scale);
  const std::vector<Footprint> rows = footprints(picture.height, out.height, scale);
  for (int r = 0; r < out.height; ++r) {
    const Footprint& fr = rows[static_cast<std::size_t>(r)];
    for (int x = 0; x < out.width; ++x) {
      const Footprint& fc = columns[static_cast<std::size_t>(x)];
      double sum[4] = {0, 0, 0, 0};
      double total = 0;
      for (std::size_t j = 0; j < fr.weights.size(); ++j) {
        for (std::size_t i = 0; i < fc.weights.size(); ++i) {
          const double w = fr.weights[j] * fc.weights[i];
          const float* p = picture.pixel(fc.first + static_cast<int>(i), fr.first + static_cast<int>(j));
          for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
          total += w;
        }
      }
      float* o = out.pixel(x, r);
      // Dividing by the summed weights keeps the brightness right where a footprint was cut at the
      // edge. With no weights at all the pixel becomes 0.
      for (int c = 0; c < 4; ++c) o[c] = total > 0 ? static_cast<float>(sum[c] / total) : 0.0f;
    }
  }
  return out;
}

// Places the picture's bottom left corner at (0, 0) without scaling. Image pixels outside the
// picture keep what they held.
void copyPictureInto(const PixelBuffer& picture, HostImage& image) {
  const OfxRectI b = intersection(image.imageSpec().bounds, {0, 0, picture.width, picture.height});
  const int channels = image.components();
  for (int y = b.y1; y < b.y2; ++y) {
    // Picture rows count from the top while y grows upwards: with height 10, y = 0 reads row 9.
    const int row = picture.height - 1 - y;
    for (int x = b.x1; x < b.x2; ++x) {
      const float* p = picture.pixel(x, row);
      for (int c = 0; c < channels; ++c) image.setComponent(x, y, c, p[c]);
    }
  }
  image.renewIdentifier();
}

void copyImageInto(const HostImage& from, HostImage& to) {
  const OfxRectI& bounds = to.imageSpec().bounds;
  if (isEmpty(bounds)) return;
  // Clears the target first, so that pixels the source doesn't cover end up 0 in each channel.
  // Only the pixel bytes of a row are written, not anything between rows.
  for (int y = bounds.y1; y < bounds.y2; ++y)
    std::memset(to.pixelAddress(bounds.x1, y), 0,
                static_cast<std::size_t>(to.width()) * static_cast<std::size_t>(to.bytesPerPixel()));
  const OfxRectI overlap = intersection(bounds, from.imageSpec().bounds);
  const bool sameFormat = from.imageSpec().depth == to.imageSpec().depth &&
                          from.imageSpec().components == to.imageSpec().components;
  for (int y = overlap.y1; y < overlap.y2; ++y) {
    if (sameFormat) {
      // Exactly the stored values, not a round trip through floats.
      std::memcpy(
          to.pixelAddress(overlap.x1, y), from.pixelAddress(overlap.x1, y),
          static_cast<std::size_t>(overlap.x2 - overlap.x1) * static_cast<std::size_t>(to.bytesPerPixel()));
      continue;
    }
    // Goes through floats to change depth or components. Channels the source lacks become 1, so an
    // image without alpha turns opaque.
    for (int x = overlap.x1; x < overlap.x2; ++x)
      for (int c = 0; c < to.components(); ++c)
        to.setComponent(x, y, c, c < from.components() ? from.component(x, y, c) : 1.0f);
  }
  to.renewIdentifier();
}

}  // namespace ofxhost
