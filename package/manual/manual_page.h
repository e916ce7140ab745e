// The whole manual: one self-contained HTML page with its pictures inside.
#pragma once

#include <string>
#include <vector>

#include "legend.h"

namespace Tessaro::Manual {

// One picture rendered by a plug-in, with the PNG's bytes.
struct View {
  std::string file;    // name of the picture, used as its anchor
  std::string plugin;  // "VeyraScope" or "VeyraBars"
  std::string title;
  std::string caption;
  std::string png;
};

// Where an input signal puts middle grey and how far above it its code value 1.0 reaches.
struct SignalRow {
  std::string option;
  std::string middleGrey;  // code value, in per cent and 10-bit
  std::string top;         // stops above middle grey at code value 1.0
};

struct ManualInputs {
  std::string scopeDescription;  // the plug-ins' own one-line descriptions
  std::string barsDescription;
  std::string scopeTable;  // parameter tables (HTML)
  std::string barsTable;
  std::vector<LegendRow> falseColour;
  std::vector<LegendRow> stopZones;
  std::vector<LegendRow> signalStops;
  Scope::Rgb referenceWhite{};
  std::vector<SignalRow> signals;
  std::vector<View> views;
};

std::string manualPage(const ManualInputs& inputs);

}  // namespace Tessaro::Manual
