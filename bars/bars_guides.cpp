// The composition guides: thirds, phi grid, crosshair, diagonals, the 9:16 zone and the
// broadcast safe outlines. Comparisons are as designed: strictly less for distances,
// inclusive bounds for spans.
#include "bars_guides.h"

#include <algorithm>
#include <cmath>

#include "bars_clamp.h"

namespace Tessaro::Bars {
namespace {

bool nearFraction(float n, float at, float halfWidth) { return std::fabs(n - at) < halfWidth; }

// Two vertical and two horizontal lines across the window at fractions low and high.
bool onGrid(float nx, float ny, float lx, float ly, float low, float high) {
  return nearFraction(nx, low, lx) || nearFraction(nx, high, lx) || nearFraction(ny, low, ly) ||
         nearFraction(ny, high, ly);
}

// The outline of the rectangle inset by `margin` on every side.
bool onOutline(float nx, float ny, float lx, float ly, float margin) {
  const float far = 1.0f - margin;
  const bool vertical =
      (nearFraction(nx, margin, lx) || nearFraction(nx, far, lx)) && margin <= ny && ny <= far;
  const bool horizontal =
      (nearFraction(ny, margin, ly) || nearFraction(ny, far, ly)) && margin <= nx && nx <= far;
  return vertical || horizontal;
}

}  // namespace

GuideFrame guideFrame(const FrameGeometry& g, const BarsParams& params) {
  GuideFrame guides;
  guides.index = clampGuideIndex(params.guideOverlay);
  guides.alpha = clamp01(params.guideOpacity);
  guides.enabled = guides.index != 0 && guides.alpha > kMinGuideAlpha;
  guides.left = g.cx - g.hw;
  guides.bottom = g.cy - g.hh;
  guides.winWDivisor = std::max(g.winW, 1.0f);
  guides.winHDivisor = std::max(g.winH, 1.0f);
  guides.lx = g.lineWidth / guides.winWDivisor;
  guides.ly = g.lineWidth / guides.winHDivisor;
  guides.lineWidth = g.lineWidth;
  guides.arm = g.minSide * kArmPerSide;
  // An empty frame has winW 0; no pixel is ever tested then.
  guides.slope = g.winW > 0.0f ? g.winH / g.winW : 0.0f;
  guides.winH = g.winH;
  guides.diagonalHalf = kDiagonalHalfWidth * g.lineWidth;
  guides.safeHalf = static_cast<float>(g.height) * kSafeHalfPerRow;
  guides.safeHalfWidth = kSafeHalfWidth * g.lineWidth;
  return guides;
}

GuideColour guideColourAt(const GuideFrame& guides, int x, int y, float ax, float ay) {
  const float px = static_cast<float>(x) + 0.5f - guides.left;
  const float py = static_cast<float>(y) + 0.5f - guides.bottom;
  const float nx = px / guides.winWDivisor;
  const float ny = py / guides.winHDivisor;
  bool on = false;
  switch (guides.index) {
    case 1:
      on = onGrid(nx, ny, guides.lx, guides.ly, kThirdLow, kThirdHigh);
      return on ? GuideColour::White : GuideColour::None;
    case 2:
      on = onGrid(nx, ny, guides.lx, guides.ly, kPhiLow, kPhiHigh);
      break;
    case 3:
      on = (ax < guides.lineWidth && ay < guides.arm) || (ay < guides.lineWidth && ax < guides.arm);
      break;
    case 4: {
      const float rising = guides.slope * px;
      on = std::fabs(py - rising) < guides.diagonalHalf ||
           std::fabs(py - (guides.winH - rising)) < guides.diagonalHalf;
      break;
    }
    case 5:
      on = std::fabs(ax - guides.safeHalf) < guides.safeHalfWidth;
      break;
    case 6:
      // Title safe wins where the outlines meet.
      if (onOutline(nx, ny, guides.lx, guides.ly, kTitleMargin)) return GuideColour::Amber;
      return onOutline(nx, ny, guides.lx, guides.ly, kActionMargin) ? GuideColour::White : GuideColour::None;
    default:
      return GuideColour::None;
  }
  return on ? GuideColour::Amber : GuideColour::None;
}

}  // namespace Tessaro::Bars
