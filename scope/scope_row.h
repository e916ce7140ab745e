// scopeRow: the scope's row function, run over every row through parallelForRows.
#pragma once

#include "float_image.h"
#include "scope_frame.h"

namespace Tessaro::Scope {

// Writes row y of `destination` (sized like `source`) from row y of `source`: the mode's
// colour, the overlay of the mode, then the blend with the source by the opacity, with the
// source alpha. Reads only the frame and the source; writes only its own row.
void scopeRow(const ScopeFrame& frame, const FloatImage& source, FloatImage& destination, int y);

}  // namespace Tessaro::Scope
