// How one row splits into runs of columns that need the same work, so that the full pixel
// formula runs only across the window edge.
//
// Along a row, the window distance d never decreases as a column moves away from the
// centre (every step of its single-precision formula is monotone), so the columns whose
// matte amount is exactly 0 and that miss the border form one run around the centre
// ("inner"), and those whose matte amount is exactly the bar opacity and that miss the
// border form the two runs at the ends ("outer"). Each boundary is found by a binary search
// over the right half with the same predicate the pixel formula implies; the left half
// mirrors it, since a column and its mirror lie exactly the same distance from the centre.
#pragma once

#include "bars_geometry.h"

namespace Tessaro::Bars {

// Columns [0, outerLeft) and [outerRight, width) are outer, [innerLeft, innerRight) inner,
// and [outerLeft, innerLeft) and [innerRight, outerRight) need the full formula.
struct RowSpans {
  int outerLeft = 0;
  int innerLeft = 0;
  int innerRight = 0;
  int outerRight = 0;
};

// The matte ramp before its clamp: t = clamp01(ramp).
inline float matteRamp(const FrameGeometry& g, float d) { return (d + g.halfFeather) / g.featherDivisor; }

// Matte amount exactly 0 (the ramp clamps to +0) and no border.
inline bool isInner(const FrameGeometry& g, float d) {
  return matteRamp(g, d) < 0.0f && (!g.border || d < -g.lineWidth);
}

// Matte amount exactly the opacity (the ramp clamps to 1) and no border.
inline bool isOuter(const FrameGeometry& g, float d) {
  return matteRamp(g, d) >= 1.0f && (!g.border || d > g.lineWidth);
}

// The runs of a row whose pixel centres lie ay from the frame centre vertically.
RowSpans rowSpans(const FrameGeometry& g, float ay);

}  // namespace Tessaro::Bars
