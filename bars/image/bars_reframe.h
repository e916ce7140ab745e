// The reframe: bilinear sampling of the source at (x - dx, y - dy), clamped to the frame so
// that the uncovered part repeats the edge pixels. Integer pixel positions, no half-pixel
// offset. The taps of a column depend only on x and those of a row only on y, so the
// column taps are computed once per frame.
#pragma once

#include <cstddef>
#include <vector>

#include "bars_add_in_order.h"
#include "float_image.h"

namespace Tessaro::Bars {

// Where one axis samples: the two neighbours and the weight of the second.
struct Tap {
  int first = 0;
  int second = 0;       // min(first + 1, size - 1)
  float weight = 0.0f;  // position - first
  float keep = 1.0f;    // 1 - weight
};

// The tap for pixel index `pixel` shifted by `shift`, on an axis of `size` pixels (> 0).
Tap reframeTap(int pixel, float shift, int size);

// A run of neighbouring columns whose taps have the same weights and step along the source
// row alike: column x of [begin, end) samples the source pixels that lie
// first + step * (x - begin) and `gap` floats further into an RGBA row. Within a binade of
// the sample position every tap has the same weights, so a frame has a few dozen runs; the
// fast rows read the weights once per run instead of a table entry per column.
struct ColumnRun {
  int begin = 0;
  int end = 0;
  float keep = 1.0f;
  float weight = 0.0f;
  std::ptrdiff_t first = 0;  // in floats
  std::ptrdiff_t step = 0;   // 4 per column where the position moves a pixel, 0 where it is clamped
  std::ptrdiff_t gap = 0;    // second - first: 4, or 0 at the last column
};

// The runs, in order, that cover the columns of a frame `width` pixels wide, shifted by dx:
// every column's reframeTap, gathered.
std::vector<ColumnRun> columnRuns(int width, float dx);

// Bilinear sample of all four channels: rows first, then the blend between them, each sum in
// the formula's order (bars_add_in_order.h).
inline void sampleBilinear(const FloatImage& source, const Tap& column, const Tap& row, float* rgba) {
  const float* s00 = source.pixel(column.first, row.first);
  const float* s10 = source.pixel(column.second, row.first);
  const float* s01 = source.pixel(column.first, row.second);
  const float* s11 = source.pixel(column.second, row.second);
  for (int c = 0; c < 4; ++c) {
    rgba[c] = addInOrder(row.keep * addInOrder(column.keep * s00[c], column.weight * s10[c]),
                         row.weight * addInOrder(column.keep * s01[c], column.weight * s11[c]));
  }
}

}  // namespace Tessaro::Bars
