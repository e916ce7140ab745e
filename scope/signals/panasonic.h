// Panasonic's V-Log on V-Gamut, as published and as the LogCurve the pixel loops run.
#pragma once

#include <cmath>

#include "chromaticity.h"
#include "log_curve.h"

namespace Tessaro::Scope::Signals {

// Panasonic, "V-Log/V-Gamut Reference Manual" (2014), section 3.
namespace PanasonicVLog {
inline constexpr double kCut1 = 0.01;
inline constexpr double kCut2 = 0.181;
inline constexpr double kB = 0.00873;
inline constexpr double kC = 0.241514;
inline constexpr double kD = 0.598206;

inline constexpr Gamut kVGamut{{0.730, 0.280}, {0.165, 0.840}, {0.100, -0.030}, kD65};

inline double decode(double code) {
  return code < kCut2 ? (code - 0.125) / 5.6 : std::pow(10.0, (code - kD) / kC) - kB;
}
inline double encode(double linear) {
  return linear < kCut1 ? 5.6 * linear + 0.125 : kC * std::log10(linear + kB) + kD;
}

inline constexpr LogCurve kCurve{
    kCut2, 0.0, 1.0 / 5.6, -0.125 / 5.6, 1.0, kLog2Of10 / kC, -kD* kLog2Of10 / kC, kB};
}  // namespace PanasonicVLog

}  // namespace Tessaro::Scope::Signals
