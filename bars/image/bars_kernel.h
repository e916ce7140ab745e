// BarsKernel: the per-frame constants of the bars' image function and its row functions.
// Built once per frame, then only read by the rows, which may run on several threads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bars_fast_row.h"
#include "bars_float4.h"
#include "bars_geometry.h"
#include "bars_guides.h"
#include "bars_params.h"
#include "bars_reframe.h"
#include "float_image.h"

namespace Tessaro::Bars {

struct BarsKernel {
  // The constants of a `width` x `height` frame (width > 0).
  BarsKernel(int width, int height, const BarsParams& params);

  // Row y into `out` (width RGBA floats) through `fastRow` (bars_fast_rows.h); the source
  // rows come from rows.row(k). Gives the same bits as plainRow. Rows is a const
  // FloatImage, or the render's SourceRows (source_rows.h), which keeps the two rows a
  // reframed row reads; the row's own source row is read only when not reframing.
  template <typename Rows>
  void row(Rows& rows, int y, float* out) const;
  // Row y with the full pixel formula at every column: the reference the fast row is
  // proved against.
  void plainRow(const FloatImage& source, int y, float* out) const;

  FrameGeometry geometry;
  GuideFrame guides;
  std::vector<ColumnRun> columnRuns;  // the columns' taps, filled only when reframing
  // When a guide other than the diagonals is on: the guide colour at every column for each
  // of the 16 possible row bits, row bits major (see guideRowBits).
  std::vector<GuideColour> guideColours;
  // The same table as runs of columns on a line: those of row bits b are
  // guideLines[guideLineStart[b]] to guideLines[guideLineStart[b + 1] - 1], in order.
  struct ColumnSpan {
    int begin;
    int end;
  };
  std::vector<ColumnSpan> guideLines;
  std::array<std::size_t, kGuideRowBitValues + 1> guideLineStart{};
  // The matte blend where the matte amount is exactly the opacity: c * (1 - opacity) +
  // opacity * matte, with both factors per frame (the alpha lane is replaced afterwards).
  Float4 barKeep = splat(1.0f);
  Float4 barTint = splat(0.0f);
  // The guide blend: alpha * line + (1 - alpha) * c.
  Float4 guideAlpha = splat(0.0f);
  Float4 guideKeep = splat(1.0f);
  // The build of the fast row this processor runs.
  FastRow fastRow = bestFastRow();
};

}  // namespace Tessaro::Bars
