// The scope's per-frame geometry and counters: where the scale bar and the histogram box
// sit, the zebra phase, the mode clamp and the display row. Lengths are pixels of the
// rendered image; a product such as W x 0.28 is formed in float and truncated toward zero.
#pragma once

namespace Tessaro::Scope {

constexpr int kModeCount = 7;

// The bar and its 2-pixel frame, in display rows counted from the top of the picture.
struct ScaleBarGeometry {
  int thickness;  // t: rows of the inner bar
  int margin;     // m: rows between the bar's bottom edge and the picture's bottom
  int side;       // S: columns left and right of the inner bar
  int top;        // first display row of the inner bar
  int bottom;     // one past the inner bar's last display row
};

// The histogram box in the bottom-right corner; its left edge may lie left of column 0.
struct HistogramBox {
  int width;   // hw
  int height;  // hh
  int left;    // hx, column of the left edge
  int top;     // hy, display row of the top edge
};

ScaleBarGeometry scaleBarGeometry(int width, int height);
HistogramBox histogramBox(int width, int height);

// floor(time x 1.5) modulo 32, in 0..31, for any time (not a number or infinite gives 0).
int zebraPhase(double time);

// The monitoring mode clamped into 0..6.
inline int clampMode(int mode) { return mode < 0 ? 0 : (mode >= kModeCount ? kModeCount - 1 : mode); }

// The display row (from the top) of working-image row y of an image `height` rows high.
inline int displayRow(int y, int height, bool rowsBottomUp) { return rowsBottomUp ? height - 1 - y : y; }

}  // namespace Tessaro::Scope
