// RED's Log3G10 on REDWideGamutRGB, as published and as the LogCurve the pixel loops run.
#pragma once

#include <cmath>

#include "chromaticity.h"
#include "log_curve.h"

namespace Tessaro::Scope::Signals {

// RED Digital Cinema, "White Paper on REDWideGamutRGB and Log3G10" (2017): the curve with
// its 0.01 black offset, as current cameras record it.
namespace RedLog3G10 {
inline constexpr double kA = 0.224282;
inline constexpr double kB = 155.975327;
inline constexpr double kC = 0.01;
inline constexpr double kG = 15.1927;

inline constexpr Gamut kWideGamutRgb{{0.780308, 0.304253}, {0.121595, 1.493994}, {0.095612, -0.084589}, kD65};

inline double decode(double code) {
  return code < 0.0 ? code / kG - kC : (std::pow(10.0, code / kA) - 1.0) / kB - kC;
}
inline double encode(double linear) {
  const double shifted = linear + kC;
  return shifted < 0.0 ? shifted * kG : kA * std::log10(shifted * kB + 1.0);
}

inline constexpr LogCurve kCurve{0.0, 0.0, 1.0 / kG, -kC, 1.0 / kB, kLog2Of10 / kA, 0.0, 1.0 / kB + kC};
}  // namespace RedLog3G10

}  // namespace Tessaro::Scope::Signals
