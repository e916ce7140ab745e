// The per-frame tables of the count by octave.
#include "band_count.h"

#include <bit>
#include <limits>

namespace Tessaro::Scope {

namespace {
// Files ascending thresholds under sixteen float exponents for countByOctave. A false answer can
// leave the tables partly filled, so they may be read only after true.
template <typename Lanes, typename Value>
void put(Table16<Lanes>& table, int index, Value value) {
  table.half[index / 8][index % 8] = value;
}
}  // namespace

bool octaveThresholds(const float* thresholds, std::size_t count, OctaveThresholds& tables) {
  constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  if (count == 0 || !(thresholds[0] > 0.0f)) return false;
  // For a positive float the shift leaves the biased exponent: 127 for 1.0, 128 for 3.0.
  tables.lowest = std::bit_cast<int>(thresholds[0]) >> 23;
  int inOctave[16] = {};
  for (int i = 0; i < 16; ++i) {
    put(tables.first, i, kNone);
    put(tables.second, i, kNone);
  }
  for (std::size_t k = 0; k < count; ++k) {
    const float threshold = thresholds[k];
    // The negated test also refuses equal values and not a number.
    if (k > 0 && !(threshold > thresholds[k - 1])) return false;
    const int octave = (std::bit_cast<int>(threshold) >> 23) - tables.lowest;
    if (octave > 15 || inOctave[octave] == 2) return false;
    put(inOctave[octave] == 0 ? tables.first : tables.second, octave, threshold);
    ++inOctave[octave];
  }
  int below = 0;
  // Thresholds 1.0, 1.5 and 3.0 give 0, 2, 3, 3 and so on; a measure of 2.5 then counts 2.
  for (int octave = 0; octave < 16; ++octave) {
    put(tables.below, octave, below);
    below += inOctave[octave];
  }
  return true;
}

}  // namespace Tessaro::Scope
