// processVeyraBars: the bars' image function over float working images.
#pragma once

#include "bars_params.h"
#include "float_image.h"

namespace Tessaro::Bars {

// Sizes `processed` to `source` and fills it with the framed picture: the (reframed)
// picture, the matte outside the window, the border and the guide. Alpha is the source's.
// With `active` false it is a copy of the source.
void processVeyraBars(const FloatImage& source, FloatImage& processed, const BarsParams& params);

// Which row function runs: the one the effect uses (the fast row in the build this
// processor runs), the fast row's x86-64 baseline build, or the full formula at every
// pixel. All give the same bits; the plain one exists to prove it.
enum class RowPath { Fast, FastBaseline, Plain };

// For a render that carries the frame a row at a time, the image function's per-frame half is
// a BarsKernel (bars_kernel.h) and its row half BarsKernel::row. A row reads at most the two
// source rows a reframe samples, and the split wipe its own.
inline constexpr int kBarsSourceRows = 3;
void processVeyraBarsWith(const FloatImage& source, FloatImage& processed, const BarsParams& params,
                          RowPath path);

}  // namespace Tessaro::Bars
