// processVeyraBars on small pictures built in code: the matte and its soft edge, corners,
// border, guides in the image, the reframe, alpha, the master switch, and the fast row
// path against the full formula.
#include "bars_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "bars_geometry.h"
#include "bars_image.h"

namespace Tessaro::Bars {
namespace {

using Testing::rampImage;
using Testing::rampWithSpecials;
using Testing::sameBits;
using Testing::uniformImage;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

FloatImage render(const FloatImage& source, const BarsParams& params) {
  FloatImage processed;
  processVeyraBars(source, processed, params);
  return processed;
}

// The matte amount of the design, in double: a smoothstep over [-feather / 2, feather / 2].
double expectedMatte(double d, double feather, double opacity) {
  double t = (d + feather / 2.0) / feather;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return opacity * t * t * (3.0 - 2.0 * t);
}

struct PixelCase {
  const char* name;
  int x;
  int y;
  float red;
  float tolerance;  // 0: exact
};

void expectRed(const FloatImage& image, const PixelCase& c) {
  SCOPED_TRACE(c.name);
  const float red = image.pixel(c.x, c.y)[0];
  if (c.tolerance == 0.0f) {
    EXPECT_EQ(red, c.red) << "at (" << c.x << ", " << c.y << ")";
  } else {
    EXPECT_NEAR(red, c.red, c.tolerance) << "at (" << c.x << ", " << c.y << ")";
  }
}

// A fresh snapshot over white at 1920 x 1080: the 2.39 window spans rows 138.326 to
// 941.674 and the full width; the soft edge is 1.9068 pixels wide.
TEST(ProcessVeyraBars, DefaultLetterbox) {
  const FloatImage out = render(uniformImage(1920, 1080, 1, 1, 1, 1), BarsParams{});
  const double feather = 0.75 + 0.018 * (1920.0 / 2.39) * 0.08;
  const double bottom = 540.0 - 1920.0 / 2.39 / 2.0;
  const auto white = [&](double d) { return static_cast<float>(1.0 - expectedMatte(d, feather, 1.0)); };
  const PixelCase cases[] = {
      {"first row is bar", 960, 0, 0.0f, 0.0f},
      {"last row is bar", 960, 1079, 0.0f, 0.0f},
      {"row 136 is bar: 1.83 outside", 960, 136, 0.0f, 0.0f},
      {"row 137 is on the soft edge, outside", 960, 137, white(bottom - 137.5), 1e-4f},
      {"row 138 is on the soft edge, inside", 960, 138, white(bottom - 138.5), 1e-4f},
      {"row 139 is picture: 1.17 inside", 960, 139, 1.0f, 0.0f},
      {"centre is picture", 960, 540, 1.0f, 0.0f},
      {"top edge mirrors the bottom one", 960, 1079 - 138, white(bottom - 138.5), 1e-4f},
      {"the outermost columns are half a pixel inside the edge", 0, 540, white(-0.5), 1e-4f},
      {"last column likewise", 1919, 540, white(-0.5), 1e-4f},
      {"second column is picture", 1, 540, 1.0f, 0.0f},
  };
  for (const PixelCase& c : cases) expectRed(out, c);
}

struct OpacityCase {
  const char* name;
  float edgeFeather;
  float barOpacity;
  float outermost;  // red of the outermost pixels over white
  float tolerance;
};

// With the ratio equal to the frame aspect the window is the frame, and the soft edge
// still reaches into the outermost rows and columns, whose centres lie 0.5 inside.
TEST(ProcessVeyraBars, WindowEqualToTheFrameStillSoftensItsEdge) {
  const OpacityCase cases[] = {
      {"softness 0.08: 0.195 of the opacity", 0.08f, 1.0f, 1.0f - 0.195f, 0.001f},
      {"softness 0.08 at opacity 0.5", 0.08f, 0.5f, 1.0f - 0.0975f, 0.001f},
      {"softness 0: the 0.75 floor misses them", 0.0f, 1.0f, 1.0f, 0.0f},
  };
  for (const OpacityCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarsParams params;
    params.preset = 0;
    params.customRatio = 1920.0f / 1080.0f;
    params.edgeFeather = c.edgeFeather;
    params.barOpacity = c.barOpacity;
    const FloatImage out = render(uniformImage(1920, 1080, 1, 1, 1, 1), params);
    const PixelCase pixels[] = {{"bottom row", 960, 0, c.outermost, c.tolerance},
                                {"top row", 960, 1079, c.outermost, c.tolerance},
                                {"left column", 0, 540, c.outermost, c.tolerance},
                                {"right column", 1919, 540, c.outermost, c.tolerance},
                                {"next row in", 960, 1, 1.0f, 0.0f}};
    for (const PixelCase& p : pixels) expectRed(out, p);
  }
}

struct EdgeCase {
  const char* name;
  float customRatio;  // on a 100 x 100 frame: the window width / 100
  float edgeFeather;
  float barOpacity;
  bool border;
  int x;
  float rgb[3];
  float tolerance;
};

// 100 x 100 frames whose window edge passes through chosen points: with ratio 0.49 the
// left edge lies at 25.5, the centre of column 25 (d = 0); column 27 is 2 inside, 23 is 2
// outside. The soft edge is 0.82 wide at softness 0.08, the line width 1.
TEST(ProcessVeyraBars, SoftEdgeAndBorderAcrossTheWindowEdge) {
  const float k = 0.68f;
  const EdgeCase cases[] = {
      {"on the edge: half the opacity", 0.49f, 0.08f, 1.0f, false, 25, {0.5f, 0.5f, 0.5f}, 0.0f},
      {"on the edge at opacity 0.6", 0.49f, 0.08f, 0.6f, false, 25, {0.7f, 0.7f, 0.7f}, 1e-6f},
      {"on the edge with the border: full border weight",
       0.49f,
       0.08f,
       1.0f,
       true,
       25,
       {0.5f * (1 - k) + k * 0.92f, 0.5f * (1 - k) + k * 0.78f, 0.5f * (1 - k) + k * 0.46f},
       1e-6f},
      {"2 inside keeps the picture exactly", 0.49f, 0.08f, 1.0f, true, 27, {1, 1, 1}, 0.0f},
      {"2 outside gets the full opacity", 0.49f, 0.08f, 1.0f, true, 23, {0, 0, 0}, 0.0f},
      {"2 outside at opacity 0.25", 0.49f, 0.08f, 0.25f, false, 23, {0.75f, 0.75f, 0.75f}, 0.0f},
      {"border fades to nothing at one line width", 0.49f, 0.08f, 1.0f, true, 24, {0, 0, 0}, 0.0f},
      {"softness 0 is still 0.75 wide: 0.2 inside is tinted",
       0.494f,
       0.0f,
       1.0f,
       false,
       25,
       {0.86207f, 0.86207f, 0.86207f},
       1e-4f},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarsParams params;
    params.preset = 0;
    params.customRatio = c.customRatio;
    params.edgeFeather = c.edgeFeather;
    params.barOpacity = c.barOpacity;
    params.hairlineBorder = c.border;
    const FloatImage out = render(uniformImage(100, 100, 1, 1, 1, 0.5f), params);
    const float* p = out.pixel(c.x, 50);
    for (int ch = 0; ch < 3; ++ch) {
      SCOPED_TRACE(ch);
      if (c.tolerance == 0.0f) {
        EXPECT_EQ(p[ch], c.rgb[ch]);
      } else {
        EXPECT_NEAR(p[ch], c.rgb[ch], c.tolerance);
      }
    }
    EXPECT_EQ(p[3], 0.5f);
  }
}

// Full rounding on the 2.39 window at 1080 rows: a radius of 112.47 takes the corner away.
TEST(ProcessVeyraBars, RoundedCornersCutTheWindow) {
  BarsParams params;
  params.cornerRound = 1.0f;
  const FloatImage round = render(uniformImage(1920, 1080, 1, 1, 1, 1), params);
  params.cornerRound = 0.0f;
  const FloatImage square = render(uniformImage(1920, 1080, 1, 1, 1, 1), params);
  const PixelCase roundCases[] = {
      {"corner pixel is bar", 0, 139, 0.0f, 0.0f},
      {"opposite corner is bar", 1919, 940, 0.0f, 0.0f},
      {"where the arc starts the edge is straight", 112, 139, 1.0f, 0.0f},
      {"mid-height edge column unchanged by the rounding", 0, 540, square.pixel(0, 540)[0], 1e-4f},
  };
  for (const PixelCase& c : roundCases) expectRed(round, c);
  expectRed(square, {"square corner is picture, 0.5 inside", 0, 139, square.pixel(0, 540)[0], 0.0f});
  EXPECT_LT(square.pixel(0, 139)[0], 1.0f);
  EXPECT_GT(square.pixel(0, 139)[0], 0.8f);
}

// Bar opacity 0 shows the picture under the bars untouched, but the border and the guides
// still draw, and guides stay out of the bars.
TEST(ProcessVeyraBars, ZeroOpacityStillDrawsBorderAndGuides) {
  BarsParams params;
  params.barOpacity = 0.0f;
  params.hairlineBorder = true;
  params.guideOverlay = 1;
  params.guideOpacity = 1.0f;
  const FloatImage out = render(uniformImage(1920, 1080, 0.25f, 0.25f, 0.25f, 1), params);
  const float kEdgeRowBorder = (1.0f - 0.17364f / 1.875f) * 0.68f;
  const PixelCase cases[] = {
      {"bar keeps the picture", 960, 50, 0.25f, 0.0f},
      {"thirds line stops at the bar", 639, 50, 0.25f, 0.0f},
      {"thirds line inside the window", 639, 540, 0.96f, 0.0f},
      {"border on the edge row, 0.1736 inside", 960, 138,
       0.25f * (1 - kEdgeRowBorder) + kEdgeRowBorder * 0.92f, 1e-4f},
  };
  for (const PixelCase& c : cases) expectRed(out, c);
}

// The signed distance of a pixel centre to the window, in double, for the clipping test.
double distanceInDouble(double ax, double ay, double hw, double hh, double r) {
  const double qx = ax - (hw - r);
  const double qy = ay - (hh - r);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

struct ClipCase {
  const char* name;
  int preset;
  float cornerRound;
  int guide;
};

// Guides never reach the bars, not even at bar opacity 0, and the rounded corners clip them:
// every pixel outside the window keeps the picture exactly.
TEST(ProcessVeyraBars, GuidesStayInsideTheRoundedWindow) {
  const ClipCase cases[] = {
      {"diagonals through rounded corners", 1, 1.0f, 4},
      {"safe outlines in a rounded pillarbox", 12, 1.0f, 6},
      {"thirds in a rounded square", 10, 0.6f, 1},
      {"9:16 lines on the pillarbox sides", 12, 0.0f, 5},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarsParams params;
    params.preset = c.preset;
    params.cornerRound = c.cornerRound;
    params.barOpacity = 0.0f;
    params.guideOverlay = c.guide;
    params.guideOpacity = 1.0f;
    const int width = 480;
    const int height = 270;
    const FloatImage out = render(uniformImage(width, height, 0.25f, 0.25f, 0.25f, 1), params);
    const FrameGeometry g = frameGeometry(width, height, params);
    int drawnInside = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const double d = distanceInDouble(std::fabs(x + 0.5 - width / 2.0), std::fabs(y + 0.5 - height / 2.0),
                                          g.hw, g.hh, g.cornerRadius);
        const float red = out.pixel(x, y)[0];
        if (d > 0.001) {
          ASSERT_EQ(red, 0.25f) << "guide outside the window at (" << x << ", " << y << ")";
        } else if (d < -0.001 && red != 0.25f) {
          ++drawnInside;
        }
      }
    }
    EXPECT_GT(drawnInside, 0);
  }
}

TEST(ProcessVeyraBars, DiagonalIsClippedByTheCorner) {
  BarsParams params;
  params.barOpacity = 0.0f;
  params.guideOverlay = 4;
  params.guideOpacity = 1.0f;
  // Column 0 of the window's first row lies on the rising diagonal.
  EXPECT_EQ(render(uniformImage(1920, 1080, 0.25f, 0.25f, 0.25f, 1), params).pixel(0, 139)[0], 0.95f);
  params.cornerRound = 1.0f;
  EXPECT_EQ(render(uniformImage(1920, 1080, 0.25f, 0.25f, 0.25f, 1), params).pixel(0, 139)[0], 0.25f);
}

// Preset 12 at 1080 rows: the 9:16 lines fall on the window's side edges (656.25 and
// 1263.75), 2.34 wide each side, and only their inner halves show.
TEST(ProcessVeyraBars, VerticalSafeLinesSitOnThePillarboxEdges) {
  BarsParams params;
  params.preset = 12;
  params.barOpacity = 0.0f;
  params.guideOverlay = 5;
  params.guideOpacity = 1.0f;
  const FloatImage out = render(uniformImage(1920, 1080, 0.25f, 0.25f, 0.25f, 1), params);
  const PixelCase cases[] = {
      {"left: 1.75 outside", 654, 540, 0.25f, 0.0f},  {"left: 0.75 outside", 655, 540, 0.25f, 0.0f},
      {"left: 0.25 inside", 656, 540, 0.95f, 0.0f},   {"left: 2.25 inside", 658, 540, 0.95f, 0.0f},
      {"left: 3.25 inside", 659, 540, 0.25f, 0.0f},   {"right: 2.25 inside", 1261, 300, 0.95f, 0.0f},
      {"right: 0.25 inside", 1263, 300, 0.95f, 0.0f}, {"right: 0.75 outside", 1264, 300, 0.25f, 0.0f},
  };
  for (const PixelCase& c : cases) expectRed(out, c);
}

struct LineCountCase {
  const char* name;
  int width;
  int height;
  int pixelsOnTheMiddleRow;  // two vertical thirds lines
};

TEST(ProcessVeyraBars, ThirdsLineWidthFollowsTheRows) {
  const LineCountCase cases[] = {
      {"1080 rows: 1.875 each side, 4 columns a line", 1920, 1080, 8},
      {"576 rows: 1 each side, 2 columns a line", 1024, 576, 4},
      {"360 rows: still 1", 640, 360, 4},
      {"2160 rows: 3.75 each side, 8 columns a line", 3840, 2160, 16},
  };
  for (const LineCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarsParams params;
    params.preset = 0;
    params.customRatio = static_cast<float>(c.width) / static_cast<float>(c.height);
    params.barOpacity = 0.0f;
    params.guideOverlay = 1;
    params.guideOpacity = 1.0f;
    const FloatImage out = render(uniformImage(c.width, c.height, 0.25f, 0.25f, 0.25f, 1), params);
    int count = 0;
    for (int x = 0; x < c.width; ++x) count += out.pixel(x, c.height / 2)[0] == 0.96f ? 1 : 0;
    EXPECT_EQ(count, c.pixelsOnTheMiddleRow);
  }
}

TEST(ProcessVeyraBars, GuideOpacityBlend) {
  BarsParams params;
  params.guideOverlay = 1;
  const FloatImage out = render(uniformImage(1920, 1080, 0.25f, 0.25f, 0.25f, 1), params);
  expectRed(out, {"default opacity: 45 % of the white line", 639, 540, 0.45f * 0.96f + 0.55f * 0.25f, 1e-6f});
  params.guideOpacity = 0.001f;
  expectRed(render(uniformImage(1920, 1080, 0.25f, 0.25f, 0.25f, 1), params),
            {"opacity 0.001 draws nothing", 639, 540, 0.25f, 0.0f});
}

TEST(ProcessVeyraBars, OutOfRangeGuideIndices) {
  const FloatImage source = rampImage(320, 180);
  BarsParams params;
  params.guideOpacity = 1.0f;
  params.guideOverlay = 6;
  const FloatImage safe = render(source, params);
  params.guideOverlay = 0;
  const FloatImage none = render(source, params);
  const struct {
    int index;
    const FloatImage& expected;
  } cases[] = {{7, safe}, {1000, safe}, {-1, none}, {-1000, none}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    params.guideOverlay = c.index;
    EXPECT_TRUE(sameBits(render(source, params), c.expected));
  }
}

TEST(ProcessVeyraBars, MatteColourAndOpacityTint) {
  BarsParams params;
  params.barOpacity = 0.5f;
  params.matteColor[0] = 1.0f;
  params.matteColor[1] = 0.5f;
  params.matteColor[2] = 7.0f;  // clamps to 1
  const FloatImage out = render(uniformImage(64, 64, 0, 0, 0, 1), params);
  const float* bar = out.pixel(10, 0);
  EXPECT_EQ(bar[0], 0.5f);
  EXPECT_EQ(bar[1], 0.25f);
  EXPECT_EQ(bar[2], 0.5f);
}

struct ReframeCase {
  const char* name;
  float offsetX;
  float offsetY;
  int x;
  int y;
  float red;    // the ramp's red is the source column
  float green;  // and its green the source row
  float tolerance;
};

// A 64 x 40 ramp under transparent bars: the output tells which source position it shows.
TEST(ProcessVeyraBars, ReframeShiftsAndClampsThePicture) {
  const ReframeCase cases[] = {
      {"right by a quarter: 16 columns", 0.25f, 0.0f, 20, 10, 4.0f, 10.0f, 0.0f},
      {"the uncovered left repeats column 0", 0.25f, 0.0f, 5, 10, 0.0f, 10.0f, 0.0f},
      {"up by a quarter: 10 rows", 0.0f, 0.25f, 20, 15, 20.0f, 5.0f, 0.0f},
      {"the uncovered bottom repeats row 0", 0.0f, 0.25f, 20, 3, 20.0f, 0.0f, 0.0f},
      {"left by half: the right repeats the last column", -0.5f, 0.0f, 40, 7, 63.0f, 7.0f, 0.0f},
      {"beyond the range clamps to half", -3.0f, 0.0f, 31, 7, 63.0f, 7.0f, 0.0f},
      {"half a pixel samples between columns", 1.0f / 128.0f, 0.0f, 20, 10, 19.5f, 10.0f, 1e-6f},
      {"0.04 pixels is ignored", 0.04f / 64.0f, 0.04f / 40.0f, 20, 10, 20.0f, 10.0f, 0.0f},
      {"0.06 pixels is resampled", 0.06f / 64.0f, 0.0f, 20, 10, 19.94f, 10.0f, 1e-5f},
  };
  const FloatImage source = rampImage(64, 40);
  for (const ReframeCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarsParams params;
    params.barOpacity = 0.0f;
    params.offsetX = c.offsetX;
    params.offsetY = c.offsetY;
    const FloatImage out = render(source, params);
    const float* p = out.pixel(c.x, c.y);
    if (c.tolerance == 0.0f) {
      EXPECT_EQ(p[0], c.red);
      EXPECT_EQ(p[1], c.green);
    } else {
      EXPECT_NEAR(p[0], c.red, c.tolerance);
      EXPECT_NEAR(p[1], c.green, c.tolerance);
    }
  }
}

TEST(ProcessVeyraBars, AlphaIsTheSourceAlphaEverywhere) {
  const FloatImage source = rampWithSpecials(211, 97);
  BarsParams params;
  params.cornerRound = 0.8f;
  params.hairlineBorder = true;
  params.guideOverlay = 4;
  params.guideOpacity = 1.0f;
  params.matteColor[0] = 0.3f;
  for (const int preset : {1, 12}) {
    SCOPED_TRACE(preset);
    params.preset = preset;
    const FloatImage out = render(source, params);
    for (std::size_t i = 3; i < source.data.size(); i += 4) {
      ASSERT_EQ(std::memcmp(&out.data[i], &source.data[i], sizeof(float)), 0) << "pixel " << i / 4;
    }
  }
  // Reframed by whole pixels, alpha is the source alpha of the pixel shown.
  params.offsetX = 10.0f / 211.0f;
  const FloatImage shifted = render(rampImage(211, 97), params);
  const FloatImage plain = rampImage(211, 97);
  for (int y = 0; y < 97; ++y) {
    for (int x = 0; x < 211; ++x) {
      ASSERT_NEAR(shifted.pixel(x, y)[3], plain.pixel(std::max(x - 10, 0), y)[3], 1e-6f) << x << ", " << y;
    }
  }
}

TEST(ProcessVeyraBars, SwitchedOffCopiesTheSourceBitForBit) {
  const FloatImage source = rampWithSpecials(67, 45);
  BarsParams params;
  params.active = false;
  params.offsetX = 0.3f;
  params.guideOverlay = 2;
  params.hairlineBorder = true;
  EXPECT_TRUE(sameBits(render(source, params), source));
}

TEST(ProcessVeyraBars, DegenerateSizesAndValues) {
  BarsParams params;
  params.offsetX = 0.2f;
  params.offsetY = -0.2f;
  params.guideOverlay = 4;
  params.hairlineBorder = true;
  params.cornerRound = kNaN;
  params.edgeFeather = std::numeric_limits<float>::infinity();
  params.customRatio = kNaN;
  params.preset = 0;
  const int sizes[][2] = {{0, 0}, {0, 7}, {7, 0}, {1, 1}, {1, 40}, {40, 1}, {2, 2}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
    const FloatImage out = render(rampWithSpecials(size[0], size[1]), params);
    EXPECT_EQ(out.width, size[0]);
    EXPECT_EQ(out.height, size[1]);
  }
}

// A small deterministic generator, so that the equality sweep is the same on every run.
struct Lcg {
  std::uint32_t state;
  std::uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int pick(int count) { return static_cast<int>(next() % static_cast<std::uint32_t>(count)); }
  template <typename T, std::size_t N>
  T pick(const T (&values)[N]) {
    return values[pick(static_cast<int>(N))];
  }
};

// The sweep's sizes and parameters, at one pixel aspect ratio.
void sweepFastAgainstPlain(float pixelAspect) {
  const int sizes[][2] = {{257, 143}, {64, 64}, {31, 97}, {200, 3}, {3, 200}, {2, 2}, {1, 1}, {1920, 1080}};
  const float rounds[] = {0.0f, 0.37f, 1.0f, kNaN};
  const float feathers[] = {0.0f, 0.08f, 1.0f};
  const float opacities[] = {0.0f, 0.55f, 1.0f};
  const float offsets[] = {0.0f, 0.013f, -0.31f, 0.5f, 0.0004f};
  const float ratios[] = {2.39f, 0.3f, 1.0f, 3.1f, kNaN};
  const int guidesList[] = {0, 1, 2, 3, 4, 5, 6, 9, -2};
  const float guideOpacities[] = {0.45f, 1.0f, 0.0f};
  Lcg random{12345u};
  for (const auto& size : sizes) {
    if (pixelAspect != 1.0f && size[0] * size[1] > 1000000) continue;
    const FloatImage source = rampWithSpecials(size[0], size[1]);
    const int runs = size[0] * size[1] > 1000000 ? 6 : 60;
    for (int run = 0; run < runs; ++run) {
      BarsParams params;
      params.preset = random.pick(14);
      params.customRatio = random.pick(ratios);
      params.cornerRound = random.pick(rounds);
      params.edgeFeather = random.pick(feathers);
      params.barOpacity = random.pick(opacities);
      params.offsetX = random.pick(offsets);
      params.offsetY = random.pick(offsets);
      params.hairlineBorder = random.pick(2) == 1;
      params.guideOverlay = random.pick(guidesList);
      params.guideOpacity = random.pick(guideOpacities);
      params.matteColor[0] = 0.1f * static_cast<float>(random.pick(11));
      params.matteColor[1] = 0.2f;
      params.pixelAspect = pixelAspect;
      SCOPED_TRACE(testing::Message()
                   << size[0] << " x " << size[1] << " run " << run << ": preset " << params.preset
                   << ", ratio " << params.customRatio << ", round " << params.cornerRound << ", feather "
                   << params.edgeFeather << ", opacity " << params.barOpacity << ", offsets "
                   << params.offsetX << " " << params.offsetY << ", border " << params.hairlineBorder
                   << ", guide " << params.guideOverlay << " at " << params.guideOpacity);
      FloatImage plain;
      processVeyraBarsWith(source, plain, params, RowPath::Plain);
      for (const RowPath path : {RowPath::Fast, RowPath::FastBaseline}) {
        FloatImage fast;
        processVeyraBarsWith(source, fast, params, path);
        ASSERT_TRUE(sameBits(fast, plain))
            << (path == RowPath::Fast ? "this processor's build" : "baseline build");
      }
    }
  }
}

// A zero weight times an infinity is not a number, so where the reframe clamps to the first
// column and that holds a not-a-number beside an infinity, both terms of the sample's sum
// are not a number. Every row path gives the formula's left term, the source pixel's own
// not-a-number with its sign and payload, on every row: in the bars, the soft edge and the
// window alike.
TEST(ProcessVeyraBars, ReframedNotANumberBesideAnInfinityStaysTheSourcesOwn) {
  const std::uint32_t payloadNaN = 0x7fc00123u;
  FloatImage source = uniformImage(24, 12, 0.25f, 0.5f, 0.75f, 1.0f);
  for (int y = 0; y < source.height; ++y) {
    std::memcpy(source.pixel(0, y), &payloadNaN, sizeof payloadNaN);
    source.pixel(1, y)[0] = std::numeric_limits<float>::infinity();
  }
  BarsParams params;
  params.offsetX = 0.25f;  // 6 columns: columns 0 to 6 sample column 0 with weight 0 on column 1
  for (const RowPath path : {RowPath::Fast, RowPath::FastBaseline, RowPath::Plain}) {
    FloatImage processed;
    processVeyraBarsWith(source, processed, params, path);
    for (int y = 0; y < processed.height; ++y) {
      for (int x = 0; x <= 6; ++x) {
        std::uint32_t red = 0;
        std::memcpy(&red, processed.pixel(x, y), sizeof red);
        ASSERT_EQ(red, payloadNaN) << "row path " << static_cast<int>(path) << ", pixel " << x << ", " << y;
      }
    }
  }
}

// Both builds of the fast row (on a processor with AVX2, two pixels to a vector and one)
// and the full formula give the same bits over a sweep of sizes (odd and even, tiny and
// wide) and parameters, on a picture with NaN, infinities and -0; on square pixels and on
// pixels of other shapes (without the largest size, for time).
TEST(ProcessVeyraBars, FastRowsEqualTheFullFormula) {
  for (const float pixelAspect : {1.0f, 2.0f, 0.5f, 0.9f}) {
    SCOPED_TRACE(testing::Message() << "pixel aspect ratio " << pixelAspect);
    sweepFastAgainstPlain(pixelAspect);
  }
}

}  // namespace
}  // namespace Tessaro::Bars
