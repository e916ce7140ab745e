// The composition guides inside the bars' window: per-frame guide values and the test of
// whether a pixel centre lies on the chosen guide. Lines have hard edges: a pixel is on a
// line when its centre is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bars_geometry.h"
#include "bars_params.h"

namespace Tessaro::Bars {

enum class GuideColour : std::uint8_t { None, White, Amber };

constexpr float kGuideWhite[3] = {0.96f, 0.96f, 0.96f};
constexpr float kGuideAmber[3] = {0.95f, 0.78f, 0.42f};
constexpr float kMinGuideAlpha = 0.001f;  // at or below this no guide is drawn

// Line positions as fractions of the window: five-decimal constants, not 1/3 or the exact
// golden section.
constexpr float kThirdLow = 0.33333f;
constexpr float kThirdHigh = 0.66667f;
constexpr float kPhiLow = 0.38197f;
constexpr float kPhiHigh = 0.61803f;
constexpr float kArmPerSide = 0.045f;        // crosshair arm per shorter window side
constexpr float kDiagonalHalfWidth = 1.15f;  // per lineWidth
constexpr float kSafeHalfPerRow = 0.28125f;  // 9/32: half width of a full-height 9:16 area
constexpr float kSafeHalfWidth = 1.25f;      // per lineWidth
constexpr float kActionMargin = 0.05f;       // 90 % action safe
constexpr float kTitleMargin = 0.1f;         // 80 % title safe

// Positions along the window (left, bottom, the divisors, slope, winH) are in pixels; line
// widths, the arm and the 9:16 distance are in the geometry's display units, against
// pixel distances scaled by unitsPerColumn and unitsPerRow, so that on non-square pixels
// the crosshair's arms are equal and the 9:16 zone is 9:16 as displayed.
struct GuideFrame {
  int index = 0;             // guideOverlay clamped to [0, 6]
  float alpha = 0.0f;        // guideOpacity clamped to [0, 1]
  bool enabled = false;      // a guide is chosen and visible at all
  float left = 0.0f;         // window's left edge, cx - hw
  float bottom = 0.0f;       // window's first-row edge, cy - hh
  float winWDivisor = 1.0f;  // max(winW, 1)
  float winHDivisor = 1.0f;  // max(winH, 1)
  float lx = 0.0f;           // line half width as a fraction of the window width
  float ly = 0.0f;           // ... and of its height
  float lineWidth = 0.0f;
  float arm = 0.0f;    // crosshair arm length
  float slope = 0.0f;  // winH / winW, for the diagonals
  float winH = 0.0f;
  float diagonalHalf = 0.0f;   // 1.15 * lineWidth
  float safeHalf = 0.0f;       // 9:16 line distance from the centre
  float safeHalfWidth = 0.0f;  // 1.25 * lineWidth
  float unitsPerColumn = 1.0f;
  float unitsPerRow = 1.0f;
};

GuideFrame guideFrame(const FrameGeometry& g, const BarsParams& params);

// The chosen guide's colour at pixel (x, y), whose centre lies ax and ay from the frame
// centre; None off the guide. The caller first checks `enabled` and that the pixel lies
// inside the window (d < 0).
GuideColour guideColourAt(const GuideFrame& guides, int x, int y, float ax, float ay);

// The same tests split by axis, for the fast rows: apart from the diagonals every guide
// combines a test of the column alone with a test of the row alone, each computed with the
// arithmetic of guideColourAt. Bits of one axis:
constexpr std::uint8_t kGuideOnLine = 1;        // on a line across this axis (crosshair: within lineWidth)
constexpr std::uint8_t kGuideInReach = 2;       // within the other lines' extent (crosshair: within arm)
constexpr std::uint8_t kGuideOnActionLine = 4;  // the action-safe outline's line and extent
constexpr std::uint8_t kGuideInActionReach = 8;
constexpr std::size_t kGuideRowBitValues = 16;  // every combination of the four bits

// Bits of column x (whose centre lies ax from the centre) and of row y.
std::uint8_t guideColumnBits(const GuideFrame& guides, int x, float ax);
std::uint8_t guideRowBits(const GuideFrame& guides, int y, float ay);
// The colour where a column and a row with these bits cross; not for the diagonals (index 4).
GuideColour guideColourOfBits(int index, std::uint8_t column, std::uint8_t row);

inline void blendGuide(const GuideFrame& guides, GuideColour colour, float* rgb) {
  const float* line = colour == GuideColour::Amber ? kGuideAmber : kGuideWhite;
  for (int c = 0; c < 3; ++c) rgb[c] = guides.alpha * line[c] + (1.0f - guides.alpha) * rgb[c];
}

}  // namespace Tessaro::Bars
