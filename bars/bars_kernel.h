// BarsKernel: the per-frame constants of the bars' image function and its row functions.
// Built once per frame, then only read by the rows, which may run on several threads.
#pragma once

#include <vector>

#include "bars_geometry.h"
#include "bars_guides.h"
#include "bars_params.h"
#include "bars_reframe.h"
#include "float_image.h"

namespace Tessaro::Bars {

struct BarsKernel {
  // Sizes come from `source`; `processed` must already have the same size.
  BarsKernel(const FloatImage& source, FloatImage& processed, const BarsParams& params);

  // Row y, with the full formula only across the window edge (see bars_spans.h). Gives the
  // same bits as plainRow.
  void row(int y) const;
  // Row y with the full pixel formula at every column: the reference the fast row is
  // proved against.
  void plainRow(int y) const;

  const FloatImage& source;
  FloatImage& processed;
  FrameGeometry geometry;
  GuideFrame guides;
  std::vector<Tap> columnTaps;  // filled only when reframing
  // The matte blend where the matte amount is exactly the opacity: c * keep + tint.
  float barKeep = 1.0f;
  float barTint[3] = {0.0f, 0.0f, 0.0f};

 private:
  template <bool Reframing>
  void fastRow(int y) const;
  template <bool Reframing>
  void fullRow(int y) const;
};

}  // namespace Tessaro::Bars
