// Float4: the four channels of one RGBA pixel in one SSE register, for the fast rows. Every
// lane does exactly the single-precision operation the scalar formula does (no fused
// multiply-add, no reordering), so the results are the same bits.
#pragma once

#include <cstring>

namespace Tessaro::Bars {

using Float4 = float __attribute__((vector_size(16)));

inline Float4 splat(float value) { return Float4{value, value, value, value}; }

// Red, green and blue; the alpha lane gets `alpha`.
inline Float4 colour4(const float* rgb, float alpha) { return Float4{rgb[0], rgb[1], rgb[2], alpha}; }

inline Float4 load4(const float* pixel) {
  Float4 value;
  std::memcpy(&value, pixel, sizeof value);
  return value;
}

inline void store4(float* pixel, Float4 value) { std::memcpy(pixel, &value, sizeof value); }

// `rgb` with the alpha lane of `from`, bits unchanged.
inline Float4 keepAlpha(Float4 rgb, Float4 from) {
  rgb[3] = from[3];
  return rgb;
}

}  // namespace Tessaro::Bars
