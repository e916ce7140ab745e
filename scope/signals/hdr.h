// The two HDR signals of ITU-R BT.2100: PQ (SMPTE ST 2084), display light in cd/m², and
// HLG, scene light shown through the reference OOTF; with the BT.2408 levels that place
// middle grey and HDR reference white in them.
#pragma once

#include <cmath>

#include "chromaticity.h"
#include "exact_math.h"
#include "log_curve.h"

namespace Tessaro::Scope::Signals {

// ITU-R BT.2100-2 (2018), Table 2: luminance of BT.2020 primaries, as the standard states it.
inline constexpr LuminanceWeights kBt2020Luminance{0.2627, 0.6780, 0.0593};

// ITU-R BT.2408-7 (2023), section 2: an 18 % grey card and HDR reference white on a PQ or
// 1000 cd/m² HLG display.
inline constexpr double kHdrMiddleGreyNits = 26.0;
inline constexpr double kHdrReferenceWhiteNits = 203.0;

// SMPTE ST 2084 (2014), and ITU-R BT.2100-2, Table 4.
namespace Pq {
inline constexpr double kM1 = 2610.0 / 16384.0;
inline constexpr double kM2 = 2523.0 / 4096.0 * 128.0;
inline constexpr double kC1 = 3424.0 / 4096.0;
inline constexpr double kC2 = 2413.0 / 4096.0 * 32.0;
inline constexpr double kC3 = 2392.0 / 4096.0 * 32.0;
inline constexpr double kPeakNits = 10000.0;

// Code value (0..1) to display light in cd/m², and back.
inline double decode(double code) {
  const double n = std::pow(code, 1.0 / kM2);
  const double excess = n - kC1 > 0.0 ? n - kC1 : 0.0;
  return kPeakNits * std::pow(excess / (kC2 - kC3 * n), 1.0 / kM1);
}
inline double encode(double nits) {
  const double y = std::pow(nits / kPeakNits, kM1);
  return std::pow((kC1 + kC2 * y) / (1.0 + kC3 * y), kM2);
}
}  // namespace Pq

// ITU-R BT.2100-2 (2018), Table 5: the HLG OETF and its inverse, and the reference OOTF of a
// 1000 cd/m² display (no black lift), whose system gamma is 1.2.
namespace Hlg {
inline constexpr double kA = 0.17883277;
inline constexpr double kB = 1.0 - 4.0 * kA;
inline constexpr double kC = 0.5 - kA * (exactLog2(4.0 * kA) * kLn2);
inline constexpr double kDisplayPeakNits = 1000.0;
inline constexpr double kSystemGamma = 1.2;

// Code value to normalised scene light (0..1), and back.
inline double inverseOetf(double code) {
  return code <= 0.5 ? code * code / 3.0 : (std::exp((code - kC) / kA) + kB) / 12.0;
}
inline double oetf(double scene) {
  return scene <= 1.0 / 12.0 ? std::sqrt(3.0 * scene) : kA * std::log(12.0 * scene - kB) + kC;
}

// Displayed luminance, cd/m², of a scene luminance Ys (0..1), and back.
inline double displayNits(double sceneLuminance) {
  return kDisplayPeakNits * std::pow(sceneLuminance, kSystemGamma);
}
inline double sceneLuminance(double nits) { return std::pow(nits / kDisplayPeakNits, 1.0 / kSystemGamma); }

inline constexpr LogCurve kCurve{0.5,           1.0 / 3.0,          0.0,       0.0, 1.0 / 12.0,
                                 kLog2OfE / kA, -kC* kLog2OfE / kA, -kB / 12.0};
}  // namespace Hlg

}  // namespace Tessaro::Scope::Signals
