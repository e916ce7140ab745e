// The per-pixel half of the input signals: each signal's measure of a pixel's light (see
// input_signal.h), for one float or eight lanes, with the same operations in the same order.
//
// The log curves need 2^x. It is written here from additions, multiplications and bit
// operations, so every build (baseline, AVX2, and the scalar tail of a span) computes the
// same float for the same input, on every platform: the C runtimes' exp2f differ in the last
// place between Linux and Windows, and a vector loop cannot call them anyway. PQ reads its
// light from a table computed when the plug-in is compiled (pq_table.h).
//
// Light that is zero, negative or not a number compares below every band edge, so such a
// pixel falls in the darkest band; infinite light in the brightest.
//
// Every function is always inlined: the AVX2 build of the mode loops must leave no copy of
// one out of line, which the linker could take in place of the baseline's.
#pragma once

#include <immintrin.h>

#include <array>
#include <bit>
#include <cstddef>

#include "input_signal.h"
#include "pq_table.h"
#include "scope_pixel.h"

namespace Tessaro::Scope::Signals {

using Scope::FloatLanes;
using Scope::IndexOf;

[[gnu::always_inline]] inline int bitsOf(float value) { return std::bit_cast<int>(value); }
[[gnu::always_inline]] inline Int8 bitsOf(Float8 value) { return std::bit_cast<Int8>(value); }
[[gnu::always_inline]] inline float floatOfBits(int bits) { return std::bit_cast<float>(bits); }
[[gnu::always_inline]] inline Float8 floatOfBits(Int8 bits) { return std::bit_cast<Float8>(bits); }
[[gnu::always_inline]] inline float toFloat(int value) { return static_cast<float>(value); }
[[gnu::always_inline]] inline Float8 toFloat(Int8 value) { return __builtin_convertvector(value, Float8); }
// The whole part of a value within the int range.
[[gnu::always_inline]] inline int toIndex(float value) { return static_cast<int>(value); }
[[gnu::always_inline]] inline Int8 toIndex(Float8 value) { return __builtin_convertvector(value, Int8); }

// max(x, low) and min(x, high) as x86 computes them: not a number gives the bound. One
// instruction each where the build has AVX, which GCC does not find for the selects.
[[gnu::always_inline]] inline float atLeast(float x, float low) { return x > low ? x : low; }
[[gnu::always_inline]] inline float atMost(float x, float high) { return x < high ? x : high; }
[[gnu::always_inline]] inline Float8 atLeast(Float8 x, float low) {
#if defined(__AVX__)
  return reinterpret_cast<Float8>(_mm256_max_ps(reinterpret_cast<__m256>(x), _mm256_set1_ps(low)));
#else
  return x > low ? x : low;
#endif
}
[[gnu::always_inline]] inline Float8 atMost(Float8 x, float high) {
#if defined(__AVX__)
  return reinterpret_cast<Float8>(_mm256_min_ps(reinterpret_cast<__m256>(x), _mm256_set1_ps(high)));
#else
  return x < high ? x : high;
#endif
}

// x rounded to the nearest whole number, halves to even, for |x| < 2^22: one instruction where
// the build has AVX, else adding and taking away 1.5 * 2^23 (which the sum's rounding does).
[[gnu::always_inline]] inline float roundToEven(float x) {
  constexpr float kRounder = 12582912.0f;
  return (x + kRounder) - kRounder;
}
[[gnu::always_inline]] inline Float8 roundToEven(Float8 x) {
#if defined(__AVX__)
  return reinterpret_cast<Float8>(
      _mm256_round_ps(reinterpret_cast<__m256>(x), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
#else
  constexpr float kRounder = 12582912.0f;
  return (x + kRounder) - kRounder;
#endif
}

// The series of 2^f for |f| <= 1/2 after its leading 1, from the first power to the fifth.
inline constexpr float kExp2Series[5] = {0.693146977f, 0.240222419f, 0.0555073392f, 0.00967152273f,
                                         0.00132646928f};

// 2^x. Inputs are held to -126..128 first (not a number becomes -126), so the result is a
// normal float or, from 128 up, infinity. x = n + f with n = round(x) and |f| <= 1/2; 2^f is a
// polynomial of the fifth degree fitted to it, within 2e-7 of it, and exactly 1 at f = 0, so
// whole powers of two are exact. It is evaluated in pairs of terms (Estrin's scheme), which
// waits on fewer operations in a row than one term after another.
template <FloatLanes Value>
[[gnu::always_inline]] inline Value exp2Lanes(Value x) {
  const Value held = atMost(atLeast(x, -126.0f), 128.0f);
  const Value whole = roundToEven(held);
  const Value f = held - whole;
  const Value power = floatOfBits((toIndex(whole) + 127) << 23);
  const Value f2 = f * f;
  const Value low = 1.0f + f * kExp2Series[0];
  const Value middle = kExp2Series[1] + f * kExp2Series[2];
  const Value high = kExp2Series[3] + f * kExp2Series[4];
  const Value series = low + f2 * (middle + f2 * high);
  return series * power;
}

// Level and step of PQ's table at whole indices, for one index or eight. Eight lanes fetch
// each entry as one 64-bit value: where the build has AVX2, two to a register by plain loads,
// which cost less than AVX2's gathers (PQ's stop views ran 6 % faster at UHD).
template <typename Value>
struct PqLookup {
  Value level;
  Value step;
};

[[gnu::always_inline]] inline PqLookup<float> pqEntry(int index) {
  const PqEntry& entry = kPqTable.entries[index];
  return {entry.level, entry.step};
}

[[gnu::always_inline]] inline PqLookup<Float8> pqEntry(Int8 index) {
#if defined(__AVX2__)
  // Pixels 0, 1, 4, 5 in one register and 2, 3, 6, 7 in the other, so that in-lane shuffles
  // put the levels and the steps back in pixel order.
  const double* entries = reinterpret_cast<const double*>(kPqTable.entries.data());
  const auto pair = [entries](int first, int second) {
    return _mm_castpd_ps(_mm_loadh_pd(_mm_load_sd(entries + first), entries + second));
  };
  const __m256 first = _mm256_set_m128(pair(index[4], index[5]), pair(index[0], index[1]));
  const __m256 second = _mm256_set_m128(pair(index[6], index[7]), pair(index[2], index[3]));
  return {reinterpret_cast<Float8>(_mm256_shuffle_ps(first, second, 0x88)),
          reinterpret_cast<Float8>(_mm256_shuffle_ps(first, second, 0xdd))};
#else
  PqLookup<Float8> values;
  for (int lane = 0; lane < 8; ++lane) {
    const PqEntry& entry = kPqTable.entries[index[lane]];
    values.level[lane] = entry.level;
    values.step[lane] = entry.step;
  }
  return values;
#endif
}

// A log curve's scene-linear light of code value t (log_curve.h), its scale folded into the
// exponent. Below the cut the straight toe.
template <FloatLanes Value>
[[gnu::always_inline]] inline Value decodeLogCurve(const SignalDecoder& d, Value t) {
  const Value toe = d.toeSlope * t + d.toeOffset;
  const Value rise = exp2Lanes(d.exponentSlope * t + d.exponentOffset) - d.subtract;
  return t > d.cut ? rise : toe;
}

// HLG's normalised scene light of code value t. Its toe is quadratic and sees no negative
// code, so code below black gives no light (not a number stays so).
template <FloatLanes Value>
[[gnu::always_inline]] inline Value decodeHlg(const SignalDecoder& d, Value t) {
  const Value above = atLeast(t, 0.0f);
  const Value toe = d.toeQuadratic * above * t;
  const Value rise = exp2Lanes(d.exponentSlope * t + d.exponentOffset) - d.subtract;
  return t > d.cut ? rise : toe;
}

// PQ display light of code value e over the 10000 cd/m² peak, interpolated in the table.
// Codes above 1 are the peak; codes at or below 0 give no light (not a number stays so).
template <FloatLanes Value>
[[gnu::always_inline]] inline Value pqLight(Value e) {
  constexpr float kSteps = static_cast<float>(kPqTableSteps);
  const Value position = e * kSteps;
  const Value held = atMost(atLeast(position, 0.0f), kSteps);
  // Code value 1 and above take the last entry, whose step is 0.
  const IndexOf<Value> index = toIndex(held);
  const Value fraction = held - toFloat(index);
  const PqLookup<Value> entry = pqEntry(index);
  const Value light = entry.level + fraction * entry.step;
  return e > 0.0f ? light : e * 0.0f;
}

template <FloatLanes Value>
[[gnu::always_inline]] inline Value weightedLuminance(const SignalDecoder& d, Value r, Value g, Value b) {
  return d.red * r + d.green * g + d.blue * b;
}

// The measure of a pixel for a camera log or ACEScct: the luminance of its decoded channels.
template <FloatLanes Value>
[[gnu::always_inline]] inline Value sceneLogMeasure(const SignalDecoder& d, Value r, Value g, Value b) {
  return weightedLuminance(d, decodeLogCurve(d, r), decodeLogCurve(d, g), decodeLogCurve(d, b));
}

// The measure of a pixel for HLG: the scene luminance Ys of its decoded channels.
template <FloatLanes Value>
[[gnu::always_inline]] inline Value hlgMeasure(const SignalDecoder& d, Value r, Value g, Value b) {
  return weightedLuminance(d, decodeHlg(d, r), decodeHlg(d, g), decodeHlg(d, b));
}

// The measure of a pixel for PQ: the luminance of its display light.
template <FloatLanes Value>
[[gnu::always_inline]] inline Value pqMeasure(const SignalDecoder& d, Value r, Value g, Value b) {
  return weightedLuminance(d, pqLight(r), pqLight(g), pqLight(b));
}

// The measure of a pixel for video: its clamped Rec. 709 luma.
template <FloatLanes Value>
[[gnu::always_inline]] inline Value videoMeasure(const SignalDecoder&, Value r, Value g, Value b) {
  return clamp01(rec709Luma(r, g, b));
}

// The measure of any signal, for code that runs once per pixel outside the loops.
[[gnu::always_inline]] inline float signalMeasure(const SignalDecoder& d, float r, float g, float b) {
  switch (d.kind) {
    case SignalKind::Video:
      return videoMeasure(d, r, g, b);
    case SignalKind::Pq:
      return pqMeasure(d, r, g, b);
    case SignalKind::Hlg:
      return hlgMeasure(d, r, g, b);
    case SignalKind::SceneLog:
      break;
  }
  return sceneLogMeasure(d, r, g, b);
}

// How many of the ascending thresholds the measure reaches: the band index, 0 for light that
// is zero, negative or not a number.
template <FloatLanes Value, std::size_t Count>
[[gnu::always_inline]] inline IndexOf<Value> bandOfMeasure(Value measure,
                                                           const std::array<float, Count>& thresholds) {
  IndexOf<Value> band = IndexOf<Value>{};
  for (const float threshold : thresholds) band += measure >= threshold ? 1 : 0;
  return band;
}

// The signal-stop band of a measure whose edges are 1, 2, 4 .. 2^13 (hasOctaveStops): one
// more than the exponent of its power of two, held to 0..14, and 0 unless the measure is
// above zero. The same band as counting those edges, in a few instructions.
template <FloatLanes Value>
[[gnu::always_inline]] inline IndexOf<Value> octaveBand(Value measure) {
  const IndexOf<Value> exponent = (bitsOf(measure) >> 23) - 126;
  const IndexOf<Value> held = exponent > 0 ? (exponent < 14 ? exponent : 14) : 0;
  return measure > 0.0f ? held : 0;
}

}  // namespace Tessaro::Scope::Signals
