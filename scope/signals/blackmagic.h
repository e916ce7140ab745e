// Blackmagic Design's signals: DaVinci Intermediate on DaVinci Wide Gamut, and Blackmagic
// Film Generation 5 on Blackmagic Wide Gamut. Each curve as published (decode and encode in
// double precision, for tests and tools) and as the LogCurve the pixel loops run.
#pragma once

#include <cmath>

#include "chromaticity.h"
#include "log_curve.h"

namespace Tessaro::Scope::Signals {

// Blackmagic Design, "DaVinci Resolve 17 Wide Gamut Intermediate" (2020), pp. 1-6.
namespace DaVinciIntermediate {
inline constexpr double kA = 0.0075;
inline constexpr double kB = 7.0;
inline constexpr double kC = 0.07329248;
inline constexpr double kM = 10.44426855;
inline constexpr double kLinearCut = 0.00262409;
inline constexpr double kLogCut = 0.02740668;

inline constexpr Gamut kWideGamut{{0.8000, 0.3130}, {0.1682, 0.9877}, {0.0790, -0.1155}, kD65};

inline double decode(double code) { return code <= kLogCut ? code / kM : std::exp2(code / kC - kB) - kA; }
inline double encode(double linear) {
  return linear <= kLinearCut ? linear * kM : (std::log2(linear + kA) + kB) * kC;
}

inline constexpr LogCurve kCurve{kLogCut, 0.0, 1.0 / kM, 0.0, 1.0, 1.0 / kC, -kB, kA};
}  // namespace DaVinciIntermediate

// Blackmagic Design, "Blackmagic Generation 5 Color Science" (2021), Appendix.
namespace BlackmagicFilmGen5 {
inline constexpr double kA = 0.08692876065491224;
inline constexpr double kB = 0.005494072432257808;
inline constexpr double kC = 0.5300133392291939;
inline constexpr double kD = 8.283605932402494;
inline constexpr double kE = 0.09246575342465753;
inline constexpr double kLinearCut = 0.005;
inline constexpr double kLogCut = kD * kLinearCut + kE;

// Its white point is D65 rounded to seven places as the paper states it.
inline constexpr Gamut kWideGamut{
    {0.7177215, 0.3171181}, {0.2280410, 0.8615690}, {0.1005841, -0.0820452}, {0.3127170, 0.3290312}};

inline double decode(double code) {
  return code < kLogCut ? (code - kE) / kD : std::exp((code - kC) / kA) - kB;
}
inline double encode(double linear) {
  return linear < kLinearCut ? kD * linear + kE : kA * std::log(linear + kB) + kC;
}

inline constexpr LogCurve kCurve{kLogCut, 0.0,           1.0 / kD,           -kE / kD,
                                 1.0,     kLog2OfE / kA, -kC* kLog2OfE / kA, kB};
}  // namespace BlackmagicFilmGen5

}  // namespace Tessaro::Scope::Signals
