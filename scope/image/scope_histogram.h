// The live luma histogram of mode 5: sampled counts, smoothed bar levels and the fractions
// of clipped and crushed samples, built once per frame before the rows run.
#pragma once

#include <array>

#include "float_image.h"

namespace Tessaro::Scope {

constexpr int kHistogramBins = 128;

struct LumaHistogram {
  std::array<int, kHistogramBins> counts{};
  std::array<float, kHistogramBins> levels{};  // 0..1, the bar heights before the 0.84 scale
  int samples = 0;
  int peak = 1;               // largest count of bins 2 to 125, at least 1
  float highFraction = 0.0f;  // share of samples at or above highClip
  float lowFraction = 0.0f;   // share of samples at or below lowClip
};

// What the sampling counts: per bin, in all, and at or beyond either clip. Counts of
// disjoint sets of rows add up to those of their union, in any order. A cache line of its
// own, so that threads counting side by side do not share one.
struct alignas(64) LumaCounts {
  std::array<int, kHistogramBins> bins{};
  int samples = 0;
  int high = 0;
  int low = 0;
  LumaCounts& operator+=(const LumaCounts& other);
};

// The sampling of buildLumaHistogram: which rows and columns it reads, their counting and
// the histogram the counts give. The sampled rows are evenly spaced from row 0 down the
// height; sampledRow(i) is the i-th of sampledRows(). A row's samples are its columns 0,
// columnStep(), 2 columnStep(), ... below the width.
class LumaSampler {
 public:
  LumaSampler(int width, int height, float highClip, float lowClip);
  int columnStep() const { return columnStep_; }
  int sampledRows() const { return (height_ + rowStep_ - 1) / rowStep_; }
  int sampledRow(int index) const { return index * rowStep_; }
  void addRow(LumaCounts& counts, const float* row) const;
  LumaHistogram finish(const LumaCounts& counts) const;

 private:
  int width_;
  int height_;
  int rowStep_;
  int columnStep_;
  float highClip_;
  float lowClip_;
};

// Samples about 240 rows x 320 columns (every pixel of a small image), bins the clamped
// Rec. 709 luma by rounding (a not-a-number luma counts as 0), scales by the peak of the
// inner bins and smooths 1-2-1 with the ends repeated. rowOf(y) gives row y of the source
// picture as `width` RGBA floats.
template <typename RowOf>
LumaHistogram buildLumaHistogram(int width, int height, RowOf&& rowOf, float highClip, float lowClip) {
  const LumaSampler sampler(width, height, highClip, lowClip);
  LumaCounts counts;
  for (int i = 0; i < sampler.sampledRows(); ++i) sampler.addRow(counts, rowOf(sampler.sampledRow(i)));
  return sampler.finish(counts);
}

inline LumaHistogram buildLumaHistogram(const FloatImage& source, float highClip, float lowClip) {
  return buildLumaHistogram(
      source.width, source.height, [&source](int y) { return source.row(y); }, highClip, lowClip);
}

}  // namespace Tessaro::Scope
