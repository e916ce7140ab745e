// The reframe: bilinear sampling of the source at (x - dx, y - dy), clamped to the frame so
// that the uncovered part repeats the edge pixels. Integer pixel positions, no half-pixel
// offset. The taps of a column depend only on x and those of a row only on y, so the
// column taps are computed once per frame.
#pragma once

#include <cstddef>
#include <vector>

#include "bars_float4.h"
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

// A column's tap as the fast rows read it: the weights in all four lanes and the two
// neighbours as offsets in floats into an RGBA row, so that a sample takes no shuffle or shift.
struct ColumnSampling {
  Float4 keep;
  Float4 weight;
  std::ptrdiff_t first;
  std::ptrdiff_t second;
};

// The taps of every column of a frame `width` pixels wide, shifted by dx.
std::vector<ColumnSampling> columnSamplings(int width, float dx);

// Bilinear sample of all four channels: rows first, then the blend between them.
inline void sampleBilinear(const FloatImage& source, const Tap& column, const Tap& row, float* rgba) {
  const float* s00 = source.pixel(column.first, row.first);
  const float* s10 = source.pixel(column.second, row.first);
  const float* s01 = source.pixel(column.first, row.second);
  const float* s11 = source.pixel(column.second, row.second);
  for (int c = 0; c < 4; ++c) {
    rgba[c] = row.keep * (column.keep * s00[c] + column.weight * s10[c]) +
              row.weight * (column.keep * s01[c] + column.weight * s11[c]);
  }
}

}  // namespace Tessaro::Bars
