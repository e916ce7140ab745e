// ACEScct on the AP1 primaries, as published and as the LogCurve the pixel loops run.
#pragma once

#include <cmath>

#include "chromaticity.h"
#include "log_curve.h"

namespace Tessaro::Scope::Signals {

// Academy of Motion Picture Arts and Sciences, S-2016-001 "ACEScct" (2016), section 4.
namespace AcesCct {
inline constexpr double kLinearBreak = 0.0078125;
inline constexpr double kCodeBreak = 0.155251141552511;
inline constexpr double kToeSlope = 10.5402377416545;
inline constexpr double kToeOffset = 0.0729055341958355;
inline constexpr double kLogScale = 17.52;
inline constexpr double kLogOffset = 9.72;

// AP1 primaries with the ACES white point (S-2014-004).
inline constexpr Gamut kAp1{{0.713, 0.293}, {0.165, 0.830}, {0.128, 0.044}, {0.32168, 0.33767}};

// The published decoding also holds light at 65504 (the largest half float) from the code
// value that reaches it up; the scope leaves that out, as it lies far beyond its top band.
inline double decode(double code) {
  return code <= kCodeBreak ? (code - kToeOffset) / kToeSlope : std::exp2(code * kLogScale - kLogOffset);
}
inline double encode(double linear) {
  return linear <= kLinearBreak ? kToeSlope * linear + kToeOffset
                                : (std::log2(linear) + kLogOffset) / kLogScale;
}

inline constexpr LogCurve kCurve{kCodeBreak, 0.0,       1.0 / kToeSlope, -kToeOffset / kToeSlope,
                                 1.0,        kLogScale, -kLogOffset,     0.0};
}  // namespace AcesCct

}  // namespace Tessaro::Scope::Signals
