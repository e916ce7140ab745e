// Tests of scope/scope_zones: the band edges of both look-ups, and the proof that the band
// classifiers the row loops use give the formulas' colours for every input.
#include "scope_zones.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "scope_test_colours.h"

namespace Tessaro::Scope {
namespace {

using Testing::expectColour;
using Testing::nextDown;
using Testing::nextUp;
using Testing::sameColour;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Colours that more than one case below expects. They are compared with exact equality, so each
// literal has to be the same float as the look-up's own.
constexpr Rgb kCrush{0.24f, 0.04f, 0.46f};
constexpr Rgb kYellow{0.96f, 0.86f, 0.14f};
constexpr Rgb kOrange{0.98f, 0.48f, 0.08f};
constexpr Rgb kRed{0.94f, 0.09f, 0.12f};

// The fields follow the argument order of falseColorZone, with highClip before lowClip. Swapping
// two thresholds in a row still compiles.
struct FalseColorCase {
  const char* name;
  float v;
  float highClip;
  float lowClip;
  Rgb expected;
};

// A band includes its lower edge, except that v equal to lowClip is still crushed. The last four
// rows move the clips into the fixed bands: lowClip 0.2 crushes v = 0.15 although that is past
// 0.10, while highClip 0.75 leaves v = 0.78 light grey because it only counts from 0.82 up. With
// highClip 0.85 the orange band starts at about 0.80, so 0.82 is orange at once and no yellow is
// left.
TEST(FalseColorZone, BandEdges) {
  const float high = 0.95f;
  const float low = 0.03f;
  const FalseColorCase cases[] = {
      {"exactly at lowClip is crushed", low, high, low, kCrush},
      {"black is crushed", 0.0f, high, low, kCrush},
      {"just above lowClip", nextUp(low), high, low, {0.06f, 0.16f, 0.72f}},
      {"just below 0.10", nextDown(0.10f), high, low, {0.06f, 0.16f, 0.72f}},
      {"at 0.10", 0.10f, high, low, {0.08f, 0.56f, 0.86f}},
      {"at 0.22", 0.22f, high, low, {0.22f, 0.24f, 0.26f}},
      {"at 0.38", 0.38f, high, low, {0.16f, 0.74f, 0.28f}},
      {"at 0.46", 0.46f, high, low, {0.46f, 0.48f, 0.50f}},
      {"at 0.54", 0.54f, high, low, {0.96f, 0.54f, 0.62f}},
      {"at 0.68", 0.68f, high, low, {0.72f, 0.72f, 0.74f}},
      {"just below 0.82", nextDown(0.82f), high, low, {0.72f, 0.72f, 0.74f}},
      {"at 0.82", 0.82f, high, low, kYellow},
      {"just below highClip - 0.05", nextDown(high - 0.05f), high, low, kYellow},
      {"at highClip - 0.05", high - 0.05f, high, low, kOrange},
      {"just below highClip", nextDown(high), high, low, kOrange},
      {"exactly at highClip", high, high, low, kRed},
      {"full scale", 1.0f, high, low, kRed},
      {"a high lowClip takes over the band above 0.10", 0.15f, high, 0.2f, kCrush},
      {"a low highClip leaves the fixed band below 0.82", 0.78f, 0.75f, low, {0.72f, 0.72f, 0.74f}},
      {"a low highClip is red from 0.82 up", 0.82f, 0.75f, low, kRed},
      {"highClip 0.85 makes 0.82 orange", 0.82f, 0.85f, low, kOrange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectColour(falseColorZone(c.v, c.highClip, c.lowClip), c.expected);
  }
}

struct StopCase {
  const char* name;
  float v;
  Rgb expected;
};

// Raising a linear level to 1 / 2.2 gives the encoded value that the zone look-up takes. Stops are
// log2(level / 0.18): 0.36 gives +1, 0.045 gives -2 and full scale gives log2(1 / 0.18) = 2.47.
TEST(StopZone, Bands) {
  const StopCase cases[] = {
      {"black is far below -4.5 stops", 0.0f, {0.08f, 0.04f, 0.16f}},
      {"below the black floor", -0.5f, {0.08f, 0.04f, 0.16f}},
      {"18 % grey on a 2.2 curve", std::pow(0.18f, 1.0f / 2.2f), {0.24f, 0.78f, 0.32f}},
      {"one stop over", std::pow(0.36f, 1.0f / 2.2f), {0.74f, 0.88f, 0.24f}},
      {"two stops under", std::pow(0.045f, 1.0f / 2.2f), {0.08f, 0.46f, 0.84f}},
      {"full scale is 2.47 stops over", 1.0f, {0.94f, 0.08f, 0.14f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectColour(stopZone(c.v), c.expected);
  }
  // The round trip through the curve is not exact in floats, hence the tolerance here. The black
  // check is only an upper bound and does not pin the exact value.
  EXPECT_NEAR(stopsFromMiddleGrey(std::pow(0.18f, 1.0f / 2.2f)), 0.0f, 1e-5f);
  EXPECT_LT(stopsFromMiddleGrey(0.0f), -30.0f);
}

// Each threshold is where the formula crosses its edge: the float below it is still in the
// lower band, the threshold itself in the upper one.
TEST(StopZone, ThresholdsSitOnTheFormulasEdges) {
  // There is one edge fewer than there are bands. Edges are in stops and thresholds in encoded
  // values; the pair of checks ties them together to a single float, so a change to the formula
  // that moves a crossing has to move its threshold too.
  for (int i = 0; i < kStopBands - 1; ++i) {
    SCOPED_TRACE(::testing::Message() << "edge " << kStopEdges[i]);
    EXPECT_LT(stopsFromMiddleGrey(nextDown(kStopThresholds[i])), kStopEdges[i]);
    EXPECT_GE(stopsFromMiddleGrey(kStopThresholds[i]), kStopEdges[i]);
  }
}

// Every float within 2^14 steps of each threshold, every 64th float of 0 to 1, and the
// values outside 0..1 (including not a number) get the formula's colour.
TEST(StopZone, ClassifierEqualsFormula) {
  // Returns false on a mismatch so that the loops stop at the first one instead of reporting
  // thousands. The hexfloat output shows the exact value. stopBand must give a valid index into
  // kStopColors for every v, not a number included.
  auto check = [](float v) {
    if (!sameColour(kStopColors[stopBand(v)], stopZone(v))) {
      ADD_FAILURE() << "v = " << std::hexfloat << v << " band " << stopBand(v);
      return false;
    }
    return true;
  };
  constexpr int kWindow = 1 << 14;
  for (const float threshold : kStopThresholds) {
    // For positive floats the bit patterns rise in the same order as the values, so counting the
    // bits up visits each neighbouring float: 2 x 16384 + 1 = 32769 per threshold.
    const auto bits = std::bit_cast<std::uint32_t>(threshold);
    for (std::uint32_t b = bits - kWindow; b <= bits + kWindow; ++b) {
      if (!check(std::bit_cast<float>(b))) return;
    }
  }
  const auto one = std::bit_cast<std::uint32_t>(1.0f);
  // Steps of 64 in the bits are not even steps in value: 0.5 to 1 gets 131072 samples, and so does
  // every halving below it. The pattern of 1.0 divides by 64, so the loop ends exactly on 1.
  for (std::uint32_t b = 0; b <= one; b += 64) {
    if (!check(std::bit_cast<float>(b))) return;
  }
  for (const float v : {-kInf, -1.0f, -0.0f, 1.0f, nextUp(1.0f), 2.0f, 1e30f, kInf, kNaN}) {
    if (!check(v)) return;
  }
}

// For thresholds across and beyond their ranges, every float within 8 steps of each band
// edge and every 1024th float of 0 to 1 get the formula's colour.
TEST(FalseColorZone, ClassifierEqualsFormula) {
  // Each pair is highClip, lowClip. Some put a threshold on a fixed edge, such as lowClip 0.10 or
  // 0.22, and 0.87 puts highClip - 0.05 next to 0.82; the later ones are not finite or lie outside
  // 0..1.
  const float pairs[][2] = {
      {0.95f, 0.03f}, {0.7f, 0.0f},  {1.0f, 0.2f},  {0.75f, 0.15f}, {0.85f, 0.10f}, {0.82f, 0.22f},
      {0.87f, 0.1f},  {kNaN, 0.03f}, {0.95f, kNaN}, {kInf, -kInf},  {-kInf, kInf},  {5.0f, -1.0f},
  };
  const auto one = std::bit_cast<std::uint32_t>(1.0f);
  for (const auto& pair : pairs) {
    const float high = pair[0];
    const float low = pair[1];
    SCOPED_TRACE(::testing::Message() << "highClip " << high << ", lowClip " << low);
    const FalseColorBands bands = makeFalseColorBands(high, low);
    std::vector<float> values;
    for (const float edge : {low, 0.10f, 0.22f, 0.38f, 0.46f, 0.54f, 0.68f, 0.82f, high - 0.05f, high}) {
      // An edge that is not finite has no neighbourhood to step through; infinities and not a
      // number are still tried as v below.
      if (!std::isfinite(edge)) continue;
      float below = edge;
      float above = edge;
      values.push_back(edge);
      // The coarse sweep strides over 1023 floats at a time and could miss an edge that is off by
      // one, so each edge adds itself and 16 neighbours.
      for (int step = 0; step < 8; ++step) {
        below = nextDown(below);
        above = nextUp(above);
        values.push_back(below);
        values.push_back(above);
      }
    }
    for (std::uint32_t b = 0; b <= one; b += 1024) values.push_back(std::bit_cast<float>(b));
    for (const float v : {-kInf, -1.0f, 2.0f, kInf, kNaN}) values.push_back(v);
    for (const float v : values) {
      if (!sameColour(kFalseColors[falseColorBand(v, bands)], falseColorZone(v, high, low))) {
        ADD_FAILURE() << "v = " << std::hexfloat << v;
        return;
      }
    }
  }
}

}  // namespace
}  // namespace Tessaro::Scope
