// The per-frame geometry: window sizes, soft edge, corner radius, line width, reframe
// shift, non-square pixels; and the window distance.
#include "bars_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bars_presets.h"

namespace Tessaro::Bars {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

BarsParams withPreset(int preset) {
  BarsParams params;
  params.preset = preset;
  return params;
}

struct WindowCase {
  const char* name;
  int width;
  int height;
  BarsParams params;
  float winW;
  float winH;
  float tolerance;  // pixels
};

TEST(FrameGeometry, WindowOfEachShape) {
  BarsParams equalAspect;
  equalAspect.preset = 0;
  equalAspect.customRatio = 1920.0f / 1080.0f;
  const WindowCase cases[] = {
      {"2.39 letterbox", 1920, 1080, withPreset(1), 1920.0f, 803.347f, 0.001f},
      {"9:16 pillarbox", 1920, 1080, withPreset(12), 607.5f, 1080.0f, 0.0f},
      {"1.333333 pillarbox", 1920, 1080, withPreset(9), 1439.9996f, 1080.0f, 0.0001f},
      {"ratio equal to the frame aspect", 1920, 1080, equalAspect, 1920.0f, 1080.0f, 0.0f},
      {"square on a portrait frame", 512, 1024, withPreset(10), 512.0f, 512.0f, 0.0f},
      {"no rows: an empty window", 8, 0, withPreset(1), 0.0f, 0.0f, 0.0f},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameGeometry g = frameGeometry(c.width, c.height, c.params);
    EXPECT_NEAR(g.winW, c.winW, c.tolerance);
    EXPECT_NEAR(g.winH, c.winH, c.tolerance);
    EXPECT_EQ(g.cx, static_cast<float>(c.width) * 0.5f);
    EXPECT_EQ(g.cy, static_cast<float>(c.height) * 0.5f);
  }
}

TEST(FrameGeometry, BarWidthsAndSoftEdgeAt1080) {
  const FrameGeometry scope = frameGeometry(1920, 1080, withPreset(1));
  EXPECT_NEAR((1080.0f - scope.winH) / 2.0f, 138.326f, 0.001f);
  EXPECT_NEAR(scope.feather, 0.75f + 0.018f * 803.347f * 0.08f, 0.0001f);
  EXPECT_NEAR(scope.feather, 1.907f, 0.001f);

  const FrameGeometry vertical = frameGeometry(1920, 1080, withPreset(12));
  EXPECT_EQ((1920.0f - vertical.winW) / 2.0f, 656.25f);
  const FrameGeometry academy = frameGeometry(1920, 1080, withPreset(9));
  EXPECT_NEAR((1920.0f - academy.winW) / 2.0f, 240.0f, 0.001f);
}

struct ShapeCase {
  const char* name;
  float cornerRound;
  float edgeFeather;
  float radius;   // pixels, for the 1920 x 803.347 window
  float feather;  // pixels
  float tolerance;
};

TEST(FrameGeometry, CornerRadiusAndSoftEdgeClamps) {
  const ShapeCase cases[] = {
      {"defaults", 0.0f, 0.08f, 0.0f, 1.9068f, 0.001f},
      {"full rounding", 1.0f, 0.08f, 112.4686f, 1.9068f, 0.001f},
      {"rounding above 1 clamps", 7.0f, 0.08f, 112.4686f, 1.9068f, 0.001f},
      {"negative rounding clamps to 0", -1.0f, 0.08f, 0.0f, 1.9068f, 0.001f},
      {"NaN rounding gives 0", kNaN, 0.08f, 0.0f, 1.9068f, 0.001f},
      {"softness 0 still has the 0.75 floor", 0.0f, 0.0f, 0.0f, 0.75f, 0.0f},
      {"full softness", 0.0f, 1.0f, 0.0f, 15.2102f, 0.001f},
      {"softness above 1 clamps", 0.0f, 3.0f, 0.0f, 15.2102f, 0.001f},
      {"NaN softness gives the floor", 0.0f, kNaN, 0.0f, 0.75f, 0.0f},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarsParams params;
    params.cornerRound = c.cornerRound;
    params.edgeFeather = c.edgeFeather;
    const FrameGeometry g = frameGeometry(1920, 1080, params);
    EXPECT_NEAR(g.radius, c.radius, c.tolerance);
    EXPECT_NEAR(g.feather, c.feather, c.tolerance);
    EXPECT_LE(g.cornerRadius, g.hw);
    EXPECT_LE(g.cornerRadius, g.hh);
  }
}

TEST(FrameGeometry, LineWidthFollowsTheRows) {
  const struct {
    int height;
    float lineWidth;
  } cases[] = {{1080, 1.875f}, {2160, 3.75f}, {576, 1.0f}, {480, 1.0f}, {10, 1.0f}, {0, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    EXPECT_NEAR(frameGeometry(1920, c.height, BarsParams{}).lineWidth, c.lineWidth, 0.00001f);
  }
}

struct ShiftCase {
  const char* name;
  float offsetX;
  float offsetY;
  float dx;
  float dy;
  bool reframing;
};

TEST(FrameGeometry, ReframeShiftClampsAndThreshold) {
  // A 1000 x 500 frame, so that offsets read as thousandths and five-hundredths.
  const ShiftCase cases[] = {
      {"none", 0.0f, 0.0f, 0.0f, 0.0f, false},
      {"range ends shift by half the frame", 0.5f, -0.5f, 500.0f, -250.0f, true},
      {"beyond the range clamps", 3.0f, -0.9f, 500.0f, -250.0f, true},
      {"NaN gives no shift", kNaN, kNaN, 0.0f, 0.0f, false},
      {"infinities clamp", std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
       500.0f, -250.0f, true},
      {"0.04 pixels on both axes is ignored", 0.00004f, 0.00008f, 0.04f, 0.04f, false},
      {"0.06 pixels across is resampled", 0.00006f, 0.0f, 0.06f, 0.0f, true},
      {"0.06 pixels up is resampled", 0.0f, -0.00012f, 0.0f, -0.06f, true},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarsParams params;
    params.offsetX = c.offsetX;
    params.offsetY = c.offsetY;
    const FrameGeometry g = frameGeometry(1000, 500, params);
    EXPECT_NEAR(g.dx, c.dx, 0.00001f);
    EXPECT_NEAR(g.dy, c.dy, 0.00001f);
    EXPECT_EQ(g.reframing, c.reframing);
  }
}

TEST(FrameGeometry, OpacityAndMatteColourClamp) {
  BarsParams params;
  params.barOpacity = 1.5f;
  params.matteColor[0] = -0.5f;
  params.matteColor[1] = kNaN;
  params.matteColor[2] = 4.0f;
  const FrameGeometry g = frameGeometry(64, 64, params);
  EXPECT_EQ(g.opacity, 1.0f);
  EXPECT_EQ(g.matte[0], 0.0f);
  EXPECT_EQ(g.matte[1], 0.0f);
  EXPECT_EQ(g.matte[2], 1.0f);
  params.barOpacity = kNaN;
  EXPECT_EQ(frameGeometry(64, 64, params).opacity, 0.0f);
}

struct DistanceCase {
  const char* name;
  float ax;
  float ay;
  float expected;
};

// A 200 x 100 window with corners of radius 20; ax and ay are measured from its centre.
TEST(WindowDistance, RoundedRectangle) {
  FrameGeometry g;
  g.hw = 100.0f;
  g.hh = 50.0f;
  g.cornerRadius = 20.0f;
  g.straightX = g.hw - g.cornerRadius;
  g.straightY = g.hh - g.cornerRadius;
  const DistanceCase cases[] = {
      {"centre: the half height inside", 0.0f, 0.0f, -50.0f},
      {"on the long edge", 10.0f, 50.0f, 0.0f},
      {"on the short edge", 100.0f, 0.0f, 0.0f},
      {"outside the long edge", 0.0f, 53.0f, 3.0f},
      {"inside the short edge", 97.5f, 0.0f, -2.5f},
      {"corner arc centre", 80.0f, 30.0f, -20.0f},
      {"on the arc, 45 degrees", 80.0f + 20.0f * 0.70710678f, 30.0f + 20.0f * 0.70710678f, 0.0f},
      {"beyond the arc: the square corner is outside", 100.0f, 50.0f, 8.2843f},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(windowDistance(g, c.ax, c.ay), c.expected, 0.0001f);
  }
}

}  // namespace
}  // namespace Tessaro::Bars

namespace Tessaro::Bars {
namespace {

BarsParams onPixels(float pixelAspect, int preset, float customRatio = 2.39f) {
  BarsParams params;
  params.pixelAspect = pixelAspect;
  params.preset = preset;
  params.customRatio = customRatio;
  return params;
}

struct AnamorphicCase {
  const char* name;
  int width;
  int height;
  BarsParams params;
  float winW;  // pixels
  float winH;
};

// On non-square pixels the window has the target ratio as displayed: its width in pixels
// times the pixel aspect ratio, over its height. A 960 x 1080 frame of pixels twice as wide
// as high shows as 1920 x 1080 and gets the same rows as that frame.
TEST(FrameGeometry, NonSquarePixelsFrameThePictureAsDisplayed) {
  const AnamorphicCase cases[] = {
      {"2.39 on anamorphic pixels", 960, 1080, onPixels(2.0f, 1), 960.0f, 803.347f},
      {"2.39 on squeezed pixels", 1920, 540, onPixels(0.5f, 1), 1920.0f, 401.674f},
      {"9:16 on anamorphic pixels", 960, 1080, onPixels(2.0f, 12), 303.75f, 1080.0f},
      {"1.85 on squeezed pixels", 1920, 540, onPixels(0.5f, 6), 1920.0f, 518.919f},
      {"custom 3.0 on squeezed pixels", 1920, 540, onPixels(0.5f, 0, 3.0f), 1920.0f, 320.0f},
      {"the frame's own displayed aspect", 960, 1080, onPixels(2.0f, 0, 1920.0f / 1080.0f), 960.0f, 1080.0f},
  };
  for (const AnamorphicCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameGeometry g = frameGeometry(c.width, c.height, c.params);
    EXPECT_NEAR(g.winW, c.winW, 0.001f);
    EXPECT_NEAR(g.winH, c.winH, 0.001f);
    EXPECT_NEAR(g.winW * c.params.pixelAspect / g.winH, targetRatio(c.params), 0.0001f);
  }
}

// Square pixels take the path of the geometry without pixel aspect ratios: units are
// pixels, so every value is the pixel one, bit for bit.
TEST(FrameGeometry, SquarePixelsMeasureInPixels) {
  BarsParams params;
  params.cornerRound = 0.6f;
  const FrameGeometry g = frameGeometry(1920, 1080, params);
  EXPECT_EQ(g.unitsPerColumn, 1.0f);
  EXPECT_EQ(g.unitsPerRow, 1.0f);
  EXPECT_EQ(g.displayWinW, g.winW);
  EXPECT_EQ(g.displayWinH, g.winH);
  EXPECT_EQ(g.straightX, g.hw - g.cornerRadius);
  EXPECT_EQ(g.straightY, g.hh - g.cornerRadius);
}

// A pixel aspect ratio that is no positive number counts as square; extremes are clamped.
TEST(FrameGeometry, UnusablePixelAspectRatios) {
  const float square = frameGeometry(640, 360, onPixels(1.0f, 1)).winH;
  for (float aspect : {0.0f, -2.0f, kNaN}) {
    SCOPED_TRACE(aspect);
    EXPECT_EQ(frameGeometry(640, 360, onPixels(aspect, 1)).winH, square);
  }
  EXPECT_EQ(frameGeometry(640, 360, onPixels(1e9f, 1)).winH,
            frameGeometry(640, 360, onPixels(100.0f, 1)).winH);
  EXPECT_EQ(frameGeometry(640, 360, onPixels(1e-9f, 1)).winH,
            frameGeometry(640, 360, onPixels(0.01f, 1)).winH);
}

// Corners are round as displayed: every point of the displayed arc, whatever the pixels'
// shape, is on the window's edge. The feather and the border are measured the same way.
TEST(WindowDistance, CornersAreRoundOnScreen) {
  for (float aspect : {2.0f, 0.5f, 1.5f}) {
    SCOPED_TRACE(aspect);
    BarsParams params = onPixels(aspect, 10);
    params.cornerRound = 1.0f;
    const FrameGeometry g = frameGeometry(900, 700, params);
    ASSERT_GT(g.cornerRadius, 10.0f);
    for (float degrees = 0.0f; degrees <= 90.0f; degrees += 15.0f) {
      const float radians = degrees * 3.14159265f / 180.0f;
      // The arc's point in display units, and in pixels from the frame centre.
      const float ux = g.straightX + g.cornerRadius * std::cos(radians);
      const float uy = g.straightY + g.cornerRadius * std::sin(radians);
      EXPECT_NEAR(windowDistance(g, ux / g.unitsPerColumn, uy / g.unitsPerRow), 0.0f, 0.01f) << degrees;
    }
    // The corner spans radius / unitsPerColumn columns and radius / unitsPerRow rows.
    EXPECT_NEAR(g.hw - g.straightX / g.unitsPerColumn, g.cornerRadius / g.unitsPerColumn, 0.01f);
    EXPECT_NEAR(g.hh - g.straightY / g.unitsPerRow, g.cornerRadius / g.unitsPerRow, 0.01f);
  }
}

}  // namespace
}  // namespace Tessaro::Bars
