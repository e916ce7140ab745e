// Tests of scope/scope_process (with scope_row, scope_frame and scope_overlays): the early
// exit, the mode colours on whole frames, the opacity blend, the layers' order, the
// display-row rule, the histogram box and the scale bar where they belong.
#include "scope_process.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "scope_frame.h"
#include "scope_overlays.h"
#include "scope_test_colours.h"

namespace Tessaro::Scope {
namespace {

using Testing::expectColour;
using Testing::expectColourNear;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

FloatImage flatImage(int width, int height, Rgb colour, float alpha = 1.0f) {
  FloatImage image;
  image.allocate(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float* p = image.pixel(x, y);
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
      p[3] = alpha;
    }
  }
  return image;
}

void setPixel(FloatImage& image, int x, int y, Rgb colour) {
  float* p = image.pixel(x, y);
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
}

// The pixel at column x and display row `row` (from the top) of a bottom-up image.
Rgb shown(const FloatImage& image, int x, int row) {
  const float* p = image.pixel(x, image.height - 1 - row);
  return {p[0], p[1], p[2]};
}

bool sameBits(const FloatImage& a, const FloatImage& b) {
  return a.width == b.width && a.height == b.height &&
         std::memcmp(a.data.data(), b.data.data(), a.data.size() * sizeof(float)) == 0;
}

ScopeParams paramsFor(int mode) {
  ScopeParams params;
  params.mode = mode;
  return params;
}

FloatImage render(const FloatImage& source, const ScopeParams& params, bool rowsBottomUp = true) {
  FloatImage destination;
  processVeyraScope(source, destination, params, rowsBottomUp);
  return destination;
}

TEST(ProcessVeyraScope, EarlyExitCopiesTheSource) {
  FloatImage source = flatImage(40, 40, {0.5f, 0.25f, 2.0f}, 0.5f);
  setPixel(source, 3, 3, {kNaN, -1.0f, std::numeric_limits<float>::infinity()});
  struct Case {
    const char* name;
    bool active;
    float opacity;
    bool copied;
  };
  const Case cases[] = {
      {"master off", false, 1.0f, true},       {"opacity 0", true, 0.0f, true},
      {"opacity 0.0001", true, 0.0001f, true}, {"opacity not a number", true, kNaN, true},
      {"negative opacity", true, -1.0f, true}, {"opacity just above 0.0001 draws", true, 0.00011f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopeParams params;
    params.active = c.active;
    params.opacity = c.opacity;
    EXPECT_EQ(sameBits(render(source, params), source), c.copied);
  }
}

struct ModeColourCase {
  const char* name;
  int mode;
  Rgb pixel;
  Rgb expected;
  float tolerance;
};

// Whole-frame colours at opacity 1 away from any overlay (the scale bar is off).
TEST(ProcessVeyraScope, ModeColours) {
  const float midGrey = std::pow(0.18f, 1.0f / 2.2f);
  const ModeColourCase cases[] = {
      {"false colour clamps luma above 1 to red", 0, {2.0f, 2.0f, 2.0f}, {0.94f, 0.09f, 0.12f}, 0.0f},
      {"false colour clamps luma below 0 to the crush",
       0,
       {-1.0f, -1.0f, -1.0f},
       {0.24f, 0.04f, 0.46f},
       0.0f},
      {"false colour of mid grey", 0, {0.5f, 0.5f, 0.5f}, {0.46f, 0.48f, 0.50f}, 0.0f},
      {"stop zones of 18 % grey on a 2.2 curve", 1, {midGrey, midGrey, midGrey}, {0.24f, 0.78f, 0.32f}, 0.0f},
      {"stop zones clamp luma above 1", 1, {3.0f, 3.0f, 3.0f}, {0.94f, 0.08f, 0.14f}, 0.0f},
      {"stop zones of black", 1, {0.0f, 0.0f, 0.0f}, {0.08f, 0.04f, 0.16f}, 0.0f},
      {"skin check: neutral grey is 0.42 v", 2, {0.5f, 0.5f, 0.5f}, {0.21f, 0.21f, 0.21f}, 1e-6f},
      {"zebras leave mid-tones alone", 3, {0.5f, 0.3f, 0.2f}, {0.5f, 0.3f, 0.2f}, 0.0f},
      {"gamut guard: saturated primary", 4, {1.0f, 0.0f, 0.0f}, {1.0f, 0.12f, 0.68f}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopeParams params = paramsFor(c.mode);
    params.showScale = false;
    const FloatImage out = render(flatImage(64, 48, c.pixel, 0.75f), params);
    expectColourNear(shown(out, 20, 20), c.expected, c.tolerance);
    EXPECT_EQ(out.pixel(20, 20)[3], 0.75f) << "alpha";
  }
}

TEST(ProcessVeyraScope, OpacityBlend) {
  ScopeParams params = paramsFor(0);
  params.showScale = false;
  params.opacity = 0.25f;
  // Mid grey in the false-colour band (0.46, 0.48, 0.50): 0.75 x 0.5 + 0.25 x band.
  expectColourNear(shown(render(flatImage(32, 32, {0.5f, 0.5f, 0.5f}), params), 5, 5), {0.49f, 0.495f, 0.5f},
                   1e-6f);

  // Above 1 counts as 1.
  const FloatImage source = flatImage(64, 64, {0.7f, 0.2f, 0.1f});
  params.opacity = 1.0f;
  const FloatImage full = render(source, params);
  params.opacity = 7.5f;
  EXPECT_TRUE(sameBits(render(source, params), full));
  params.opacity = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(sameBits(render(source, params), full));
}

TEST(ProcessVeyraScope, ModeIsClamped) {
  FloatImage source = flatImage(200, 120, {0.3f, 0.6f, 0.9f});
  setPixel(source, 10, 10, {1.0f, 1.0f, 1.0f});
  const int cases[][2] = {{-1, 0}, {-1000, 0}, {7, 6}, {1 << 30, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_TRUE(sameBits(render(source, paramsFor(c[0])), render(source, paramsFor(c[1]))));
  }
}

// A not-a-number channel stays not a number in every mode, also at opacity 1 and under the
// histogram box and the scale bar.
TEST(ProcessVeyraScope, NotANumberStays) {
  const int width = 1920;
  const int height = 1080;
  FloatImage source = flatImage(width, height, {0.4f, 0.5f, 0.6f});
  const int spots[][2] = {{100, 100}, {1400, 900}, {1335, 852}, {500, 1030}, {266, 1016}};
  for (const auto& spot : spots) setPixel(source, spot[0], height - 1 - spot[1], {kNaN, 0.5f, 0.5f});
  for (int mode = 0; mode < kModeCount; ++mode) {
    SCOPED_TRACE(::testing::Message() << "mode " << mode);
    const FloatImage out = render(source, paramsFor(mode));
    for (const auto& spot : spots) {
      EXPECT_TRUE(std::isnan(shown(out, spot[0], spot[1]).r)) << "at " << spot[0] << ", " << spot[1];
    }
  }
}

// The histogram box of a 1920 x 1080 frame: 537 x 194 with its top-left at column 1335,
// display row 852, in the bottom-right corner whichever way the rows are stored.
TEST(ProcessVeyraScope, HistogramBoxOnAnHdFrame) {
  const Rgb grey{0.5f, 0.5f, 0.5f};
  const Rgb frame{0.22f, 0.90f, 0.78f};
  const FloatImage source = flatImage(1920, 1080, grey);
  const FloatImage out = render(source, paramsFor(5));
  struct Case {
    const char* name;
    int x;
    int row;
    Rgb expected;
  };
  // Mid grey fills bin 64: level 0.5, a bar of 0.42 of the box height. Column dx 271 shows
  // bin 64 (271 / 536 x 127 = 64.2); its bar starts at dy 112 (A = 1 - 112 / 193 = 0.4197).
  const Rgb background{0.16f * 0.5f + 0.03f, 0.16f * 0.5f + 0.035f, 0.16f * 0.5f + 0.045f};
  const Case cases[] = {
      {"top-left corner is frame", 1335, 852, frame},
      {"bottom-right corner is frame", 1335 + 536, 852 + 193, frame},
      {"left of the box is the picture", 1334, 900, grey},
      {"above the box is the picture", 1400, 851, grey},
      {"below the box is the picture", 1400, 852 + 194, grey},
      {"background above the bar", 1335 + 271, 852 + 111, background},
      {"bar cap (teal, bright)",
       1335 + 271,
       852 + 112,
       {0.26f + 0.25f * background.r, 0.90f + 0.25f * background.g, 0.78f + 0.25f * background.b}},
      {"bar body (dimmed)",
       1335 + 271,
       852 + 170,
       {0.72f * 0.26f + 0.25f * background.r, 0.72f * 0.90f + 0.25f * background.g,
        0.72f * 0.78f + 0.25f * background.b}},
      {"an empty bin shows background", 1335 + 100, 852 + 170, background},
      {"grid line at half scale",
       1335 + 268,
       852 + 50,
       {background.r + 0.10f, background.g + 0.11f, background.b + 0.13f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectColourNear(shown(out, c.x, c.row), c.expected, 1e-6f);
  }
  // Top-down rows put the box at working row 852.
  const FloatImage topDown = render(source, paramsFor(5), false);
  expectColour(Rgb{topDown.pixel(1335, 852)[0], topDown.pixel(1335, 852)[1], topDown.pixel(1335, 852)[2]},
               frame);
  expectColour(Rgb{topDown.pixel(1335, 227)[0], topDown.pixel(1335, 227)[1], topDown.pixel(1335, 227)[2]},
               grey);
}

TEST(ProcessVeyraScope, HistogramLampsAndClippedBars) {
  // Black: all samples in bin 0; bins 0 and 1 reach 84 % in the crush colour, the low lamp lights.
  const FloatImage out = render(flatImage(1920, 1080, {0.0f, 0.0f, 0.0f}), paramsFor(5));
  const Rgb background{0.03f, 0.035f, 0.045f};
  const Rgb lowLamp{0.18f, 0.56f, 1.0f};
  struct Case {
    const char* name;
    int dx;
    int dy;
    Rgb expected;
  };
  const Case cases[] = {
      {"low lamp, first cell", 8, 6, lowLamp},
      {"low lamp, last cell", 16, 13, lowLamp},
      {"beside the low lamp", 17, 10, background},
      {"below the low lamp", 10, 14, background},
      {"high lamp stays dark", 525, 10, background},
      // Column dx 2 shows bin 0: its bar covers A <= 0.84, from dy 31 (A = 0.8394) down.
      {"crush bar cap", 2, 31, {0.24f + 0.25f * 0.03f, 0.52f + 0.25f * 0.035f, 0.98f + 0.25f * 0.045f}},
      {"above the crush bar", 2, 30, background},
      {"empty bin", 300, 150, background},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectColourNear(shown(out, 1335 + c.dx, 852 + c.dy), c.expected, 1e-6f);
  }
}

// On a 100 x 100 frame the box is 160 x 84 from column -76: only its right part shows.
TEST(ProcessVeyraScope, HistogramBoxCutOffAtTheLeft) {
  const Rgb grey{0.5f, 0.5f, 0.5f};
  const Rgb frame{0.22f, 0.90f, 0.78f};
  const Rgb background{0.11f, 0.115f, 0.125f};
  const FloatImage out = render(flatImage(100, 100, grey), paramsFor(5));
  struct Case {
    const char* name;
    int x;
    int row;
    Rgb expected;
  };
  const Case cases[] = {
      {"top edge at row 0", 0, 0, frame},         {"column 0 is dx 76", 0, 40, background},
      {"right edge at column 83", 83, 40, frame}, {"right of the box", 84, 40, grey},
      {"bottom edge at row 83", 40, 83, frame},   {"below the box", 40, 84, grey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectColourNear(shown(out, c.x, c.row), c.expected, 1e-6f);
  }
}

// The scale bar of a 1920 x 1080 frame: inner rows 1017 to 1054, columns 268 to 1651,
// a 2-pixel frame around them, ticks on the top four rows.
TEST(ProcessVeyraScope, ScaleBarOnAnHdFrame) {
  const Rgb grey{0.5f, 0.5f, 0.5f};
  const Rgb greyZone{0.46f, 0.48f, 0.50f};
  const Rgb barFrame{0.06f, 0.07f, 0.09f};
  const Rgb tick{0.05f, 0.05f, 0.06f};
  const FloatImage source = flatImage(1920, 1080, grey);
  struct Case {
    const char* name;
    int mode;
    int x;
    int row;
    Rgb expected;
  };
  const Case cases[] = {
      {"left inner edge is 0 IRE: crush", 0, 268, 1030, {0.24f, 0.04f, 0.46f}},
      {"right inner edge is 100 IRE: red", 0, 1651, 1030, {0.94f, 0.09f, 0.12f}},
      {"middle of the bar is the mid-grey band", 0, 960, 1030, greyZone},
      {"frame left of the bar", 0, 266, 1030, barFrame},
      {"left of the frame is the picture's false colour", 0, 265, 1030, greyZone},
      {"frame right of the bar", 0, 1653, 1030, barFrame},
      {"right of the frame", 0, 1654, 1030, greyZone},
      {"frame above the bar", 0, 960, 1015, barFrame},
      {"above the frame", 0, 960, 1014, greyZone},
      {"frame below the bar", 0, 960, 1056, barFrame},
      {"below the frame", 0, 960, 1057, greyZone},
      {"tick at 0 on the top row", 0, 268, 1017, tick},
      {"tick at 50 IRE on the fourth row", 0, 268 + 691, 1020, tick},
      {"no tick on the fifth row", 0, 268, 1021, {0.24f, 0.04f, 0.46f}},
      {"between ticks", 0, 268 + 60, 1017, {0.06f, 0.16f, 0.72f}},
      {"stop legend: left edge is deep shadow", 1, 268, 1030, {0.08f, 0.04f, 0.16f}},
      {"stop legend: right edge is clip", 1, 1651, 1030, {0.94f, 0.08f, 0.14f}},
      {"no bar in the skin check", 2, 960, 1030, {0.21f, 0.21f, 0.21f}},
      {"no bar in the zebras", 3, 960, 1030, grey},
      {"no bar in the histogram mode", 5, 960, 1030, grey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectColourNear(shown(render(source, paramsFor(c.mode)), c.x, c.row), c.expected, 1e-6f);
  }
}

// Every pixel of the bar's area, on frames from a few rows (the bar cut off at the top) to
// HD, in both legends: exactly the colour scaleBarPixel gives for its column and row.
TEST(ProcessVeyraScope, ScaleBarAreaShowsTheBarPixelOfEveryColumnAndRow) {
  const int sizes[][2] = {{40, 9}, {64, 20}, {333, 187}, {1920, 1080}};
  for (const auto& size : sizes) {
    for (int mode = 0; mode < 2; ++mode) {
      SCOPED_TRACE(::testing::Message() << size[0] << " x " << size[1] << ", mode " << mode);
      const ScopeParams params = paramsFor(mode);
      const FloatImage out = render(flatImage(size[0], size[1], {0.5f, 0.5f, 0.5f}), params);
      const ScaleBar bar = makeScopeFrameWithoutHistogram(size[0], size[1], params, true).scaleBar;
      const ColumnSpan span = scaleBarColumns(bar);
      int checked = 0;
      for (int row = 0; row < size[1]; ++row) {
        if (!scaleBarOnRow(bar, row)) continue;
        for (int x = span.first; x < span.last; ++x, ++checked) {
          const Rgb expected = scaleBarPixel(bar, x, row);
          const Rgb actual = shown(out, x, row);
          ASSERT_TRUE(actual.r == expected.r && actual.g == expected.g && actual.b == expected.b)
              << "column " << x << ", row " << row;
        }
      }
      EXPECT_GT(checked, 0);
    }
  }
}

// The bar is drawn before the blend, so it fades with the opacity like the rest.
TEST(ProcessVeyraScope, ScaleBarFadesWithTheOpacity) {
  ScopeParams params = paramsFor(0);
  params.opacity = 0.5f;
  const FloatImage out = render(flatImage(1920, 1080, {0.5f, 0.5f, 0.5f}), params);
  expectColourNear(shown(out, 266, 1030), {0.25f + 0.03f, 0.25f + 0.035f, 0.25f + 0.045f}, 1e-6f);
}

// Zebras on a white frame: the band of the top-left pixel moves with the frame time.
TEST(ProcessVeyraScope, ZebrasCrawlWithTime) {
  const Rgb red{0.98f, 0.14f, 0.16f};
  const Rgb white{0.98f, 0.94f, 0.86f};
  struct Case {
    const char* name;
    double time;
    int x;
    int row;
    Rgb expected;
  };
  const Case cases[] = {
      {"frame 0, origin", 0.0, 0, 0, red},
      {"frame 0, column 6", 0.0, 6, 0, white},
      {"frame 0, row 6", 0.0, 0, 6, white},
      {"frame 4: phase 6 flips the origin", 4.0, 0, 0, white},
      {"frame 8: phase 12 restores it", 8.0, 0, 0, red},
      {"frame 1: phase 1 moves column 5 into the next band", 1.0, 5, 0, white},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopeParams params = paramsFor(3);
    params.time = c.time;
    expectColour(shown(render(flatImage(48, 40, {1.0f, 1.0f, 1.0f}), params), c.x, c.row), c.expected);
  }
}

TEST(ProcessVeyraScope, EmptyAndTinyImages) {
  const int sizes[][2] = {{0, 0}, {0, 10}, {10, 0}, {1, 1}, {3, 2}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size[0] << " x " << size[1]);
    for (int mode = 0; mode < kModeCount; ++mode) {
      const FloatImage out = render(flatImage(size[0], size[1], {0.5f, 0.5f, 0.5f}), paramsFor(mode));
      EXPECT_EQ(out.width, size[0]);
      EXPECT_EQ(out.height, size[1]);
    }
  }
}

}  // namespace
}  // namespace Tessaro::Scope
