// The two overlays drawn into the scope colour: the histogram display of mode 5 and the
// scale bar of modes 0 and 1. Both are colour fields, grid lines and ticks only (no text).
// Each pixel function is called only for pixels inside its overlay's area.
#pragma once

#include <cstdint>
#include <vector>

#include "scope_geometry.h"
#include "scope_histogram.h"
#include "scope_pixel.h"
#include "scope_signal_zones.h"
#include "scope_zones.h"

namespace Tessaro::Scope {

// What one column of the histogram box shows, the same on every row: computed once a frame.
struct HistogramColumn {
  bool frame = false;     // one of the two frame columns on either side
  bool grid = false;      // near a quarter grid line of the luma the column shows
  float bar = 0.0f;       // the height of the column's bar, a fraction of the box height
  Rgb tone{};             // the bar's colour
  bool highLamp = false;  // under the lit clipped-highlight lamp
  bool lowLamp = false;   // under the lit crushed-shadow lamp
};

// What one row of the box shares.
struct HistogramRow {
  bool frame = false;   // one of the two frame rows at the top and the bottom
  float height = 0.0f;  // 1 at the top row, 0 at the bottom
  bool lamps = false;   // a row the lamps cover
};

// The same columns, a table per field, for the loops that paint eight columns at a time.
// The flags are masks: -1 where set, else 0.
struct HistogramColumnTables {
  std::vector<int> frame;
  std::vector<int> grid;
  std::vector<int> highLamp;
  std::vector<int> lowLamp;
  std::vector<float> bar;
  std::vector<float> toneR;
  std::vector<float> toneG;
  std::vector<float> toneB;
};

// What the histogram display reads, fixed for the frame.
struct HistogramDisplay {
  HistogramBox box;
  LumaHistogram histogram;  // mode 5 only, else all zero
  float highClip;
  float lowClip;
  std::vector<HistogramColumn> columns;  // one per box column; mode 5 only
  HistogramColumnTables columnTables;    // the columns as tables; mode 5 only
};

// The columns of a display whose box, histogram and clips are set.
std::vector<HistogramColumn> histogramColumns(const HistogramDisplay& display);
HistogramColumnTables histogramColumnTables(const std::vector<HistogramColumn>& columns);

// Row dy of the box, 0 <= dy < box.height.
HistogramRow histogramRow(const HistogramBox& box, int dy);

namespace HistogramColours {
inline constexpr Rgb kBoxFrame{0.22f, 0.90f, 0.78f};
inline constexpr Rgb kGridLine{0.10f, 0.11f, 0.13f};
inline constexpr Rgb kHighLamp{1.0f, 0.16f, 0.18f};
inline constexpr Rgb kLowLamp{0.18f, 0.56f, 1.0f};
inline constexpr float kCapDepth = 0.04f;  // the bright cap, as a fraction of the box height
// The bars' tones by the luma they stand for: clipped, crushed, the skin band, the rest.
inline constexpr Rgb kBarClipped{0.98f, 0.20f, 0.22f};
inline constexpr Rgb kBarCrushed{0.24f, 0.52f, 0.98f};
inline constexpr Rgb kBarSkin{0.96f, 0.74f, 0.42f};
inline constexpr Rgb kBarMid{0.26f, 0.90f, 0.78f};
inline constexpr float kBarReach = 0.84f;    // a full-scale bin fills 84 % of the box height
inline constexpr float kLampShare = 0.005f;  // lamps light above half a percent of samples
}  // namespace HistogramColours

// The scope colour of a box pixel over the source colour (r, g, b): frame, darkened picture
// with quarter grid lines, the bar of the column's luma with its bright cap, and the two clip
// lamps. Always inlined: the AVX2 mode loops call it for the box's last columns, and a copy
// of it left out of line there could be linked in place of the baseline's.
[[gnu::always_inline]] inline Rgb histogramPixel(const HistogramColumn& column, const HistogramRow& row,
                                                 float r, float g, float b) {
  namespace C = HistogramColours;
  if (column.frame || row.frame) return C::kBoxFrame;
  Rgb background{0.16f * r + 0.03f, 0.16f * g + 0.035f, 0.16f * b + 0.045f};
  if (column.grid) {
    background = {background.r + C::kGridLine.r, background.g + C::kGridLine.g,
                  background.b + C::kGridLine.b};
  }
  Rgb colour = background;
  if (row.height <= column.bar) {
    const float weight = column.bar - row.height < C::kCapDepth ? 1.0f : 0.72f;
    colour = {weight * column.tone.r + 0.25f * background.r, weight * column.tone.g + 0.25f * background.g,
              weight * column.tone.b + 0.25f * background.b};
  }
  if (row.lamps) {
    if (column.highLamp) colour = C::kHighLamp;
    if (column.lowLamp) colour = C::kLowLamp;
  }
  return colour;
}

// What the scale bar is a legend of: the false colour or the stop zones of the code values 0
// to 1, at the picture's thresholds and input signal (modes 0 and 1), or the signal stops
// from -6.5 to +6.5 (mode 6).
enum class ScaleLegend { FalseColor, StopZones, SignalStops };

inline ScaleLegend scaleLegendOf(int mode) {
  return mode == 1 ? ScaleLegend::StopZones
                   : (mode == 6 ? ScaleLegend::SignalStops : ScaleLegend::FalseColor);
}

// What the scale bar reads, fixed for the frame.
struct ScaleBar {
  ScaleBarGeometry geometry;
  int width;  // of the image
  ScaleLegend legend;
  FalseColorBands falseColor;
  SignalZones signal;
};

// The signal-stops legend spans 13 stops, -6.5 to +6.5, left to right; its marks are as wide
// as the ticks of the IRE scale (0.3 % of the bar).
inline constexpr float kSignalStopsLow = -6.5f;
inline constexpr float kSignalStopsSpan = 13.0f;
inline constexpr float kStopTickHalfWidth = 0.003f * kSignalStopsSpan;

// Whether display row `row` crosses the bar or its frame, and the columns [first, last) it
// covers there, clipped to the image.
struct ColumnSpan {
  int first;
  int last;
};
bool scaleBarOnRow(const ScaleBar& bar, int row);
ColumnSpan scaleBarColumns(const ScaleBar& bar);

// What one column of the bar's area shows, the same on every row of a kind: computed once
// a frame, so that no row computes a pixel of the bar.
struct ScaleBarColumn {
  bool inner = false;     // one of the inner bar's columns; the others are frame
  bool tick = false;      // under a tick at a tenth of full scale, or at a whole stop
  bool fullTick = false;  // under the tick at middle grey, which runs the bar's full height
  bool footMark = false;  // under the mark of HDR reference white, on the bar's bottom rows
  std::uint8_t band = 0;  // the legend's zone of the value the column stands for
};

// The column x of the bar's area, and the columns [first, last) of scaleBarColumns(bar).
ScaleBarColumn scaleBarColumn(const ScaleBar& bar, int x);
std::vector<ScaleBarColumn> scaleBarColumnTable(const ScaleBar& bar);

// The rows of the area: the frame, the top four rows of the inner bar (where the ticks
// are), its bottom four rows (where the reference white mark is), and the rest of it.
enum class ScaleBarRow { Frame, Ticks, Plain, Foot };
ScaleBarRow scaleBarRow(const ScaleBar& bar, int row);

// The legend's zone colours.
inline const Rgb* scaleBarZones(const ScaleBar& bar) {
  switch (bar.legend) {
    case ScaleLegend::StopZones:
      return kStopColors;
    case ScaleLegend::SignalStops:
      return bar.signal.signalStopPalette;
    case ScaleLegend::FalseColor:
      break;
  }
  return kFalseColors;
}

namespace ScaleBarColours {
inline constexpr Rgb kFrame{0.06f, 0.07f, 0.09f};
inline constexpr Rgb kTick{0.05f, 0.05f, 0.06f};
}  // namespace ScaleBarColours

// The colour of a bar pixel: the dark frame, the ticks on the top four rows (at every tenth
// of full scale, or at every stop), the middle-grey tick over the full height, the reference
// white mark on the bottom four rows, else the zone colour of the value the column stands for.
inline Rgb scaleBarPixel(const ScaleBarColumn& column, ScaleBarRow row, const Rgb* zones) {
  if (row == ScaleBarRow::Frame || !column.inner) return ScaleBarColours::kFrame;
  if (row == ScaleBarRow::Ticks && column.tick) return ScaleBarColours::kTick;
  if (column.fullTick || (row == ScaleBarRow::Foot && column.footMark)) return ScaleBarColours::kTick;
  return zones[column.band];
}

// The same at column x, display row `row`, inside the area above.
Rgb scaleBarPixel(const ScaleBar& bar, int x, int row);

}  // namespace Tessaro::Scope
