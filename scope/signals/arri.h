// ARRI's signals: LogC3 at EI 800 on ARRI Wide Gamut 3, and LogC4 on ARRI Wide Gamut 4.
#pragma once

#include <cmath>

#include "chromaticity.h"
#include "exact_math.h"
#include "log_curve.h"

namespace Tessaro::Scope::Signals {

// ARRI, "ALEXA Log C Curve: Usage in VFX" (2017), the EI 800 row of the scene-linear table.
namespace ArriLogC3 {
inline constexpr double kCut = 0.010591;
inline constexpr double kA = 5.555556;
inline constexpr double kB = 0.052272;
inline constexpr double kC = 0.247190;
inline constexpr double kD = 0.385537;
inline constexpr double kE = 5.367655;
inline constexpr double kF = 0.092809;
inline constexpr double kCodeCut = kE * kCut + kF;

inline constexpr Gamut kWideGamut3{{0.6840, 0.3130}, {0.2210, 0.8480}, {0.0861, -0.1020}, kD65};

inline double decode(double code) {
  return code > kCodeCut ? (std::pow(10.0, (code - kD) / kC) - kB) / kA : (code - kF) / kE;
}
inline double encode(double linear) {
  return linear > kCut ? kC * std::log10(kA * linear + kB) + kD : kE * linear + kF;
}

inline constexpr LogCurve kCurve{
    kCodeCut, 0.0, 1.0 / kE, -kF / kE, 1.0 / kA, kLog2Of10 / kC, -kD* kLog2Of10 / kC, kB / kA};
}  // namespace ArriLogC3

// ARRI, "ARRI LogC4 Logarithmic Color Space Specification" (2022), sections 3 and 4.
namespace ArriLogC4 {
inline constexpr double kA = (262144.0 - 16.0) / 117.45;  // (2^18 - 16) / 117.45
inline constexpr double kB = (1023.0 - 95.0) / 1023.0;
inline constexpr double kC = 95.0 / 1023.0;
inline constexpr double kS = 7.0 * kLn2 * exactExp2(7.0 - 14.0 * kC / kB) / (kA * kB);
inline constexpr double kT = (exactExp2(14.0 * (-kC / kB) + 6.0) - 64.0) / kA;

inline constexpr Gamut kWideGamut4{{0.7347, 0.2653}, {0.1424, 0.8576}, {0.0991, -0.0308}, kD65};

inline double decode(double code) {
  return code >= 0.0 ? (std::exp2(14.0 * (code - kC) / kB + 6.0) - 64.0) / kA : code * kS + kT;
}
inline double encode(double linear) {
  return linear >= kT ? (std::log2(kA * linear + 64.0) - 6.0) / 14.0 * kB + kC : (linear - kT) / kS;
}

inline constexpr LogCurve kCurve{0.0, 0.0, kS, kT, 1.0 / kA, 14.0 / kB, 6.0 - 14.0 * kC / kB, 64.0 / kA};
}  // namespace ArriLogC4

}  // namespace Tessaro::Scope::Signals
