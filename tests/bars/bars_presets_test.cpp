// targetRatio: the preset table and the clamp of the custom ratio.
#include "bars_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Tessaro::Bars {
namespace {

struct RatioCase {
  const char* name;
  int preset;
  // Rows for presets 1 to 12 hold a value here that differs from `expected`, so a preset that let
  // the custom ratio through would fail.
  float customRatio;
  float expected;
};

// The custom ratio is held to 0.45 to 3.5: 0.2 gives 0.45 and 9.0 gives 3.5. NaN must land on the
// lower bound, and an index outside 1 to 12 takes the same clamped path as preset 0.
TEST(TargetRatio, PresetsAndCustomClamp) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const RatioCase cases[] = {
      {"custom in range", 0, 1.7f, 1.7f},
      {"custom below the parameter range, above the clamp", 0, 0.47f, 0.47f},
      {"custom above the parameter range, below the clamp", 0, 3.4f, 3.4f},
      {"custom below the clamp", 0, 0.2f, 0.45f},
      {"custom above the clamp", 0, 9.0f, 3.5f},
      {"custom negative", 0, -2.0f, 0.45f},
      {"custom NaN", 0, kNaN, 0.45f},
      {"custom +inf", 0, kInf, 3.5f},
      {"custom -inf", 0, -kInf, 0.45f},
      {"2.39 ignores the custom ratio", 1, 0.7f, 2.39f},
      {"2.35", 2, 2.39f, 2.35f},
      {"2.76", 3, 2.39f, 2.76f},
      {"2.20", 4, 2.39f, 2.2f},
      {"2.00", 5, 2.39f, 2.0f},
      {"1.85", 6, 2.39f, 1.85f},
      {"1.66", 7, 2.39f, 1.66f},
      {"1.43", 8, 2.39f, 1.43f},
      {"1.33 is the six-decimal constant", 9, 2.39f, 1.333333f},
      {"1.00", 10, 2.39f, 1.0f},
      {"4:5", 11, 2.39f, 0.8f},
      {"9:16", 12, 2.39f, 0.5625f},
      {"index beyond the options reads the custom ratio", 13, 1.2f, 1.2f},
      {"large index, custom NaN", 1000, kNaN, 0.45f},
      {"negative index reads the custom ratio", -1, 2.9f, 2.9f},
  };
  for (const RatioCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built afresh for each row, so no setting carries over from the row before.
    BarsParams params;
    params.preset = c.preset;
    params.customRatio = c.customRatio;
    EXPECT_EQ(targetRatio(params), c.expected);
  }
}

TEST(TargetRatio, AcademyIsNotFourThirds) {
  BarsParams params;
  params.preset = 9;
  // Widening float to double is exact, so this pins the stored bits of 1.333333f.
  EXPECT_EQ(static_cast<double>(targetRatio(params)), 1.3333330154418945);
  // The two floats are only three representable steps apart; EXPECT_FLOAT_EQ, which accepts four,
  // would take them as equal.
  EXPECT_NE(targetRatio(params), 4.0f / 3.0f);
}

}  // namespace
}  // namespace Tessaro::Bars
