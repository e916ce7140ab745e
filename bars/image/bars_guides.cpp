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

// On one of the two lines across an axis at fractions low and high.
bool onPair(float n, float halfWidth, float low, float high) {
  return nearFraction(n, low, halfWidth) || nearFraction(n, high, halfWidth);
}

// The outline of the rectangle inset by `margin`: on its line across this axis, or within its
// extent along it.
bool onOutlineLine(float n, float halfWidth, float margin) {
  return onPair(n, halfWidth, margin, 1.0f - margin);
}
bool inOutlineReach(float n, float margin) { return margin <= n && n <= 1.0f - margin; }

bool crosses(std::uint8_t column, std::uint8_t row, std::uint8_t line, std::uint8_t reach) {
  return ((column & line) && (row & reach)) || ((row & line) && (column & reach));
}

// Position from the window's left (or first-row) edge, and as a fraction of the window.
float along(int pixel, float edge) { return static_cast<float>(pixel) + 0.5f - edge; }

// The bits of one axis: n the fraction along it, a the distance from the centre in pixels,
// l the line half width as a fraction.
std::uint8_t axisBits(const GuideFrame& guides, float n, float pixels, float l, bool column) {
  const float a = pixels * (column ? guides.unitsPerColumn : guides.unitsPerRow);
  switch (guides.index) {
    case 1:
      return onPair(n, l, kThirdLow, kThirdHigh) ? kGuideOnLine : 0;
    case 2:
      return onPair(n, l, kPhiLow, kPhiHigh) ? kGuideOnLine : 0;
    case 3:
      return static_cast<std::uint8_t>((a < guides.lineWidth ? kGuideOnLine : 0) |
                                       (a < guides.arm ? kGuideInReach : 0));
    case 5:
      return column && std::fabs(a - guides.safeHalf) < guides.safeHalfWidth ? kGuideOnLine : 0;
    case 6:
      return static_cast<std::uint8_t>((onOutlineLine(n, l, kTitleMargin) ? kGuideOnLine : 0) |
                                       (inOutlineReach(n, kTitleMargin) ? kGuideInReach : 0) |
                                       (onOutlineLine(n, l, kActionMargin) ? kGuideOnActionLine : 0) |
                                       (inOutlineReach(n, kActionMargin) ? kGuideInActionReach : 0));
    default:
      return 0;
  }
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
  // The line width is in display units, so its fraction is of the window in display units.
  guides.lx = g.lineWidth / std::max(g.displayWinW, 1.0f);
  guides.ly = g.lineWidth / std::max(g.displayWinH, 1.0f);
  guides.lineWidth = g.lineWidth;
  guides.arm = g.minSide * kArmPerSide;
  // An empty frame has winW 0; no pixel is ever tested then.
  guides.slope = g.winW > 0.0f ? g.winH / g.winW : 0.0f;
  guides.winH = g.winH;
  guides.diagonalHalf = kDiagonalHalfWidth * g.lineWidth;
  guides.safeHalf = static_cast<float>(g.height) * g.unitsPerRow * kSafeHalfPerRow;
  guides.safeHalfWidth = kSafeHalfWidth * g.lineWidth;
  guides.unitsPerColumn = g.unitsPerColumn;
  guides.unitsPerRow = g.unitsPerRow;
  return guides;
}

GuideColour guideColourAt(const GuideFrame& guides, int x, int y, float ax, float ay) {
  const float px = along(x, guides.left);
  const float py = along(y, guides.bottom);
  switch (guides.index) {
    case 1:
    case 2: {
      const float nx = px / guides.winWDivisor;
      const float ny = py / guides.winHDivisor;
      const float low = guides.index == 1 ? kThirdLow : kPhiLow;
      const float high = guides.index == 1 ? kThirdHigh : kPhiHigh;
      if (!(onPair(nx, guides.lx, low, high) || onPair(ny, guides.ly, low, high))) return GuideColour::None;
      return guides.index == 1 ? GuideColour::White : GuideColour::Amber;
    }
    case 3: {
      const float ux = ax * guides.unitsPerColumn;
      const float uy = ay * guides.unitsPerRow;
      const bool on =
          (ux < guides.lineWidth && uy < guides.arm) || (uy < guides.lineWidth && ux < guides.arm);
      return on ? GuideColour::Amber : GuideColour::None;
    }
    case 4: {
      // Vertical distance to each diagonal, in display units.
      const float rising = guides.slope * px;
      const bool on = std::fabs(py - rising) * guides.unitsPerRow < guides.diagonalHalf ||
                      std::fabs(py - (guides.winH - rising)) * guides.unitsPerRow < guides.diagonalHalf;
      return on ? GuideColour::Amber : GuideColour::None;
    }
    case 5:
      return std::fabs(ax * guides.unitsPerColumn - guides.safeHalf) < guides.safeHalfWidth
                 ? GuideColour::Amber
                 : GuideColour::None;
    case 6: {
      const float nx = px / guides.winWDivisor;
      const float ny = py / guides.winHDivisor;
      const auto onOutline = [&](float margin) {
        return (onOutlineLine(nx, guides.lx, margin) && inOutlineReach(ny, margin)) ||
               (onOutlineLine(ny, guides.ly, margin) && inOutlineReach(nx, margin));
      };
      // Title safe wins where the outlines meet.
      if (onOutline(kTitleMargin)) return GuideColour::Amber;
      return onOutline(kActionMargin) ? GuideColour::White : GuideColour::None;
    }
    default:
      return GuideColour::None;
  }
}

std::uint8_t guideColumnBits(const GuideFrame& guides, int x, float ax) {
  return axisBits(guides, along(x, guides.left) / guides.winWDivisor, ax, guides.lx, true);
}

std::uint8_t guideRowBits(const GuideFrame& guides, int y, float ay) {
  return axisBits(guides, along(y, guides.bottom) / guides.winHDivisor, ay, guides.ly, false);
}

GuideColour guideColourOfBits(int index, std::uint8_t column, std::uint8_t row) {
  switch (index) {
    case 1:
      return ((column | row) & kGuideOnLine) ? GuideColour::White : GuideColour::None;
    case 2:
      return ((column | row) & kGuideOnLine) ? GuideColour::Amber : GuideColour::None;
    case 3:
      return crosses(column, row, kGuideOnLine, kGuideInReach) ? GuideColour::Amber : GuideColour::None;
    case 5:
      return (column & kGuideOnLine) ? GuideColour::Amber : GuideColour::None;
    case 6:
      if (crosses(column, row, kGuideOnLine, kGuideInReach)) return GuideColour::Amber;
      return crosses(column, row, kGuideOnActionLine, kGuideInActionReach) ? GuideColour::White
                                                                           : GuideColour::None;
    default:
      return GuideColour::None;
  }
}

}  // namespace Tessaro::Bars
