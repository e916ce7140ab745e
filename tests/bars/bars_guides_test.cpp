// The composition guides: which pixel centres lie on each guide, the colours, and the
// clamps of the guide index and opacity.
#include "bars_guides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace Tessaro::Bars {
namespace {

struct GuideCase {
  const char* name;
  int index;
  int x;
  int y;
  GuideColour expected;
};

// 1920 x 1080 with the 2.39 preset: window 1920 x 803.347 from row 138.326, line width
// 1.875, crosshair arm 36.15, diagonal half width 2.156, 9:16 lines 303.75 from the centre.
TEST(GuideColourAt, LinesOfEachGuideAt1080) {
  BarsParams params;
  const FrameGeometry g = frameGeometry(1920, 1080, params);
  const GuideCase cases[] = {
      {"thirds: vertical line at 640", 1, 639, 540, GuideColour::White},
      {"thirds: 4 columns cover the line, 638 first", 1, 638, 540, GuideColour::White},
      {"thirds: 641 last", 1, 641, 540, GuideColour::White},
      {"thirds: 637 is off", 1, 637, 540, GuideColour::None},
      {"thirds: 642 is off", 1, 642, 540, GuideColour::None},
      {"thirds: second vertical line", 1, 1280, 540, GuideColour::White},
      {"thirds: horizontal line", 1, 960, 406, GuideColour::White},
      {"thirds: centre is off", 1, 960, 540, GuideColour::None},
      {"phi: vertical line at 733.4", 2, 733, 540, GuideColour::Amber},
      {"phi: thirds position is off", 2, 639, 540, GuideColour::None},
      {"phi: second horizontal line", 2, 960, 634, GuideColour::Amber},
      {"crosshair: centre", 3, 960, 540, GuideColour::Amber},
      {"crosshair: horizontal arm end 35.5 out", 3, 995, 540, GuideColour::Amber},
      {"crosshair: 36.5 out is beyond the arm", 3, 996, 540, GuideColour::None},
      {"crosshair: left arm end", 3, 924, 541, GuideColour::Amber},
      {"crosshair: beyond the left arm", 3, 923, 541, GuideColour::None},
      {"crosshair: arm is 2 line widths thick", 3, 990, 542, GuideColour::None},
      {"crosshair: vertical arm end", 3, 959, 575, GuideColour::Amber},
      {"crosshair: beyond the vertical arm", 3, 959, 576, GuideColour::None},
      {"diagonals: rising, near the left", 4, 100, 180, GuideColour::Amber},
      {"diagonals: 3 pixels off the rising one", 4, 100, 183, GuideColour::None},
      {"diagonals: falling, near the left", 4, 100, 899, GuideColour::Amber},
      {"diagonals: cross at the centre", 4, 960, 540, GuideColour::Amber},
      {"9:16: right line", 5, 1263, 540, GuideColour::Amber},
      {"9:16: 1.75 from the line", 5, 1265, 700, GuideColour::Amber},
      {"9:16: 2.75 from the line", 5, 1266, 700, GuideColour::None},
      {"9:16: left line", 5, 656, 300, GuideColour::Amber},
      {"9:16: 3.25 from the line", 5, 1260, 540, GuideColour::None},
      {"safe: title vertical line is amber", 6, 191, 540, GuideColour::Amber},
      {"safe: action vertical line is white", 6, 95, 540, GuideColour::White},
      {"safe: action horizontal line is white", 6, 960, 178, GuideColour::White},
      {"safe: title horizontal line is amber", 6, 960, 218, GuideColour::Amber},
      {"safe: action line does not reach past the outline", 6, 50, 178, GuideColour::None},
      {"safe: inside is clean", 6, 960, 540, GuideColour::None},
      {"none draws nothing", 0, 639, 540, GuideColour::None},
  };
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.name);
    params.guideOverlay = c.index;
    const GuideFrame guides = guideFrame(g, params);
    EXPECT_EQ(guides.index, c.index);
    EXPECT_EQ(guideColourAt(guides, c.x, c.y, axisDistance(c.x, g.cx), axisDistance(c.y, g.cy)), c.expected);
  }
}

// In a 20-pixel window a one-pixel line is 0.05 of the window wide each side, so the two
// safe outlines overlap; there the title-safe amber wins.
TEST(GuideColourAt, TitleSafeAmberWinsOverActionSafeWhite) {
  BarsParams params;
  params.preset = 10;
  params.guideOverlay = 6;
  const FrameGeometry g = frameGeometry(20, 20, params);
  const GuideFrame guides = guideFrame(g, params);
  const GuideCase cases[] = {
      {"on both outlines", 6, 1, 10, GuideColour::Amber},
      {"on the action outline only", 6, 0, 10, GuideColour::White},
      {"on both, far side", 6, 18, 10, GuideColour::Amber},
      {"centre", 6, 10, 10, GuideColour::None},
  };
  for (const GuideCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(guideColourAt(guides, c.x, c.y, axisDistance(c.x, g.cx), axisDistance(c.y, g.cy)), c.expected);
  }
}

struct EnableCase {
  const char* name;
  int overlay;
  float opacity;
  int index;
  float alpha;
  bool enabled;
};

TEST(GuideFrame, IndexAndOpacityClamps) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const EnableCase cases[] = {
      {"default: none", 0, 0.45f, 0, 0.45f, false},
      {"thirds", 1, 0.45f, 1, 0.45f, true},
      {"below 0 draws nothing", -3, 0.45f, 0, 0.45f, false},
      {"above 6 draws the safe outlines", 9, 0.45f, 6, 0.45f, true},
      {"opacity 0.001 draws nothing", 1, 0.001f, 1, 0.001f, false},
      {"opacity just above 0.001", 1, 0.0011f, 1, 0.0011f, true},
      {"opacity above 1 clamps", 2, 5.0f, 2, 1.0f, true},
      {"NaN opacity draws nothing", 2, kNaN, 2, 0.0f, false},
  };
  for (const EnableCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarsParams params;
    params.guideOverlay = c.overlay;
    params.guideOpacity = c.opacity;
    const GuideFrame guides = guideFrame(frameGeometry(1920, 1080, params), params);
    EXPECT_EQ(guides.index, c.index);
    EXPECT_EQ(guides.alpha, c.alpha);
    EXPECT_EQ(guides.enabled, c.enabled);
  }
}

TEST(GuideFrame, SizesAt1080) {
  BarsParams params;
  const GuideFrame scope = guideFrame(frameGeometry(1920, 1080, params), params);
  EXPECT_NEAR(scope.arm, 36.15f, 0.001f);
  EXPECT_EQ(scope.lineWidth, 1.875f);
  EXPECT_EQ(scope.safeHalf, 303.75f);
  params.preset = 12;
  const FrameGeometry vertical = frameGeometry(1920, 1080, params);
  EXPECT_EQ(guideFrame(vertical, params).safeHalf, vertical.hw);
}

}  // namespace
}  // namespace Tessaro::Bars

namespace Tessaro::Bars {
namespace {

// Pixels on the guide along the middle row (from the centre column out) and the middle
// column (from the centre row up).
struct ArmLengths {
  int columns = 0;
  int rows = 0;
};

ArmLengths armsFromTheCentre(const FrameGeometry& g, const GuideFrame& guides) {
  ArmLengths arms;
  const int cx = g.width / 2;
  const int cy = g.height / 2;
  for (int x = cx; x < g.width; ++x)
    arms.columns +=
        guideColourAt(guides, x, cy, axisDistance(x, g.cx), axisDistance(cy, g.cy)) != GuideColour::None;
  for (int y = cy; y < g.height; ++y)
    arms.rows +=
        guideColourAt(guides, cx, y, axisDistance(cx, g.cx), axisDistance(y, g.cy)) != GuideColour::None;
  return arms;
}

// On non-square pixels the crosshair's arms are as long on screen across as up, and the 9:16
// zone is 9:16 as displayed: its lines 9/32 of the displayed height from the centre.
TEST(GuideColourAt, NonSquarePixelsKeepGuidesInShapeOnScreen) {
  const struct {
    int width;
    int height;
    float pixelAspect;
  } frames[] = {{960, 1080, 2.0f}, {1920, 540, 0.5f}, {1280, 1080, 1.5f}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.pixelAspect);
    BarsParams params;
    params.pixelAspect = f.pixelAspect;
    params.guideOverlay = 3;
    const FrameGeometry g = frameGeometry(f.width, f.height, params);
    const ArmLengths arms = armsFromTheCentre(g, guideFrame(g, params));
    // Within a pixel of either axis, as displayed (a row is 1 high, a column pixelAspect wide).
    EXPECT_NEAR(static_cast<float>(arms.columns) * f.pixelAspect, static_cast<float>(arms.rows),
                1.0f + f.pixelAspect);

    params.guideOverlay = 5;
    params.preset = 0;
    params.customRatio = 3.5f;  // a window as wide as the frame
    const FrameGeometry wide = frameGeometry(f.width, f.height, params);
    const GuideFrame safe = guideFrame(wide, params);
    int first = -1;
    for (int x = f.width / 2; x < f.width && first < 0; ++x)
      if (guideColourAt(safe, x, f.height / 2, axisDistance(x, wide.cx), 0.5f) != GuideColour::None)
        first = x;
    ASSERT_GE(first, 0);
    // In displayed rows from the centre (a column is pixelAspect rows wide, a display unit
    // the larger of that and 1), the first column on the line lies within a column outside
    // its inner edge, and its middle 9/32 of the displayed height out.
    const float unitRows = std::max(f.pixelAspect, 1.0f);
    const float firstRows = (static_cast<float>(first) + 0.5f - wide.cx) * f.pixelAspect;
    const float lineMiddle = firstRows + safe.safeHalfWidth * unitRows;
    EXPECT_GE(lineMiddle, 0.28125f * static_cast<float>(f.height) - 0.01f);
    EXPECT_LT(lineMiddle, 0.28125f * static_cast<float>(f.height) + f.pixelAspect);
  }
}

}  // namespace
}  // namespace Tessaro::Bars
