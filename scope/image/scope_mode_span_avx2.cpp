// modeSpan compiled for AVX2 (without fused multiply-adds: the values equal the baseline's).
#include "scope_mode_span.h"
#include "scope_mode_spans.h"

namespace Tessaro::Scope {

void modeSpanAvx2(const ScopeFrame& frame, const float* in, float* out, int first, int last, int row) {
  paintModeSpan(frame, in, out, first, last, row);
}

}  // namespace Tessaro::Scope
