// The mode loops of both instruction-set builds against the per-pixel functions: every mode
// (the histogram's box included, the stop views in every input signal), on a row of dense samples
// (eight-pixel groups and their tails, skin tones, band edges, not a number, infinities), over whole rows and
// offset spans, at several zebra phases and opacities. Bit for bit, except that a not-a-number channel only
// has to stay not a number.
#include "scope_mode_span.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "cpu_features.h"
#include "scope_frame.h"
#include "scope_modes.h"
#include "scope_signal_zones.h"
#include "scope_zones.h"

namespace Tessaro::Scope {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Random colours in and around 0..1, warm colours near the skin-tone line, greys on and
// beside the threshold edges, and values a float source may carry.
FloatImage sampleRow(int width) {
  FloatImage image;
  image.allocate(width, 1);
  std::mt19937 random(20261216);
  std::uniform_real_distribution<float> wide(-0.2f, 1.3f);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float edges[] = {0.03f, 0.10f, 0.22f,          0.38f,          0.46f,         0.54f, 0.68f, 0.82f,
                         0.90f, 0.95f, 0x1.c718ecp-4f, 0x1.0635aap-1f, 0x1.dd1f2p-1f, 0.0f,  1.0f};
  const float specials[] = {kNaN, kInf, -kInf, -0.0f, 1e30f, -1e30f, 1e-40f};
  for (int x = 0; x < width; ++x) {
    float* p = image.pixel(x, 0);
    switch (x % 4) {
      case 0:
        p[0] = wide(random), p[1] = wide(random), p[2] = wide(random);
        break;
      case 1: {  // skin: red over green over blue, at every exposure
        const float level = unit(random);
        p[0] = level, p[1] = level * (0.55f + 0.3f * unit(random)),
        p[2] = level * (0.3f + 0.4f * unit(random));
        break;
      }
      case 2: {
        const float edge = edges[(x / 4) % std::size(edges)];
        const float v = x % 8 == 2 ? edge : std::nextafter(edge, -1.0f);
        p[0] = v, p[1] = v, p[2] = v;
        break;
      }
      default:
        p[0] = wide(random), p[1] = specials[(x / 4) % std::size(specials)], p[2] = unit(random);
        break;
    }
    p[3] = unit(random);
  }
  return image;
}

// The scope colour of one pixel as the per-pixel functions give it.
Rgb pixelColour(const ScopeFrame& frame, const ScopeParams& params, const float* p, int x, int row) {
  const float luma = rec709Luma(p[0], p[1], p[2]);
  const float v = clamp01(luma);
  switch (frame.mode) {
    case 0:
      return falseColorZone(v, params.highClip, params.lowClip);
    case 1:
      return frame.signal.decoder.kind == Signals::SignalKind::Video
                 ? stopZone(v)
                 : stopZoneOfPixel(frame.signal, p[0], p[1], p[2]);
    case 2:
      return skinCheck(p[0], p[1], p[2], luma, v, params.skinTarget);
    case 3:
      return clippingZebra({p[0], p[1], p[2]}, v, zebraOddBand(x, row, frame.zebraPhase), params.highClip,
                           params.lowClip);
    case 4:
      return gamutGuard(p[0], p[1], p[2], v, params.gamutCeiling, gamutDivisor(params.gamutCeiling));
    case kSignalStopsMode:
      return signalStopZoneOfPixel(frame.signal, p[0], p[1], p[2]);
    default: {
      const HistogramDisplay& display = frame.histogramDisplay;
      const HistogramBox& box = display.box;
      if (row < box.top || row >= box.top + box.height || x < box.left || x >= box.left + box.width)
        return {p[0], p[1], p[2]};
      return histogramPixel(display.columns[x - box.left], histogramRow(box, row - box.top), p[0], p[1],
                            p[2]);
    }
  }
}

bool same(float a, float b) {
  return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

struct Build {
  const char* name;
  ModeSpan span;
};

TEST(ModeSpan, BothBuildsEqualThePixelFunctions) {
  std::vector<Build> builds{{"baseline", modeSpanBaseline}};
  if (cpuHasAvx2()) builds.push_back({"avx2", modeSpanAvx2});
  const int width = 4 * 1024 + 67;  // whole eight-pixel groups and a tail
  const FloatImage source = sampleRow(width);
  // The frame of a picture of 200 such rows: its histogram box spans rows 100 to 183 and
  // columns 2894 to 4058, with bars of the samples' luma and both lamps lit.
  FloatImage picture;
  picture.allocate(width, 200);
  for (int y = 0; y < picture.height; ++y) std::copy_n(source.row(0), 4 * width, picture.row(y));
  struct Span {
    int first;
    int last;
    int row;
  };
  const Span spans[] = {{0, width, 0},     {5, width - 3, 7}, {131, 140, 1079},
                        {64, 64, 3},       {0, width, 100},   {0, width, 109},
                        {2901, 4050, 150}, {3000, 3005, 160}, {2890, 2899, 183}};
  const float opacities[] = {1.0f, 0.6f};
  const double times[] = {0.0, 5.0, 31.0};
  for (const Build& build : builds) {
    for (int mode = 0; mode < kModeCount; ++mode) {
      // The stop views in every input signal; the other modes read the signal as delivered.
      const bool stopView = mode == 1 || mode == kSignalStopsMode;
      for (int signal = 0; signal < (stopView ? Signals::kInputSignalCount : 1); ++signal) {
        for (const float opacity : opacities) {
          for (const double time : times) {
            ScopeParams params;
            params.mode = mode;
            params.signal = signal;
            params.opacity = opacity;
            params.time = time;
            params.showScale = false;
            const ScopeFrame frame = makeScopeFrame(picture, params, true);
            if (mode == 5) {
              const HistogramDisplay& display = frame.histogramDisplay;
              ASSERT_EQ(display.box.top, 100);
              ASSERT_EQ(display.box.left, 2894);
              ASSERT_TRUE(display.histogram.highFraction > 0.005f && display.histogram.lowFraction > 0.005f);
            }
            for (const Span& span : spans) {
              SCOPED_TRACE(::testing::Message() << build.name << " mode " << mode << " signal " << signal
                                                << " opacity " << opacity << " time " << time << " span "
                                                << span.first << ".." << span.last << " row " << span.row);
              std::vector<float> out(4 * static_cast<std::size_t>(width), -7.0f);
              build.span(frame, source.row(0), out.data(), span.first, span.last, span.row);
              int failures = 0;
              for (int x = 0; x < width && failures < 5; ++x) {
                const float* p = source.pixel(x, 0);
                const float* o = out.data() + 4 * x;
                if (x < span.first || x >= span.last) {
                  if (o[0] != -7.0f || o[1] != -7.0f || o[2] != -7.0f || o[3] != -7.0f) {
                    ADD_FAILURE() << "column " << x << " outside the span was written";
                    ++failures;
                  }
                  continue;
                }
                const Rgb scope = pixelColour(frame, params, p, x, span.row);
                const float expected[4] = {frame.keep * p[0] + frame.opacity * scope.r,
                                           frame.keep * p[1] + frame.opacity * scope.g,
                                           frame.keep * p[2] + frame.opacity * scope.b, p[3]};
                for (int c = 0; c < 4; ++c) {
                  if (!same(o[c], expected[c])) {
                    ADD_FAILURE() << "column " << x << " channel " << c << ": " << std::hexfloat << o[c]
                                  << " instead of " << expected[c] << " (source " << p[0] << ", " << p[1]
                                  << ", " << p[2] << ")";
                    ++failures;
                    break;
                  }
                }
              }
            }
          }
        }
      }
    }
  }
}

// The processor check picks the wide build where it runs, and the frame carries the choice.
TEST(ModeSpan, FrameCarriesTheBuildThisProcessorRuns) {
  FloatImage source;
  source.allocate(8, 8);
  const ScopeFrame frame = makeScopeFrame(source, ScopeParams{}, true);
  EXPECT_EQ(frame.modeSpan, cpuHasAvx2() ? ModeSpan{modeSpanAvx2} : ModeSpan{modeSpanBaseline});
}

}  // namespace
}  // namespace Tessaro::Scope
