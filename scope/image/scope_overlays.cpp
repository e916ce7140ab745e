// The histogram display and the scale bar.
#include "scope_overlays.h"

#include <cmath>

#include "signals/signal_light.h"

namespace Tessaro::Scope {

namespace {

using namespace HistogramColours;

// Matches a band of 0.004 on either side of each line, so the line's thickness follows the box
// width: with 257 columns y moves by 1/256, about 0.0039 a column, and columns 63, 64 and 65 all
// match 0.25.
bool nearGridLine(float y) {
  return std::fabs(y - 0.25f) < 0.004f || std::fabs(y - 0.5f) < 0.004f || std::fabs(y - 0.75f) < 0.004f;
}

// Here y is the luma along the box's width, so a bar has one colour over its full height. The clip
// limits are tested first and win where they overlap the skin range.
Rgb barColour(float y, float highClip, float lowClip) {
  if (y >= highClip) return kBarClipped;
  if (y <= lowClip) return kBarCrushed;
  if (y >= 0.54f && y <= 0.68f) return kBarSkin;
  return kBarMid;
}

// A column of the signal-stops legend at pos (0 to 1 across the bar): stops from -6.5 to
// +6.5, a tick at every whole stop, the one at middle grey over the full height, and on PQ
// and HLG the reference white mark. Marks are as wide as the ticks of the IRE scale (0.3 %
// of the bar).
ScaleBarColumn signalStopsColumn(const SignalZones& zones, float pos, ScaleBarColumn column) {
  const float stops = pos * kSignalStopsSpan + kSignalStopsLow;
  // The signed distance to the nearest whole stop: 2.9 gives 2.9 - 3 = -0.1.
  const float fromWhole = stops - std::floor(stops + 0.5f);
  column.tick = std::fabs(fromWhole) < kStopTickHalfWidth;
  column.fullTick = std::fabs(stops) < kStopTickHalfWidth;
  column.footMark = zones.referenceWhite && std::fabs(stops - referenceWhiteStops()) < kStopTickHalfWidth;
  // Counts the edges at or below this stop value, so a value exactly on an edge belongs to the
  // upper band and the result stays within 0 to kSignalStopBands - 1.
  int band = 0;
  for (int k = 0; k < kSignalStopBands - 1; ++k)
    band += stops >= static_cast<float>(signalStopEdge(k)) ? 1 : 0;
  column.band = static_cast<std::uint8_t>(band);
  return column;
}

// Truncates rather than rounds: y = 0.5 gives 63, and bin 127 is reached only at y = 1. The clamp
// keeps the index inside the histogram's levels.
int columnBin(float y) {
  const int bin = static_cast<int>(y * 127.0f);
  return bin < 0 ? 0 : (bin > kHistogramBins - 1 ? kHistogramBins - 1 : bin);
}

}  // namespace

// Entries are indexed from the box's left edge, not the picture's. A box of zero or negative width
// gives an empty vector.
std::vector<HistogramColumn> histogramColumns(const HistogramDisplay& display) {
  const HistogramBox& box = display.box;
  std::vector<HistogramColumn> columns(static_cast<std::size_t>(box.width > 0 ? box.width : 0));
  for (int dx = 0; dx < box.width; ++dx) {
    HistogramColumn& column = columns[static_cast<std::size_t>(dx)];
    column.frame = dx < 2 || dx >= box.width - 2;
    // y is the luma this column shows, 0 at the left edge and 1 at the right.
    const float y = static_cast<float>(dx) / static_cast<float>(box.width - 1);
    column.grid = nearGridLine(y);
    // A fraction of the box height, compared later with HistogramRow::height to decide whether a
    // pixel lies in the bar.
    column.bar = display.histogram.levels[columnBin(y)] * kBarReach;
    column.tone = barColour(y, display.highClip, display.lowClip);
    // In a box 200 wide this lamp takes columns 184 to 192. In a narrow box the two lamps can
    // share columns, where the painting lets the low one win.
    column.highLamp =
        display.histogram.highFraction > kLampShare && dx >= box.width - 16 && dx <= box.width - 8;
    column.lowLamp = display.histogram.lowFraction > kLampShare && dx >= 8 && dx <= 16;
  }
  return columns;
}

// The flags are stored as -1 or 0 because the eight-column loop loads them directly as lane masks,
// which need all bits set. The leftover pixels read the columns themselves, so rebuild these
// tables whenever the columns change.
HistogramColumnTables histogramColumnTables(const std::vector<HistogramColumn>& columns) {
  HistogramColumnTables tables;
  for (const HistogramColumn& column : columns) {
    tables.frame.push_back(column.frame ? -1 : 0);
    tables.grid.push_back(column.grid ? -1 : 0);
    tables.highLamp.push_back(column.highLamp ? -1 : 0);
    tables.lowLamp.push_back(column.lowLamp ? -1 : 0);
    tables.bar.push_back(column.bar);
    tables.toneR.push_back(column.tone.r);
    tables.toneG.push_back(column.tone.g);
    tables.toneB.push_back(column.tone.b);
  }
  return tables;
}

// Height runs from 1 on the top row to 0 on the bottom one: in a box 101 rows high, dy = 25 gives
// 0.75.
HistogramRow histogramRow(const HistogramBox& box, int dy) {
  HistogramRow row;
  row.frame = dy < 2 || dy >= box.height - 2;
  row.height = 1.0f - static_cast<float>(dy) / static_cast<float>(box.height - 1);
  row.lamps = dy >= 6 && dy <= 13;
  return row;
}

// The bottom is exclusive and the frame adds two rows on each side: top 10 and bottom 30 cover
// rows 8 to 31.
bool scaleBarOnRow(const ScaleBar& bar, int row) {
  return row >= bar.geometry.top - 2 && row <= bar.geometry.bottom + 1;
}

// A half-open range with two frame columns on each side, cut to the picture: width 1920 and side
// 100 give 98 to 1822, of which 100 to 1819 are inner.
ColumnSpan scaleBarColumns(const ScaleBar& bar) {
  const int first = bar.geometry.side - 2;
  const int last = bar.width - bar.geometry.side + 2;
  return {first > 0 ? first : 0, last < bar.width ? last : bar.width};
}

// With top 10 and bottom 30, ticks take rows 10 to 13 and the foot 26 to 29. Ticks are tested
// first, so they win in a bar too short for both.
ScaleBarRow scaleBarRow(const ScaleBar& bar, int row) {
  const ScaleBarGeometry& g = bar.geometry;
  if (row < g.top || row > g.bottom - 1) return ScaleBarRow::Frame;
  if (row < g.top + 4) return ScaleBarRow::Ticks;
  return row >= g.bottom - 4 ? ScaleBarRow::Foot : ScaleBarRow::Plain;
}

ScaleBarColumn scaleBarColumn(const ScaleBar& bar, int x) {
  const ScaleBarGeometry& g = bar.geometry;
  ScaleBarColumn column;
  column.inner = x >= g.side && x <= bar.width - g.side - 1;
  // Frame columns keep the defaults of their other fields.
  if (!column.inner) return column;
  const int span = bar.width - 2 * g.side - 1;
  const float pos = static_cast<float>(x - g.side) / static_cast<float>(span > 1 ? span : 1);
  if (bar.legend == ScaleLegend::SignalStops) return signalStopsColumn(bar.signal, pos, column);
  // The remainder is near 0 just after a tenth and near 1 just before it, so both ends are tested:
  // pos 0.298 leaves 0.98 and belongs to the tick at 0.3.
  const float tenth = std::fmod(pos * 10.0f, 1.0f);
  column.tick = tenth < 0.03f || tenth > 0.97f;
  // The stop zones of luma pos on video, and of a neutral grey at code value pos in another
  // input signal.
  const Signals::SignalDecoder& decoder = bar.signal.decoder;
  const float measure =
      decoder.kind == Signals::SignalKind::Video ? pos : Signals::signalMeasure(decoder, pos, pos, pos);
  column.band = static_cast<std::uint8_t>(bar.legend == ScaleLegend::StopZones
                                              ? Signals::bandOfMeasure(measure, bar.signal.stopThresholds)
                                              : falseColorBand(pos, bar.falseColor));
  return column;
}

// Entry k describes picture column scaleBarColumns(bar).first + k, so subtract that start before
// indexing by x.
std::vector<ScaleBarColumn> scaleBarColumnTable(const ScaleBar& bar) {
  const ColumnSpan span = scaleBarColumns(bar);
  std::vector<ScaleBarColumn> columns;
  columns.reserve(static_cast<std::size_t>(span.last > span.first ? span.last - span.first : 0));
  for (int x = span.first; x < span.last; ++x) columns.push_back(scaleBarColumn(bar, x));
  return columns;
}

// Works out the column, row and zones anew for each pixel; a loop can reuse them, since the column
// depends only on x and the row kind only on the row.
Rgb scaleBarPixel(const ScaleBar& bar, int x, int row) {
  return scaleBarPixel(scaleBarColumn(bar, x), scaleBarRow(bar, row), scaleBarZones(bar));
}

}  // namespace Tessaro::Scope
