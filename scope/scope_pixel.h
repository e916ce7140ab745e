// The small per-pixel quantities every monitoring view starts from: an RGB triple, the
// Rec. 709 luma and the clamp into 0..1. All arithmetic is single precision as written.
#pragma once

namespace Tessaro::Scope {

struct Rgb {
  float r;
  float g;
  float b;
};

// Below 0 or not a number gives 0, above 1 gives 1. A maximum then a minimum: one vector
// instruction each.
inline float clamp01(float value) {
  const float positive = value > 0.0f ? value : 0.0f;
  return positive < 1.0f ? positive : 1.0f;
}

// Rec. 709 weights, summed in this order; unclamped, so a float source may give any value.
inline float rec709Luma(float r, float g, float b) { return 0.7152f * g + 0.2126f * r + 0.0722f * b; }

}  // namespace Tessaro::Scope
