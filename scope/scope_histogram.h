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

// The counting of buildLumaHistogram, fed one sampled row at a time, so that any row source
// can feed it: rows 0, rowStep(), 2 rowStep(), ... below the height.
class LumaSampler {
 public:
  LumaSampler(int width, int height, float highClip, float lowClip);
  int rowStep() const { return rowStep_; }
  void addRow(const float* row);
  LumaHistogram finish() const;

 private:
  int width_;
  int rowStep_;
  int columnStep_;
  float highClip_;
  float lowClip_;
  LumaHistogram histogram_;
  int highCount_ = 0;
  int lowCount_ = 0;
};

// Samples about 240 rows x 320 columns (every pixel of a small image), bins the clamped
// Rec. 709 luma by rounding (a not-a-number luma counts as 0), scales by the peak of the
// inner bins and smooths 1-2-1 with the ends repeated. rowOf(y) gives row y of the source
// picture as `width` RGBA floats.
template <typename RowOf>
LumaHistogram buildLumaHistogram(int width, int height, RowOf&& rowOf, float highClip, float lowClip) {
  LumaSampler sampler(width, height, highClip, lowClip);
  for (int y = 0; y < height; y += sampler.rowStep()) sampler.addRow(rowOf(y));
  return sampler.finish();
}

inline LumaHistogram buildLumaHistogram(const FloatImage& source, float highClip, float lowClip) {
  return buildLumaHistogram(
      source.width, source.height, [&source](int y) { return source.row(y); }, highClip, lowClip);
}

}  // namespace Tessaro::Scope
