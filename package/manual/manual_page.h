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

struct ManualInputs {
  std::string scopeDescription;  // the plug-ins' own one-line descriptions
  std::string barsDescription;
  std::string scopeTable;  // parameter tables (HTML)
  std::string barsTable;
  std::vector<LegendRow> falseColour;
  std::vector<LegendRow> stopZones;
  std::vector<View> views;
};

std::string manualPage(const ManualInputs& inputs);

}  // namespace Tessaro::Manual
