// The fast row compiled for AVX2 (without fused multiply-adds), two pixels to a vector: the
// same operations on every lane, so the same values as the baseline's.
#include "bars_fast_row.h"
#include "bars_fast_rows.h"

namespace Tessaro::Bars {

void fastRowAvx2(const BarsKernel& kernel, const float* below, const float* above, int y, float* out) {
  paintFastRow<2>(kernel, below, above, y, out);
}

}  // namespace Tessaro::Bars
