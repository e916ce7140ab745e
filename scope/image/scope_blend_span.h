// blendSpan: a colour per column blended with the source over a span of one row, the last
// step of every mode and overlay. Internal linkage: it is compiled into each instruction-set
// build of the mode loops (see scope_mode_spans.h) and into the row function.
#pragma once

#include <cstddef>

#include "scope_frame.h"
#include "scope_pixel.h"

namespace Tessaro::Scope {
namespace {

// Blends the colours picked by `colourOf(x, r, g, b)` over the columns [first, last). The
// lambdas hold copies of the frame's values: the stores to the row could otherwise alias
// them and force a reload per pixel.
template <typename ColourOf>
inline void blendSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                      ColourOf&& colourOf) {
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  for (int x = first; x < last; ++x) {
    const float* pixel = in + 4 * static_cast<std::ptrdiff_t>(x);
    float* result = out + 4 * static_cast<std::ptrdiff_t>(x);
    const float r = pixel[0];
    const float g = pixel[1];
    const float b = pixel[2];
    const Rgb scope = colourOf(x, r, g, b);
    result[0] = keep * r + opacity * scope.r;
    result[1] = keep * g + opacity * scope.g;
    result[2] = keep * b + opacity * scope.b;
    result[3] = pixel[3];
  }
}

}  // namespace
}  // namespace Tessaro::Scope
