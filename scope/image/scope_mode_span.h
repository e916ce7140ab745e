// modeSpan: the mode's colour over a span of one row, in a build for the x86-64 baseline
// and one for AVX2; the frame carries the one to use.
#pragma once

namespace Tessaro::Scope {

struct ScopeFrame;

// Writes columns [first, last) of a row: the frame's mode colour for display row `row`,
// blended with the source row `in` by the frame's opacity, into `out`.
using ModeSpan = void (*)(const ScopeFrame& frame, const float* in, float* out, int first, int last, int row);

void modeSpanBaseline(const ScopeFrame& frame, const float* in, float* out, int first, int last, int row);

// Only on a processor for which cpuHasAvx2() is true. The same values as the baseline.
void modeSpanAvx2(const ScopeFrame& frame, const float* in, float* out, int first, int last, int row);

// The fastest of the two that this processor runs.
ModeSpan bestModeSpan();

}  // namespace Tessaro::Scope
