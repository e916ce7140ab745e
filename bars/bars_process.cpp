// The bars' image function. For now it passes the picture through unchanged, so the
// pipeline around it (transfers, master switch, split wipe) can be exercised end to end.
#include "bars_process.h"

#include <algorithm>

#include "parallel_rows.h"

namespace Tessaro::Bars {

void processVeyraBars(const FloatImage& source, FloatImage& processed, const BarsParams& /*params*/) {
  processed.allocate(source.width, source.height);
  const int rowValues = source.width * 4;
  parallelForRows(source.height, [&](int y) { std::copy_n(source.row(y), rowValues, processed.row(y)); });
}

}  // namespace Tessaro::Bars
