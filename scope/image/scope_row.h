// scopeRow: the scope's row function, run over every row through parallelForRows.
#pragma once

#include "float_image.h"
#include "scope_frame.h"

namespace Tessaro::Scope {

// Writes row y of the picture into `out` from the source row `in` (both frame.width RGBA
// pixels): the mode's colour, the overlay of the mode, then the blend with the source by the
// opacity, with the source alpha. Reads only the frame and `in`; writes only `out`.
void scopeRow(const ScopeFrame& frame, const float* in, float* out, int y);

}  // namespace Tessaro::Scope
