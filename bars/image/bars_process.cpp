// The bars' image function: per-frame values once, then every row on the host's threads.
#include "bars_process.h"

#include <algorithm>

#include "bars_kernel.h"
#include "parallel_rows.h"

namespace Tessaro::Bars {

void processVeyraBars(const FloatImage& source, FloatImage& processed, const BarsParams& params) {
  processVeyraBarsWith(source, processed, params, RowPath::Fast);
}

void processVeyraBarsWith(const FloatImage& source, FloatImage& processed, const BarsParams& params,
                          RowPath path) {
  processed.allocate(source.width, source.height);
  if (!params.active) {
    // The back-transfer shows the source anyway; the copy keeps the processed image honest.
    const int rowValues = source.width * 4;
    parallelForRows(source.height, [&](int y) { std::copy_n(source.row(y), rowValues, processed.row(y)); });
    return;
  }
  if (source.width == 0) return;
  BarsKernel kernel(source.width, source.height, params);
  if (path == RowPath::FastBaseline) kernel.fastRow = fastRowBaseline;
  if (path != RowPath::Plain) {
    parallelForRows(source.height, [&](int y) { kernel.row(source, y, processed.row(y)); });
  } else {
    parallelForRows(source.height, [&](int y) { kernel.plainRow(source, y, processed.row(y)); });
  }
}

}  // namespace Tessaro::Bars
