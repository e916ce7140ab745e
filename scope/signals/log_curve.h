// A camera log curve's decoding, from code value t to scene-linear light, in the one form
// that every maker's published formula takes once its constants are folded:
//
//   t <= cut:  (toeQuadratic * t + toeSlope) * t + toeOffset      (the toe below the knee)
//   t >  cut:  scale * 2^(exponentSlope * t + exponentOffset) - subtract
//
// Powers of 10 and of e become powers of 2 (10^u = 2^(u log2 10)), so one exp2 serves every
// curve, and a new curve is one more set of numbers rather than another branch in the pixel
// loops. The maker headers derive their LogCurve from the published constants.
#pragma once

namespace Tessaro::Scope::Signals {

inline constexpr double kLog2Of10 = 3.321928094887362347870319429489390175865;
inline constexpr double kLog2OfE = 1.442695040888963407359924681001892137427;

struct LogCurve {
  double cut;
  double toeQuadratic;
  double toeSlope;
  double toeOffset;
  double scale;
  double exponentSlope;
  double exponentOffset;
  double subtract;
};

}  // namespace Tessaro::Scope::Signals
