// The fast row of the bars (bars_fast_rows.h), in a build for the x86-64 baseline and one
// for AVX2 that runs two pixels to a vector, and the choice between them. Both give the
// bits of the full formula.
#pragma once

namespace Tessaro::Bars {

struct BarsKernel;

// Row y into `out` (width RGBA floats). `below` and `above` are the source rows a reframed
// row samples between (reframeTap of y); without a reframe both are row y itself.
using FastRow = void (*)(const BarsKernel& kernel, const float* below, const float* above, int y, float* out);

void fastRowBaseline(const BarsKernel& kernel, const float* below, const float* above, int y, float* out);
// Only on processors with AVX2.
void fastRowAvx2(const BarsKernel& kernel, const float* below, const float* above, int y, float* out);

// The build this processor runs.
FastRow bestFastRow();

}  // namespace Tessaro::Bars
