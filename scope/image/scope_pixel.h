// The small per-pixel quantities every monitoring view starts from: an RGB triple, the
// Rec. 709 luma and the clamp into 0..1. All arithmetic is single precision as written.
//
// The functions take one float or eight in a vector (`Float8`), with the same operations in
// the same order, so a loop can run them eight pixels at a time and get the same values.
// A comparison of eight lanes gives a mask (`Int8`, all bits set where true) that selects
// like a bool, and selects between integers as int lanes (`IndexOf`).
#pragma once

#include <concepts>

namespace Tessaro::Scope {

using Float8 = float __attribute__((vector_size(32)));
using Int8 = int __attribute__((vector_size(32)));

// One float, or eight lanes of them.
template <typename Value>
concept FloatLanes = std::same_as<Value, float> || std::same_as<Value, Float8>;

// What a comparison of two such values gives: bool, or a mask of eight lanes.
template <FloatLanes Value>
using MaskOf = decltype(Value{} > Value{});

// What selecting between two integers by such a comparison gives: int, or eight int lanes.
template <FloatLanes Value>
using IndexOf = decltype(Value{} > Value{} ? 0 : 1);

template <typename Value>
struct RgbOf {
  Value r;
  Value g;
  Value b;
};

using Rgb = RgbOf<float>;

// Below 0 or not a number gives 0, above 1 gives 1. A maximum then a minimum: one vector
// instruction each.
template <FloatLanes Value>
inline Value clamp01(Value value) {
  const Value positive = value > 0.0f ? value : 0.0f;
  return positive < 1.0f ? positive : 1.0f;
}

// Rec. 709 weights, summed in this order; unclamped, so a float source may give any value.
template <FloatLanes Value>
inline Value rec709Luma(Value r, Value g, Value b) {
  return 0.7152f * g + 0.2126f * r + 0.0722f * b;
}

// |value| as a select, which eight lanes run alike. Unlike std::fabs it leaves the sign of a
// zero or a not-a-number as it is.
template <FloatLanes Value>
inline Value magnitude(Value value) {
  return value < 0.0f ? -value : value;
}

}  // namespace Tessaro::Scope
