// The two overlays drawn into the scope colour: the histogram display of mode 5 and the
// scale bar of modes 0 and 1. Both are colour fields, grid lines and ticks only (no text).
// Each pixel function is called only for pixels inside its overlay's area.
#pragma once

#include "scope_geometry.h"
#include "scope_histogram.h"
#include "scope_pixel.h"
#include "scope_zones.h"

namespace Tessaro::Scope {

// What the histogram display reads, fixed for the frame.
struct HistogramDisplay {
  HistogramBox box;
  LumaHistogram histogram;  // mode 5 only, else all zero
  float highClip;
  float lowClip;
};

// The scope colour of the box pixel (dx, dy), 0 <= dx < box.width and 0 <= dy < box.height,
// over the source colour (r, g, b): frame, darkened picture with quarter grid lines, the
// bar of the column's luma with its bright cap, and the two clip lamps.
Rgb histogramPixel(const HistogramDisplay& display, int dx, int dy, float r, float g, float b);

// What the scale bar reads, fixed for the frame.
struct ScaleBar {
  ScaleBarGeometry geometry;
  int width;   // of the image
  bool stops;  // stop-zone legend (mode 1), else false colour (mode 0)
  FalseColorBands falseColor;
};

// Whether display row `row` crosses the bar or its frame, and the columns [first, last) it
// covers there, clipped to the image.
struct ColumnSpan {
  int first;
  int last;
};
bool scaleBarOnRow(const ScaleBar& bar, int row);
ColumnSpan scaleBarColumns(const ScaleBar& bar);

// The colour of the bar pixel at column x, display row `row`, inside the area above: the
// dark frame, the ticks at every tenth of full scale on the top four rows, else the
// current mode's zone colour of the luma the column stands for.
Rgb scaleBarPixel(const ScaleBar& bar, int x, int row);

}  // namespace Tessaro::Scope
