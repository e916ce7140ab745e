// The float working image both effects compute on: RGBA floats, rows packed, row 0 is the
// bottom row of the host image (OFX pixel coordinates grow upward).
#pragma once

#include <cstddef>
#include <vector>

#include "frame_allocator.h"

namespace Tessaro {

struct FloatImage {
  int width = 0;
  int height = 0;
  // width * height * 4 values: red, green, blue, alpha per pixel.
  std::vector<float, FrameAllocator<float>> data;

  // Sizes the image; a negative size counts as 0. Every pixel becomes (0, 0, 0, 0).
  void allocate(int newWidth, int newHeight);

  float* pixel(int x, int y) { return data.data() + pixelIndex(x, y); }
  const float* pixel(int x, int y) const { return data.data() + pixelIndex(x, y); }
  float* row(int y) { return pixel(0, y); }
  const float* row(int y) const { return pixel(0, y); }

 private:
  // 64-bit index arithmetic: a UHD frame already has 33 million floats.
  std::size_t pixelIndex(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

}  // namespace Tessaro
