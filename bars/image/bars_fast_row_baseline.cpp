// The fast row for the x86-64 baseline, a pixel to a vector, and the choice between the builds.
#include "bars_fast_row.h"
#include "bars_fast_rows.h"
#include "cpu_features.h"

namespace Tessaro::Bars {

void fastRowBaseline(const BarsKernel& kernel, const float* below, const float* above, int y, float* out) {
  paintFastRow<1>(kernel, below, above, y, out);
}

FastRow bestFastRow() { return cpuHasAvx2() ? fastRowAvx2 : fastRowBaseline; }

}  // namespace Tessaro::Bars
