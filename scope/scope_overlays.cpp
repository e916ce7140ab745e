// The histogram display and the scale bar.
#include "scope_overlays.h"

#include <cmath>

namespace Tessaro::Scope {

namespace {

constexpr Rgb kBarClipped{0.98f, 0.20f, 0.22f};
constexpr Rgb kBarCrushed{0.24f, 0.52f, 0.98f};
constexpr Rgb kBarSkin{0.96f, 0.74f, 0.42f};
constexpr Rgb kBarMid{0.26f, 0.90f, 0.78f};
constexpr float kBarReach = 0.84f;    // a full-scale bin fills 84 % of the box height
constexpr float kLampShare = 0.005f;  // lamps light above half a percent of samples

constexpr Rgb kBarFrame{0.06f, 0.07f, 0.09f};
constexpr Rgb kTick{0.05f, 0.05f, 0.06f};

// Each line is a band reaching 0.004 to either side of its quarter, so it thickens with the box:
// where columns are 1/400 apart it covers three.
bool nearGridLine(float y) {
  return std::fabs(y - 0.25f) < 0.004f || std::fabs(y - 0.5f) < 0.004f || std::fabs(y - 0.75f) < 0.004f;
}

// The first match wins, so a clip threshold that reaches into the skin range replaces the skin
// tone there. Both clip tests include the threshold itself, as the counts in LumaSampler do.
Rgb barColour(float y, float highClip, float lowClip) {
  if (y >= highClip) return kBarClipped;
  if (y <= lowClip) return kBarCrushed;
  if (y >= 0.54f && y <= 0.68f) return kBarSkin;
  return kBarMid;
}

// Truncates: y = 0.5 gives 63.5 and reads bin 63, while y = 1 reads bin 127.
int columnBin(float y) {
  const int bin = static_cast<int>(y * 127.0f);
  return bin < 0 ? 0 : (bin > kHistogramBins - 1 ? kHistogramBins - 1 : bin);
}

}  // namespace

// Works out what depends on the column alone; histogramRow gives the part that depends on the row.
std::vector<HistogramColumn> histogramColumns(const HistogramDisplay& display) {
  const HistogramBox& box = display.box;
  // A negative width has to become 0 before the cast, which would turn it into a huge size.
  std::vector<HistogramColumn> columns(static_cast<std::size_t>(box.width > 0 ? box.width : 0));
  for (int dx = 0; dx < box.width; ++dx) {
    HistogramColumn& column = columns[static_cast<std::size_t>(dx)];
    column.frame = dx < 2 || dx >= box.width - 2;
    // y is the luma this column shows, 0 at the left edge and 1 at the right.
    const float y = static_cast<float>(dx) / static_cast<float>(box.width - 1);
    column.grid = nearGridLine(y);
    // The levels are already clamped to 0..1, so a bar stays at or below 0.84.
    column.bar = display.histogram.levels[columnBin(y)] * kBarReach;
    column.tone = barColour(y, display.highClip, display.lowClip);
    column.highLamp =
        display.histogram.highFraction > kLampShare && dx >= box.width - 16 && dx <= box.width - 8;
    column.lowLamp = display.histogram.lowFraction > kLampShare && dx >= 8 && dx <= 16;
  }
  return columns;
}

// The height falls from 1 on row 0 to 0 on the last row, the same upward scale as a column's bar.
HistogramRow histogramRow(const HistogramBox& box, int dy) {
  HistogramRow row;
  row.frame = dy < 2 || dy >= box.height - 2;
  row.height = 1.0f - static_cast<float>(dy) / static_cast<float>(box.height - 1);
  row.lamps = dy >= 6 && dy <= 13;
  return row;
}

// The bottom is exclusive: with top 10 and bottom 20 the inner bar has rows 10 to 19, and two
// frame rows on each side widen the test to 8 to 21.
bool scaleBarOnRow(const ScaleBar& bar, int row) {
  return row >= bar.geometry.top - 2 && row <= bar.geometry.bottom + 1;
}

// With width 100 and side 10 the inner bar has columns 10 to 89, and the frame widens that to [8,
// 92).
ColumnSpan scaleBarColumns(const ScaleBar& bar) {
  const int first = bar.geometry.side - 2;
  const int last = bar.width - bar.geometry.side + 2;
  return {first > 0 ? first : 0, last < bar.width ? last : bar.width};
}

// Any row outside the inner bar counts as frame, however far away, so scaleBarOnRow has to accept
// the row first.
ScaleBarRowKind scaleBarRowKind(const ScaleBar& bar, int row) {
  const ScaleBarGeometry& g = bar.geometry;
  if (row < g.top || row > g.bottom - 1) return kScaleBarFrameRow;
  return row < g.top + 4 ? kScaleBarTickRow : kScaleBarPlainRow;
}

std::uint8_t scaleBarIndex(const ScaleBar& bar, int x, int row) {
  const ScaleBarGeometry& g = bar.geometry;
  const int innerLast = bar.width - g.side - 1;
  const ScaleBarRowKind kind = scaleBarRowKind(bar, row);
  if (kind == kScaleBarFrameRow || x < g.side || x > innerLast) return kScaleBarFrame;

  // One less than the inner column count, so the last inner column lands on exactly 1; the floor
  // of 1 below avoids dividing by zero.
  const int span = bar.width - 2 * g.side - 1;
  const float pos = static_cast<float>(x - g.side) / static_cast<float>(span > 1 ? span : 1);
  if (kind == kScaleBarTickRow) {
    const float tenth = std::fmod(pos * 10.0f, 1.0f);
    // Tests both sides of a tenth: 0.298 gives 0.98 and 0.302 gives 0.02, and both are ticks.
    if (tenth < 0.03f || tenth > 0.97f) return kScaleBarTick;
  }
  const int band = bar.stops ? stopBand(pos) : falseColorBand(pos, bar.falseColor);
  return static_cast<std::uint8_t>(kScaleBarZones + band);
}

// Band colours start at kScaleBarZones, the same offset scaleBarIndex adds; the two must change
// together.
ScaleBarPalette scaleBarPalette(const ScaleBar& bar) {
  ScaleBarPalette palette{};
  palette.colours[kScaleBarFrame] = kBarFrame;
  palette.colours[kScaleBarTick] = kTick;
  for (int band = 0; band < (bar.stops ? kStopBands : kFalseColorBands); ++band)
    palette.colours[kScaleBarZones + band] = bar.stops ? kStopColors[band] : kFalseColors[band];
  return palette;
}

Rgb scaleBarPixel(const ScaleBar& bar, int x, int row) {
  return scaleBarPalette(bar).colours[scaleBarIndex(bar, x, row)];
}

// The row affects an index only through its kind, so one sample row per kind is enough. The
// indices lie kind after kind, table.columns entries each.
ScaleBarColours scaleBarColours(const ScaleBar& bar) {
  // One row of each kind: the row above the inner bar, its first row and its fifth. A kind
  // whose row is not of that kind has no rows at all (the inner bar is too short), so its
  // entries are never read.
  const int top = bar.geometry.top;
  const int kindRows[kScaleBarRowKinds] = {top - 1, top, top + 4};
  const ColumnSpan span = scaleBarColumns(bar);
  ScaleBarColours table;
  table.palette = scaleBarPalette(bar);
  table.columns = span.last > span.first ? span.last - span.first : 0;
  table.indices.reserve(static_cast<std::size_t>(kScaleBarRowKinds) *
                        static_cast<std::size_t>(table.columns));
  for (int kind = 0; kind < kScaleBarRowKinds; ++kind) {
    for (int x = span.first; x < span.last; ++x)
      table.indices.push_back(scaleBarIndex(bar, x, kindRows[kind]));
  }
  return table;
}

}  // namespace Tessaro::Scope
