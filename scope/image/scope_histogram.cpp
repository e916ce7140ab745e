// The live luma histogram: sampling, binning, peak, smoothing and clip fractions.
#include "scope_histogram.h"

#include <emmintrin.h>

#include "scope_pixel.h"

namespace Tessaro::Scope {

namespace {
constexpr int kLastBin = kHistogramBins - 1;
// The extreme bins, where clipped and crushed pixels pile up, do not set the scale.
constexpr int kFirstPeakBin = 2;
constexpr int kLastPeakBin = kHistogramBins - 3;
constexpr int kSampleRows = 240;
constexpr int kSampleColumns = 320;

int clampBin(int bin) { return bin < 0 ? 0 : (bin > kLastBin ? kLastBin : bin); }
}  // namespace

LumaCounts& LumaCounts::operator+=(const LumaCounts& other) {
  for (int k = 0; k < kHistogramBins; ++k) bins[k] += other.bins[k];
  samples += other.samples;
  high += other.high;
  low += other.low;
  return *this;
}

LumaSampler::LumaSampler(int width, int height, float highClip, float lowClip)
    : width_(width),
      height_(height > 0 ? height : 0),
      rowStep_(height / kSampleRows > 1 ? height / kSampleRows : 1),
      columnStep_(width / kSampleColumns > 1 ? width / kSampleColumns : 1),
      highClip_(highClip),
      lowClip_(lowClip) {}

void LumaSampler::addRow(LumaCounts& counts, const float* row) const {
  // Everything but the bins in locals: a store to a bin could otherwise be one to them, and
  // the compiler would reload them every sample.
  const int width = width_;
  const int columnStep = columnStep_;
  const float highClip = highClip_;
  const float lowClip = lowClip_;
  const std::ptrdiff_t stride = 4 * static_cast<std::ptrdiff_t>(columnStep);
  int samples = 0;
  int high = 0;
  int low = 0;
  int x = 0;
  // Four samples at a time, lane by lane as one at a time below: their pixels transposed
  // into channel lanes, the same luma, clamp (maximum, then minimum, not a number giving 0),
  // rounding and tests. A clip test's mask is -1 per lane, so subtracting it counts.
  __m128i highLanes = _mm_setzero_si128();
  __m128i lowLanes = _mm_setzero_si128();
  for (; x + 3 * columnStep < width; x += 4 * columnStep) {
    const float* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
    // Four pixels in, the four channels' lanes out.
    __m128 r = _mm_loadu_ps(pixel);
    __m128 g = _mm_loadu_ps(pixel + stride);
    __m128 b = _mm_loadu_ps(pixel + 2 * stride);
    __m128 alpha = _mm_loadu_ps(pixel + 3 * stride);
    _MM_TRANSPOSE4_PS(r, g, b, alpha);
    const __m128 luma =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(0.7152f), g), _mm_mul_ps(_mm_set1_ps(0.2126f), r)),
                   _mm_mul_ps(_mm_set1_ps(0.0722f), b));
    const __m128 c = _mm_min_ps(_mm_max_ps(luma, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    alignas(16) int bins[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(bins),
                    _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, _mm_set1_ps(127.0f)), _mm_set1_ps(0.5f))));
    for (const int bin : bins) ++counts.bins[bin];  // c in [0, 1] gives bins 0 to 127
    highLanes = _mm_sub_epi32(highLanes, _mm_castps_si128(_mm_cmpge_ps(c, _mm_set1_ps(highClip))));
    lowLanes = _mm_sub_epi32(lowLanes, _mm_castps_si128(_mm_cmple_ps(c, _mm_set1_ps(lowClip))));
    samples += 4;
  }
  alignas(16) int laneCounts[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(laneCounts), highLanes);
  high += laneCounts[0] + laneCounts[1] + laneCounts[2] + laneCounts[3];
  _mm_store_si128(reinterpret_cast<__m128i*>(laneCounts), lowLanes);
  low += laneCounts[0] + laneCounts[1] + laneCounts[2] + laneCounts[3];

  for (; x < width; x += columnStep) {
    const float* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
    const float c = clamp01(rec709Luma(pixel[0], pixel[1], pixel[2]));
    ++counts.bins[clampBin(static_cast<int>(c * 127.0f + 0.5f))];
    ++samples;
    if (c >= highClip) ++high;
    if (c <= lowClip) ++low;
  }
  counts.samples += samples;
  counts.high += high;
  counts.low += low;
}

LumaHistogram LumaSampler::finish(const LumaCounts& sampled) const {
  LumaHistogram histogram;
  histogram.counts = sampled.bins;
  histogram.samples = sampled.samples;
  const int highCount = sampled.high;
  const int lowCount = sampled.low;

  int peak = 1;
  for (int k = kFirstPeakBin; k <= kLastPeakBin; ++k)
    peak = histogram.counts[k] > peak ? histogram.counts[k] : peak;
  histogram.peak = peak;
  const float scale = 1.0f / static_cast<float>(peak);
  const auto& counts = histogram.counts;
  for (int k = 0; k < kHistogramBins; ++k) {
    const int next = counts[k + 1 < kLastBin ? k + 1 : kLastBin];
    const int previous = counts[k - 1 > 0 ? k - 1 : 0];
    const float smoothed = static_cast<float>(next + previous) * 0.25f + static_cast<float>(counts[k]) * 0.5f;
    histogram.levels[k] = clamp01(smoothed * scale);
  }

  if (histogram.samples > 0) {
    const float perSample = 1.0f / static_cast<float>(histogram.samples);
    histogram.highFraction = static_cast<float>(highCount) * perSample;
    histogram.lowFraction = static_cast<float>(lowCount) * perSample;
  }
  return histogram;
}

}  // namespace Tessaro::Scope
