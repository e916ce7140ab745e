// Small working images for the bars tests, built in code.
#pragma once

#include <cstring>
#include <limits>

#include "float_image.h"

namespace Tessaro::Bars::Testing {

inline FloatImage uniformImage(int width, int height, float red, float green, float blue, float alpha) {
  FloatImage image;
  image.allocate(width, height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      float* p = image.pixel(x, y);
      p[0] = red;
      p[1] = green;
      p[2] = blue;
      p[3] = alpha;
    }
  }
  return image;
}

// Red is the column, green the row, blue a mix, alpha one of five levels: every pixel can
// be told from its neighbours, and a shifted sample tells where it came from.
inline FloatImage rampImage(int width, int height) {
  FloatImage image;
  image.allocate(width, height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      float* p = image.pixel(x, y);
      p[0] = static_cast<float>(x);
      p[1] = static_cast<float>(y);
      p[2] = static_cast<float>((x * 7 + y * 3) % 11) / 10.0f;
      p[3] = static_cast<float>((x + 2 * y) % 5) / 4.0f;
    }
  }
  return image;
}

// The ramp with values a float host image may carry sprinkled over it: NaN, infinities,
// negative zero, negatives and values above 1, in every channel.
inline FloatImage rampWithSpecials(int width, int height) {
  FloatImage image = rampImage(width, height);
  const float specials[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            -0.0f,
                            -1.5f,
                            7.25f};
  int k = 0;
  for (std::size_t i = 0; i < image.data.size(); i += 37) image.data[i] = specials[k++ % 6];
  return image;
}

inline bool sameBits(const FloatImage& a, const FloatImage& b) {
  return a.width == b.width && a.height == b.height && a.data.size() == b.data.size() &&
         (a.data.empty() || std::memcmp(a.data.data(), b.data.data(), a.data.size() * sizeof(float)) == 0);
}

}  // namespace Tessaro::Bars::Testing
