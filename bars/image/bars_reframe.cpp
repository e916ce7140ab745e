// Reframe taps.
#include "bars_reframe.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace Tessaro::Bars {

// Turns a shift along one axis into bilinear taps and gathers a row's taps into runs. reframeTap
// clamps the position before splitting it, so both indices stay on the axis: with size 10 and
// shift -2.25, pixel 3 samples 5.25, giving first 5, second 6, weight 0.25. columnRuns asks it for
// each column and extends the last run where it can.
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

std::vector<ColumnRun> columnRuns(int width, float dx) {
  std::vector<ColumnRun> runs;
  for (int x = 0; x < width; ++x) {
    const Tap tap = reframeTap(x, dx, width);
    const std::ptrdiff_t first = 4 * static_cast<std::ptrdiff_t>(tap.first);
    const std::ptrdiff_t gap = 4 * static_cast<std::ptrdiff_t>(tap.second - tap.first);
    if (!runs.empty()) {
      ColumnRun& run = runs.back();
      const bool sameTap =
          std::bit_cast<std::uint32_t>(run.weight) == std::bit_cast<std::uint32_t>(tap.weight) &&
          std::bit_cast<std::uint32_t>(run.keep) == std::bit_cast<std::uint32_t>(tap.keep) && run.gap == gap;
      // A run of one column takes its step from its second.
      if (sameTap && run.end - run.begin == 1) run.step = first - run.first;
      // Width 4 and dx 0 give offsets 0, 4, 8 and 12, but the last column has gap 0, so the runs
      // are [0, 3) with step 4 and [3, 4).
      if (sameTap && run.first + run.step * (x - run.begin) == first) {
        run.end = x + 1;
        continue;
      }
    }
    runs.push_back({x, x + 1, tap.keep, tap.weight, first, 0, gap});
  }
  return runs;
}

}  // namespace Tessaro::Bars
