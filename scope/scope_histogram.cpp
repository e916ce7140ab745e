// The live luma histogram: sampling, binning, peak, smoothing and clip fractions.
#include "scope_histogram.h"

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
  int samples = 0;
  int high = 0;
  int low = 0;
  for (int x = 0; x < width; x += columnStep) {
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
