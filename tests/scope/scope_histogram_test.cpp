// Tests of scope/scope_histogram: sampling, the peak of the inner bins, the 1-2-1
// smoothing and the clip fractions.
#include "scope_histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Tessaro::Scope {
namespace {

FloatImage flatImage(int width, int height, float r, float g, float b) {
  FloatImage image;
  image.allocate(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float* p = image.pixel(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 1.0f;
    }
  }
  return image;
}

TEST(LumaHistogram, FlatMidGreyFillsOneInnerBin) {
  // Luma 0.5 goes to bin trunc(0.5 x 127 + 0.5) = 64, which sets the peak.
  const LumaHistogram h = buildLumaHistogram(flatImage(1920, 1080, 0.5f, 0.5f, 0.5f), 0.95f, 0.03f);
  EXPECT_EQ(h.samples, 270 * 320);  // every 4th of 1080 rows, every 6th of 1920 columns
  EXPECT_EQ(h.counts[64], h.samples);
  EXPECT_EQ(h.peak, h.samples);
  for (int k = 0; k < kHistogramBins; ++k) {
    SCOPED_TRACE(k);
    const float expected = k == 64 ? 0.5f : (k == 63 || k == 65 ? 0.25f : 0.0f);
    EXPECT_EQ(h.levels[k], expected);
  }
  EXPECT_EQ(h.highFraction, 0.0f);
  EXPECT_EQ(h.lowFraction, 0.0f);
}

TEST(LumaHistogram, BlackFrameClampsTheExtremeBins) {
  // All samples in bin 0, which does not set the scale: the peak stays 1.
  const LumaHistogram h = buildLumaHistogram(flatImage(64, 48, 0.0f, 0.0f, 0.0f), 0.95f, 0.03f);
  EXPECT_EQ(h.samples, 64 * 48);  // a small frame is sampled at every pixel
  EXPECT_EQ(h.peak, 1);
  EXPECT_EQ(h.levels[0], 1.0f);
  EXPECT_EQ(h.levels[1], 1.0f);
  for (int k = 2; k < kHistogramBins; ++k) EXPECT_EQ(h.levels[k], 0.0f) << "bin " << k;
  EXPECT_EQ(h.lowFraction, 1.0f);
  EXPECT_EQ(h.highFraction, 0.0f);
}

struct SampleCase {
  const char* name;
  float r, g, b;
  int bin;
  bool high;
  bool low;
};

TEST(LumaHistogram, BinsAndClipCounts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const SampleCase cases[] = {
      {"white", 1.0f, 1.0f, 1.0f, 127, true, false},
      {"over-range float counts as 1", 4.0f, 4.0f, 4.0f, 127, true, false},
      {"negative counts as 0", -1.0f, -1.0f, -1.0f, 0, false, true},
      {"not a number counts as 0", nan, 0.5f, 0.5f, 0, false, true},
      {"at highClip", 0.95f, 0.95f, 0.95f, 121, true, false},  // 0.95 x 127 + 0.5 = 121.15
      {"at lowClip", 0.03f, 0.03f, 0.03f, 4, false, true},     // 0.03 x 127 + 0.5 = 4.31
      {"rounds half up", 0.5f / 127.0f, 0.5f / 127.0f, 0.5f / 127.0f, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LumaHistogram h = buildLumaHistogram(flatImage(4, 4, c.r, c.g, c.b), 0.95f, 0.03f);
    EXPECT_EQ(h.counts[c.bin], 16);
    EXPECT_EQ(h.highFraction, c.high ? 1.0f : 0.0f);
    EXPECT_EQ(h.lowFraction, c.low ? 1.0f : 0.0f);
  }
}

// Half the frame white, a quarter mid grey, a quarter at bin 20: the white bin is above
// the peak of the inner bins and clamps; the fractions are exact quarters.
TEST(LumaHistogram, PeakIgnoresTheExtremesAndLevelsClamp) {
  FloatImage image = flatImage(8, 8, 1.0f, 1.0f, 1.0f);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      const float value = x < 4 ? 0.5f : 20.0f / 127.0f;
      float* p = image.pixel(x, y);
      p[0] = p[1] = p[2] = value;
    }
  }
  const LumaHistogram h = buildLumaHistogram(image, 0.95f, 0.03f);
  EXPECT_EQ(h.peak, 16);
  EXPECT_EQ(h.counts[127], 32);
  EXPECT_EQ(h.levels[127], 1.0f);  // ((32 + 0) / 4 + 32 / 2) / 16 = 1.5, clamped
  EXPECT_EQ(h.levels[126], 0.5f);  // (32 + 0) / 4 / 16
  EXPECT_EQ(h.levels[64], 0.5f);
  EXPECT_EQ(h.levels[20], 0.5f);
  EXPECT_EQ(h.highFraction, 0.5f);
  EXPECT_EQ(h.lowFraction, 0.0f);
}

// Samples counted four at a time count as one at a time: rows of mixed values (the kinds of
// the table above, the clip edges and bin edges with their neighbours) against the same
// pixels sampled one to a row, at widths that sample every column or every 3rd or 12th, with
// a tail of single samples.
TEST(LumaHistogram, FourSamplesAtATimeCountAsOneAtATime) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> values = {
      std::numeric_limits<float>::quiet_NaN(), inf, -inf, -0.0f, 0.0f, 1.0f, 4.0f, -1.0f};
  for (const float edge : {0.95f, 0.03f, 0.5f / 127.0f, 63.5f / 127.0f, 126.5f / 127.0f}) {
    values.insert(values.end(), {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 1.0f)});
  }
  const int count = static_cast<int>(values.size());
  for (const int width : {13, 1000, 4099}) {
    SCOPED_TRACE(::testing::Message() << "width " << width);
    FloatImage row;
    row.allocate(width, 1);
    for (int x = 0; x < width; ++x) {
      float* p = row.pixel(x, 0);
      // Greys, and mixed channels whose luma lands anywhere.
      p[0] = values[x % count];
      p[1] = x % 2 == 0 ? p[0] : values[(x * 7) % count];
      p[2] = x % 2 == 0 ? p[0] : values[(x * 5) % count];
      p[3] = 1.0f;
    }
    const LumaSampler sampler(width, 1, 0.95f, 0.03f);
    LumaCounts together;
    sampler.addRow(together, row.row(0));

    const LumaSampler single(1, 1, 0.95f, 0.03f);
    LumaCounts alone;
    for (int x = 0; x < width; x += sampler.columnStep()) single.addRow(alone, row.pixel(x, 0));

    EXPECT_EQ(together.samples, alone.samples);
    EXPECT_EQ(together.high, alone.high);
    EXPECT_EQ(together.low, alone.low);
    for (int k = 0; k < kHistogramBins; ++k) EXPECT_EQ(together.bins[k], alone.bins[k]) << "bin " << k;
  }
}

TEST(LumaHistogram, EmptyImage) {
  FloatImage empty;
  const LumaHistogram h = buildLumaHistogram(empty, 0.95f, 0.03f);
  EXPECT_EQ(h.samples, 0);
  EXPECT_EQ(h.highFraction, 0.0f);
  EXPECT_EQ(h.lowFraction, 0.0f);
}

}  // namespace
}  // namespace Tessaro::Scope
