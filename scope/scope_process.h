// processVeyraScope: the scope's image function over float working images.
#pragma once

#include "float_image.h"
#include "scope_params.h"

namespace Tessaro::Scope {

// Sizes `destination` like `source` and fills it with the monitoring picture, the source
// alpha kept. With the master switch off, or an opacity of 0.0001 or less (or not a
// number), it is a plain copy of the source. `rowsBottomUp` says that working-image row 0
// is the bottom of the picture, as in every OFX render.
void processVeyraScope(const FloatImage& source, FloatImage& destination, const ScopeParams& params,
                       bool rowsBottomUp);

}  // namespace Tessaro::Scope
