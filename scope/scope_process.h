// processVeyraScope: the scope's image function over float working images.
#pragma once

#include "float_image.h"
#include "scope_params.h"

namespace Tessaro::Scope {

// Fills `processed` (sized to `source`) with the monitoring picture. `rowsBottomUp` says that
// working-image row 0 is the bottom of the picture, as in every OFX render.
void processVeyraScope(const FloatImage& source, FloatImage& processed, const ScopeParams& params,
                       bool rowsBottomUp);

}  // namespace Tessaro::Scope
