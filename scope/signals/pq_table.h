// PQ display light (SMPTE ST 2084) over its 10000 cd/m² peak at 2049 code values 0, 1/2048,
// ... 1, computed when the plug-in is compiled, in double precision from the published
// constants, and rounded to float (16 KiB with the steps). The pixel loops interpolate it
// linearly: within 1.5e-5 of the curve's light from code value 0.1 (0.32 cd/m², 6.3 stops
// under middle grey) up and within 5e-6 from 0.3, and the same table on every platform.
#pragma once

#include <array>

#include "exact_math.h"
#include "hdr.h"

namespace Tessaro::Scope::Signals {

inline constexpr int kPqTableSteps = 2048;

// Each entry is the level at its code value and the step to the next entry, side by side, so
// that one 64-bit load fetches both (one multiply-add interpolates).
struct PqEntry {
  float level;
  float step;
};

static_assert(sizeof(PqEntry) == 8, "an entry is fetched as one 64-bit value");

// The last entry is the peak, with a step of 0.
struct PqTable {
  std::array<PqEntry, kPqTableSteps + 1> entries;
};

constexpr double pqLightOverPeak(double code) {
  if (code <= 0.0) return 0.0;
  const double n = exactPow(code, 1.0 / Pq::kM2);
  const double excess = n - Pq::kC1;
  if (excess <= 0.0) return 0.0;
  return exactPow(excess / (Pq::kC2 - Pq::kC3 * n), 1.0 / Pq::kM1);
}

constexpr PqTable makePqTable() {
  PqTable table{};
  for (int i = 0; i <= kPqTableSteps; ++i) {
    table.entries[i].level = static_cast<float>(pqLightOverPeak(static_cast<double>(i) / kPqTableSteps));
  }
  for (int i = 0; i < kPqTableSteps; ++i) {
    table.entries[i].step = table.entries[i + 1].level - table.entries[i].level;
  }
  return table;
}

inline constexpr PqTable kPqTable = makePqTable();

}  // namespace Tessaro::Scope::Signals
