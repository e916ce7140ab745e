// The per-pixel half of the input signals: each signal's measure of a pixel's light (see
// input_signal.h), for one float or eight lanes, with the same operations in the same order.
//
// The decodings need 2^x (every log curve) and log2 (PQ only). Both are written here from
// additions, multiplications, one division and bit operations, so every build (baseline,
// AVX2, and the scalar tail of a span) computes the same float for the same input, on every
// platform: the C runtimes' exp2f and powf differ in the last place between Linux and
// Windows, and a vector loop cannot call them anyway.
//
// Light that is zero, negative or not a number compares below every band edge, so such a
// pixel falls in the darkest band; infinite light in the brightest.
#pragma once

#include <bit>

#include "hdr.h"
#include "input_signal.h"
#include "scope_pixel.h"

namespace Tessaro::Scope::Signals {

using Scope::FloatLanes;
using Scope::IndexOf;

inline int bitsOf(float value) { return std::bit_cast<int>(value); }
inline Int8 bitsOf(Float8 value) { return std::bit_cast<Int8>(value); }
inline float floatOfBits(int bits) { return std::bit_cast<float>(bits); }
inline Float8 floatOfBits(Int8 bits) { return std::bit_cast<Float8>(bits); }
inline float toFloat(int value) { return static_cast<float>(value); }
inline Float8 toFloat(Int8 value) { return __builtin_convertvector(value, Float8); }

// 2^x. Inputs are held to -126..128 first (not a number becomes -126), so the result is a
// normal float or, from 128 up, infinity. x = n + f with n = round(x) and |f| <= 1/2; 2^f is
// the Taylor series of e^(f ln 2) to the seventh power, within 1e-8 of it.
template <FloatLanes Value>
inline Value exp2Lanes(Value x) {
  constexpr float kRounder = 12582912.0f;  // 1.5 * 2^23: adding it rounds to a whole number
  const Value held = x > -126.0f ? (x < 128.0f ? x : 128.0f) : -126.0f;
  const Value shifted = held + kRounder;
  const Value whole = shifted - kRounder;
  const Value f = held - whole;
  const IndexOf<Value> n = bitsOf(shifted) - bitsOf(kRounder);
  const Value power = floatOfBits((n + 127) << 23);
  const Value series =
      1.0f + f * (0.693147181f +
                  f * (0.240226507f +
                       f * (0.0555041087f +
                            f * (0.00961812911f +
                                 f * (0.00133335581f + f * (0.000154035304f + f * 0.0000152527338f))))));
  return series * power;
}

// log2(x) for a positive normal x. x = m 2^e with m in [1/sqrt 2, sqrt 2]; log2 m is the
// series of 2 atanh(s) / ln 2 in s = (m - 1) / (m + 1), |s| <= 0.172, to the ninth power.
template <FloatLanes Value>
inline Value log2Lanes(Value x) {
  const IndexOf<Value> bits = bitsOf(x);
  IndexOf<Value> exponent = (bits >> 23) - 127;
  Value m = floatOfBits((bits & 0x007fffff) | 0x3f800000);
  const auto high = m > 1.41421356f;
  m = high ? 0.5f * m : m;
  exponent += high ? 1 : 0;
  const Value s = (m - 1.0f) / (m + 1.0f);
  const Value s2 = s * s;
  const Value series =
      s * (2.88539004f + s2 * (0.961796693f + s2 * (0.577078016f + s2 * (0.412198583f + s2 * 0.320598898f))));
  return toFloat(exponent) + series;
}

// A log curve's scene-linear light of code value t (log_curve.h). Below the cut the toe; its
// quadratic term (HLG's) sees no negative code, so code below black stays at or below zero.
template <FloatLanes Value>
inline Value decodeLogCurve(const SignalDecoder& d, Value t) {
  const Value above = t > 0.0f ? t : 0.0f;
  const Value toe = (d.toeQuadratic * above + d.toeSlope) * t + d.toeOffset;
  const Value rise = d.scale * exp2Lanes(d.exponentSlope * t + d.exponentOffset) - d.subtract;
  return t > d.cut ? rise : toe;
}

// PQ display light of code value e, over the 10000 cd/m² peak. Codes above 1 are the peak;
// codes at or below 0 give no light (not a number stays so).
template <FloatLanes Value>
inline Value pqLight(Value e) {
  constexpr float kTiny = 1e-30f;  // keeps the logarithms' arguments normal
  constexpr float kInverseM2 = static_cast<float>(1.0 / Pq::kM2);
  constexpr float kInverseM1 = static_cast<float>(1.0 / Pq::kM1);
  constexpr float kC1 = static_cast<float>(Pq::kC1);
  constexpr float kC2 = static_cast<float>(Pq::kC2);
  constexpr float kC3 = static_cast<float>(Pq::kC3);
  const Value code = e < 1.0f ? e : 1.0f;
  const Value n = exp2Lanes(log2Lanes(code > kTiny ? code : kTiny) * kInverseM2);
  const Value excess = n - kC1 > 0.0f ? n - kC1 : 0.0f;
  const Value ratio = excess / (kC2 - kC3 * n);
  const Value light = exp2Lanes(log2Lanes(ratio > kTiny ? ratio : kTiny) * kInverseM1);
  const Value lit = ratio > kTiny ? light : 0.0f;
  return e > 0.0f ? lit : e * 0.0f;
}

template <FloatLanes Value>
inline Value weightedLuminance(const SignalDecoder& d, Value r, Value g, Value b) {
  return d.red * r + d.green * g + d.blue * b;
}

// The measure of a pixel for a scene-log or HLG signal: the luminance of its decoded channels.
template <FloatLanes Value>
inline Value sceneLogMeasure(const SignalDecoder& d, Value r, Value g, Value b) {
  return weightedLuminance(d, decodeLogCurve(d, r), decodeLogCurve(d, g), decodeLogCurve(d, b));
}

// The measure of a pixel for PQ: the luminance of its display light, over the peak.
template <FloatLanes Value>
inline Value pqMeasure(const SignalDecoder& d, Value r, Value g, Value b) {
  return weightedLuminance(d, pqLight(r), pqLight(g), pqLight(b));
}

// The measure of a pixel for video: its clamped Rec. 709 luma.
template <FloatLanes Value>
inline Value videoMeasure(const SignalDecoder&, Value r, Value g, Value b) {
  return clamp01(rec709Luma(r, g, b));
}

// The measure of any signal, for code that runs once per pixel outside the loops.
inline float signalMeasure(const SignalDecoder& d, float r, float g, float b) {
  switch (d.kind) {
    case SignalKind::Video:
      return videoMeasure(d, r, g, b);
    case SignalKind::Pq:
      return pqMeasure(d, r, g, b);
    case SignalKind::SceneLog:
    case SignalKind::Hlg:
      break;
  }
  return sceneLogMeasure(d, r, g, b);
}

// How many of the ascending thresholds the measure reaches: the band index, 0 for light that
// is zero, negative or not a number.
template <FloatLanes Value, int Count>
inline IndexOf<Value> bandOfMeasure(Value measure, const float (&thresholds)[Count]) {
  IndexOf<Value> band = IndexOf<Value>{};
  for (const float threshold : thresholds) band += measure >= threshold ? 1 : 0;
  return band;
}

}  // namespace Tessaro::Scope::Signals
