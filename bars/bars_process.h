// processVeyraBars: the bars' image function over float working images.
#pragma once

#include "bars_params.h"
#include "float_image.h"

namespace Tessaro::Bars {

// Fills `processed` (sized to `source`) with the framed picture.
void processVeyraBars(const FloatImage& source, FloatImage& processed, const BarsParams& params);

}  // namespace Tessaro::Bars
