// Legend rows from the scope's band tables: the false-colour classifier's per-frame edges
// and the stop edges with the first luma value that reaches each of them.
#include "legend.h"

#include <cstdio>
#include <limits>

#include "scope_zones.h"

namespace Tessaro::Manual {

namespace {

// Turns the scope's colour and edge tables into legend rows, each with a name, a colour, numeric
// bounds and a printable range, in the tables' band order. The two luma legends carry each band's
// upper edge over as the next one's lower edge, while the signal legend works in stops and asks
// for both edges of a band. Range texts go through two formatters: this one scales a luma fraction
// by 100 and keeps three significant digits, so 0.18 gives "18" and 0.4567 gives "45.7".
std::string ire(float fraction) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", fraction * 100.0f);
  return text;
}

// The sign is always printed, so 1.8 passes through "+1.80" to "+1.8" and zero reads "+0.0". At
// most one trailing zero goes, which leaves a whole stop with one decimal: 2 becomes "+2.0".
std::string stops(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.2f", value);
  std::string out = text;
  // Two decimals where the edge has them (0.35, 2.25), one otherwise (-4.5, 1.8).
  if (out.back() == '0') out.pop_back();
  // The replacement is the three UTF-8 bytes of U+2212, so the text must be written out as UTF-8.
  if (out[0] == '-') out.replace(0, 1, "\xe2\x88\x92");  // minus sign
  return out;
}

}  // namespace

std::vector<LegendRow> falseColourLegend(float highClip, float lowClip) {
  // Names are matched to bands by position alone. If the band count grows, add a name as well: an
  // unfilled element would be a null pointer, which std::string cannot be assigned from.
  static const char* const kNames[Scope::kFalseColorBands] = {
      "Crushed black: at or below the shadow crush threshold",
      "Deep shadow",
      "Shadow",
      "Lower mid-tones",
      "Middle grey: the key exposure",
      "Upper mid-tones",
      "Skin tones (typical for lit faces)",
      "Bright tones",
      "Highlights",
      "Near clipping: the last band below the clip threshold",
      "Clipped: at or above the highlight clip threshold",
  };
  const Scope::FalseColorBands bands = Scope::makeFalseColorBands(highClip, lowClip);
  std::vector<LegendRow> rows;
  // Lower edge of the current band, carried from row to row so that the bands join without gap or
  // overlap.
  float from = 0.0f;
  for (int band = 0; band < Scope::kFalseColorBands; ++band) {
    LegendRow row;
    row.name = kNames[band];
    row.colour = Scope::kFalseColors[band];
    row.from = from;
    if (band == 0) {
      row.to = bands.low;
      row.range = "0 to " + ire(bands.low) + " IRE";
    } else if (band < Scope::kFalseColorBands - 1) {
      // Band 0 ends at `low`, so `upper` lags by one: band 1 ends at upper[0], band 2 at upper[1].
      row.to = bands.upper[band - 1];
      row.range = ire(from) + " to " + ire(row.to) + " IRE";
    } else {
      // The numeric bound stops at full scale, while the text leaves the band open upwards.
      row.to = 1.0f;
      row.range = ire(from) + " IRE and above";
    }
    rows.push_back(row);
    from = row.to;
  }
  return rows;
}

// Reads two parallel tables with one index: kStopEdges gives the edges in stops, kStopThresholds
// the same edges as luma fractions. Edge i closes band i and opens band i + 1, so band 4 runs from
// edge 3 to edge 4 in both units.
std::vector<LegendRow> stopZoneLegend() {
  static const char* const kNames[Scope::kStopBands] = {
      "Black: no usable detail",
      "Deep shadow",
      "Shadow",
      "Dark: about one to two stops under",
      "Middle grey: correctly exposed key",
      "Bright: up to about one stop over",
      "Highlight",
      "Near clipping",
      "Clipped",
  };
  std::vector<LegendRow> rows;
  float from = 0.0f;
  for (int band = 0; band < Scope::kStopBands; ++band) {
    LegendRow row;
    row.name = kNames[band];
    row.colour = Scope::kStopColors[band];
    row.from = from;
    if (band == 0) {
      row.to = Scope::kStopThresholds[0];
      row.range = "below " + stops(Scope::kStopEdges[0]) + " stops (0 to " + ire(row.to) + " IRE)";
    } else if (band < Scope::kStopBands - 1) {
      row.to = Scope::kStopThresholds[band];
      row.range = stops(Scope::kStopEdges[band - 1]) + " to " + stops(Scope::kStopEdges[band]) + " stops (" +
                  ire(from) + " to " + ire(row.to) + " IRE)";
    } else {
      row.to = 1.0f;
      row.range = stops(Scope::kStopEdges[band - 1]) + " stops and above (" + ire(from) + " IRE and above)";
    }
    rows.push_back(row);
    from = row.to;
  }
  return rows;
}

std::vector<LegendRow> signalStopLegend() {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  std::vector<LegendRow> rows;
  for (int band = 0; band < Scope::kSignalStopBands; ++band) {
    LegendRow row;
    row.colour = Scope::kSignalStopColors[band];
    // Neighbouring rows get their common edge from the same call, signalStopEdge(i) for bands i
    // and i + 1, so their bounds agree exactly.
    row.from = band == 0 ? -kInfinity : static_cast<float>(Scope::signalStopEdge(band - 1));
    row.to =
        band == Scope::kSignalStopBands - 1 ? kInfinity : static_cast<float>(Scope::signalStopEdge(band));
    // The offset puts stop 0 at band 7, the middle of fifteen bands; it must move if the band
    // count changes. Band 4 gives -3, named "3 stops under", and band 8 gives 1, named "1 stop
    // over".
    const int stop = band - 7;  // the whole stop in the middle of the band
    // The two end bands print only their finite edge, so the infinities never reach the formatter.
    if (band == 0) {
      row.name = "Under: no usable detail";
      row.range = "below " + stops(row.to) + " stops";
    } else if (band == Scope::kSignalStopBands - 1) {
      row.name = "Over: beyond what most cameras hold above grey";
      row.range = stops(row.from) + " stops and above";
    } else {
      row.name = stop == 0 ? "Middle grey: an 18 % grey card"
                           : (stop < 0 ? std::to_string(-stop) + (stop == -1 ? " stop" : " stops") + " under"
                                       : std::to_string(stop) + (stop == 1 ? " stop" : " stops") + " over");
      row.range = stops(row.from) + " to " + stops(row.to) + " stops";
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace Tessaro::Manual
