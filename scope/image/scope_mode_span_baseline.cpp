// modeSpan for the x86-64 baseline, and the choice between the builds.
#include "cpu_features.h"
#include "scope_mode_span.h"
#include "scope_mode_spans.h"

namespace Tessaro::Scope {

void modeSpanBaseline(const ScopeFrame& frame, const float* in, float* out, int first, int last, int row) {
  paintModeSpan(frame, in, out, first, last, row);
}

ModeSpan bestModeSpan() { return cpuHasAvx2() ? modeSpanAvx2 : modeSpanBaseline; }

}  // namespace Tessaro::Scope
