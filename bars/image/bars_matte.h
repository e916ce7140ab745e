// The matte and the gold border at one pixel, from its window distance d. Both are blends
// of red, green and blue only; alpha is never touched.
#pragma once

#include <cmath>

#include "bars_clamp.h"
#include "bars_geometry.h"

namespace Tessaro::Bars {

constexpr float kBorderStrength = 0.68f;  // border weight right on the window edge
constexpr float kGold[3] = {0.92f, 0.78f, 0.46f};

// Matte amount: a smoothstep over the band d = -feather / 2 to +feather / 2 around the
// window edge, scaled by the bar opacity. 0 well inside, the opacity well outside.
inline float matteAmount(const FrameGeometry& g, float d) {
  const float t = clamp01((d + g.halfFeather) / g.featherDivisor);
  return g.opacity * t * t * (3.0f - 2.0f * t);
}

inline void blendMatte(const FrameGeometry& g, float m, float* rgb) {
  for (int c = 0; c < 3; ++c) rgb[c] = rgb[c] * (1.0f - m) + m * g.matte[c];
}

// The border covers |d| up to lineWidth on both sides of the edge ("not greater than", so
// a NaN distance would count as on it; distances are never NaN for finite sizes).
inline bool onBorder(const FrameGeometry& g, float d) { return !(std::fabs(d) > g.lineWidth); }

// Border weight, strongest on the edge and fading linearly to 0 at lineWidth.
inline float borderWeight(const FrameGeometry& g, float d) {
  return (1.0f - std::fabs(d) / g.lineWidth) * kBorderStrength;
}

inline void blendBorder(float k, float* rgb) {
  for (int c = 0; c < 3; ++c) rgb[c] = rgb[c] * (1.0f - k) + k * kGold[c];
}

}  // namespace Tessaro::Bars
