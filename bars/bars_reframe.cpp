// Reframe taps.
#include "bars_reframe.h"

#include <algorithm>

namespace Tessaro::Bars {

Tap reframeTap(int pixel, float shift, int size) {
  const float last = static_cast<float>(size - 1);
  float position = static_cast<float>(pixel) - shift;
  position = position < 0.0f ? 0.0f : (position > last ? last : position);
  Tap tap;
  tap.first = static_cast<int>(position);  // non-negative, so truncation is the floor
  tap.second = std::min(tap.first + 1, size - 1);
  tap.weight = position - static_cast<float>(tap.first);
  tap.keep = 1.0f - tap.weight;
  return tap;
}

std::vector<Tap> reframeColumnTaps(int width, float dx) {
  std::vector<Tap> taps(static_cast<std::size_t>(width > 0 ? width : 0));
  for (int x = 0; x < width; ++x) taps[static_cast<std::size_t>(x)] = reframeTap(x, dx, width);
  return taps;
}

std::vector<ColumnSampling> columnSamplings(const std::vector<Tap>& columnTaps) {
  std::vector<ColumnSampling> samplings;
  samplings.reserve(columnTaps.size());
  for (const Tap& tap : columnTaps) {
    samplings.push_back({splat(tap.keep), splat(tap.weight), 4 * static_cast<std::ptrdiff_t>(tap.first),
                         4 * static_cast<std::ptrdiff_t>(tap.second)});
  }
  return samplings;
}

}  // namespace Tessaro::Bars
