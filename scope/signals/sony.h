// Sony's S-Log3, with the luminance of S-Gamut3.Cine, the gamut most S-Log3 cinema work is
// shot in. S-Gamut3 shares the curve; its wider primaries weigh saturated colours a little
// differently, which moves only saturated pixels, never neutral ones.
#pragma once

#include <cmath>

#include "chromaticity.h"
#include "log_curve.h"

namespace Tessaro::Scope::Signals {

// Sony, "Technical Summary for S-Gamut3.Cine/S-Log3 and S-Gamut3/S-Log3" (2016).
namespace SonySLog3 {
inline constexpr double kToeCode = 171.2102946929;  // 10-bit code value of the knee
inline constexpr double kLinearCut = 0.01125000;

inline constexpr Gamut kSGamut3Cine{{0.766, 0.275}, {0.225, 0.800}, {0.089, -0.087}, kD65};
inline constexpr Gamut kSGamut3{{0.730, 0.280}, {0.140, 0.855}, {0.100, -0.050}, kD65};

inline double decode(double code) {
  return code >= kToeCode / 1023.0 ? std::pow(10.0, (code * 1023.0 - 420.0) / 261.5) * (0.18 + 0.01) - 0.01
                                   : (code * 1023.0 - 95.0) * kLinearCut / (kToeCode - 95.0);
}
inline double encode(double linear) {
  return linear >= kLinearCut ? (420.0 + std::log10((linear + 0.01) / (0.18 + 0.01)) * 261.5) / 1023.0
                              : (linear * (kToeCode - 95.0) / kLinearCut + 95.0) / 1023.0;
}

inline constexpr LogCurve kCurve{kToeCode / 1023.0,
                                 0.0,
                                 1023.0 * kLinearCut / (kToeCode - 95.0),
                                 -95.0 * kLinearCut / (kToeCode - 95.0),
                                 0.18 + 0.01,
                                 1023.0 / 261.5 * kLog2Of10,
                                 -420.0 / 261.5 * kLog2Of10,
                                 0.01};
}  // namespace SonySLog3

}  // namespace Tessaro::Scope::Signals
