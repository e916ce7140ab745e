// Counting how many ascending thresholds a measure reaches (the band of the stop views) by
// its octave: the exponent of the measure says which thresholds lie wholly below its octave,
// and at most two lie inside it, so a count takes three look-ups and two comparisons instead
// of a comparison with every threshold. The same count as comparing with each
// (signals/signal_light.h, bandOfMeasure); the tables are filled once a frame.
#pragma once

#include <bit>
#include <cstddef>
#include <type_traits>

#include "scope_pixel.h"

namespace Tessaro::Scope {

// Sixteen values, looked up at one index or at eight with a variable shuffle of the halves.
template <typename Lanes>
struct Table16 {
  Lanes half[2];
};

using FloatTable16 = Table16<Float8>;
using IntTable16 = Table16<Int8>;

// Templates, so that code which only holds the tables compiles no eight-lane function.
template <typename Lanes, typename Index>
[[gnu::always_inline]] inline auto lookup(const Table16<Lanes>& table, Index index) {
  if constexpr (std::is_same_v<Index, int>) {
    return table.half[index / 8][index % 8];
  } else {
    return __builtin_shuffle(table.half[0], table.half[1], index);
  }
}

// The octave of a positive measure: its float exponent less `lowest`, held to 0..15; 0 for
// zero, negative or not a number.
template <FloatLanes Value>
[[gnu::always_inline]] inline IndexOf<Value> octaveOf(Value measure, int lowest) {
  const IndexOf<Value> octave = (std::bit_cast<IndexOf<Value>>(measure) >> 23) - lowest;
  const IndexOf<Value> held = octave > 0 ? (octave < 15 ? octave : 15) : 0;
  return measure > 0.0f ? held : 0;
}

// Thresholds by octave: how many lie in the octaves below, and the ones inside (not a number
// where there are fewer than two, which no comparison reaches).
struct OctaveThresholds {
  int lowest = 0;  // the float exponent of octave 0
  IntTable16 below{};
  FloatTable16 first{};
  FloatTable16 second{};
};

// Whether the thresholds fit that form (positive, ascending, at most two in an octave, all
// within sixteen octaves), and the tables when they do.
bool octaveThresholds(const float* thresholds, std::size_t count, OctaveThresholds& tables);

template <FloatLanes Value>
[[gnu::always_inline]] inline IndexOf<Value> countByOctave(Value measure, const OctaveThresholds& tables) {
  const IndexOf<Value> octave = octaveOf(measure, tables.lowest);
  return lookup(tables.below, octave) + (measure >= lookup(tables.first, octave) ? 1 : 0) +
         (measure >= lookup(tables.second, octave) ? 1 : 0);
}

}  // namespace Tessaro::Scope
