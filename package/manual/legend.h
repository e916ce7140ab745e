// The colour legends of the two zone views, built from the scope's own colour and edge
// constants, so the manual shows exactly what the plug-in paints.
#pragma once

#include <string>
#include <vector>

#include "scope_pixel.h"

namespace Tessaro::Manual {

struct LegendRow {
  std::string name;   // what the band means to a colourist
  std::string range;  // where the band lies, in IRE or in stops
  float from = 0.0f;  // lower edge of the band as a luma fraction (0 for the first), or in stops
  float to = 1.0f;    // upper edge as a luma fraction (1 for the last), or in stops
  Scope::Rgb colour{};
};

// The eleven false-colour bands at the given thresholds (luma fractions), darkest first.
std::vector<LegendRow> falseColourLegend(float highClip, float lowClip);

// The nine stop zones, darkest first; `range` gives the stops and the IRE where each starts.
std::vector<LegendRow> stopZoneLegend();

// The fifteen signal stops, darkest first; `from` and `to` are in stops from middle grey
// (minus and plus infinity at the two ends).
std::vector<LegendRow> signalStopLegend();

}  // namespace Tessaro::Manual
