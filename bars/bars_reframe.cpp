// Reframe taps.
#include "bars_reframe.h"

#include <algorithm>

namespace Tessaro::Bars {

// Maps a pixel index to the two source samples its shifted position falls between, and builds the
// table of these for a frame's columns. Pixel 10 shifted by 2.25 reads position 7.75: samples 7
// and 8 with weights 0.25 and 0.75.
Tap reframeTap(int pixel, float shift, int size) {
  const float last = static_cast<float>(size - 1);
  float position = static_cast<float>(pixel) - shift;
  position = position < 0.0f ? 0.0f : (position > last ? last : position);
  Tap tap;
  tap.first = static_cast<int>(position);  // non-negative, so truncation is the floor
  // At the last pixel both indices coincide, so nothing past the axis is read.
  tap.second = std::min(tap.first + 1, size - 1);
  tap.weight = position - static_cast<float>(tap.first);
  tap.keep = 1.0f - tap.weight;
  return tap;
}

std::vector<ColumnSampling> columnSamplings(int width, float dx) {
  std::vector<ColumnSampling> samplings;
  samplings.reserve(static_cast<std::size_t>(width > 0 ? width : 0));
  for (int x = 0; x < width; ++x) {
    const Tap tap = reframeTap(x, dx, width);
    samplings.push_back({splat(tap.keep), splat(tap.weight), 4 * static_cast<std::ptrdiff_t>(tap.first),
                         4 * static_cast<std::ptrdiff_t>(tap.second)});
  }
  return samplings;
}

}  // namespace Tessaro::Bars
