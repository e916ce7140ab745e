// The full per-pixel formula after the source colour: the matte blend, the gold border and
// the guide, on the red, green and blue of one pixel. Internal linkage, so that the build of
// the fast rows for each instruction set keeps its own copy (see bars_fast_rows.h).
#pragma once

#include "bars_geometry.h"
#include "bars_guides.h"
#include "bars_matte.h"

namespace Tessaro::Bars {
namespace {

// Pixel (x, y), whose centre lies ax and ay from the frame centre.
inline void shade(const FrameGeometry& g, const GuideFrame& guides, int x, int y, float ax, float ay,
                  float* rgb) {
  const float d = windowDistance(g, ax, ay);
  blendMatte(g, matteAmount(g, d), rgb);
  if (g.border && onBorder(g, d)) blendBorder(borderWeight(g, d), rgb);
  if (guides.enabled && d < 0.0f) {
    const GuideColour colour = guideColourAt(guides, x, y, ax, ay);
    if (colour != GuideColour::None) blendGuide(guides, colour, rgb);
  }
}

}  // namespace
}  // namespace Tessaro::Bars
