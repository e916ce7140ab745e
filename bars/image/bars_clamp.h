// The clamps the bars effect applies where it uses a snapshot value. NaN policy: NaN
// gives 0 (no effect) for every clamp here; infinities clamp like any large value.
#pragma once

namespace Tessaro::Bars {

// [0, 1]; NaN and -0 give +0.
constexpr float clamp01(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

// [-0.5, 0.5] for the reframe offsets; NaN gives 0, no shift.
constexpr float clampOffset(float value) {
  if (value != value) return 0.0f;
  return value < -0.5f ? -0.5f : (value > 0.5f ? 0.5f : value);
}

// [0, 6] for the guide index: below 0 draws nothing, above 6 the safe-area outlines.
constexpr int clampGuideIndex(int index) { return index < 0 ? 0 : (index > 6 ? 6 : index); }

}  // namespace Tessaro::Bars
