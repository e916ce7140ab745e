// Tests of scope/scope_modes: the skin-tone check, the clipping zebras and the gamut guard.
#include "scope_modes.h"

#include <gtest/gtest.h>

#include <limits>

#include "scope_test_colours.h"

namespace Tessaro::Scope {
namespace {

using Testing::expectColour;
using Testing::expectColourNear;

constexpr float kSkinTarget = 0.62f;
constexpr float kTolerance = 1e-6f;

Rgb skinOf(float r, float g, float b) {
  const float luma = rec709Luma(r, g, b);
  return skinCheck(r, g, b, luma, clamp01(luma), kSkinTarget);
}

// The colour the check paints for a pixel at full skin weight, from the tint rules.
struct SkinCase {
  const char* name;
  Rgb pixel;
  Rgb expected;
  float tolerance;
};

TEST(SkinCheck, GreyOrTint) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const SkinCase cases[] = {
      // Neutral pixels have no chroma along the skin line: dim grey, 0.42 v.
      {"neutral mid grey", {0.5f, 0.5f, 0.5f}, {0.21f, 0.21f, 0.21f}, kTolerance},
      {"neutral white", {1.0f, 1.0f, 1.0f}, {0.42f, 0.42f, 0.42f}, kTolerance},
      {"black", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f},
      // A saturated blue is far off the skin line.
      {"blue (luma 0.22928)", {0.1f, 0.2f, 0.9f}, {0.0962976f, 0.0962976f, 0.0962976f}, kTolerance},
      // Float highlights on the skin line: luma above 0.96 fails the gate though v is 1.
      {"over-range skin-coloured highlight", {1.6f, 1.2f, 0.95f}, {0.42f, 0.42f, 0.42f}, kTolerance},
      // Not a number in: luma not a number, v 0, the gate fails.
      {"not a number", {nan, 0.5f, 0.5f}, {0.0f, 0.0f, 0.0f}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectColourNear(skinOf(c.pixel.r, c.pixel.g, c.pixel.b), c.expected, c.tolerance);
  }
}

// Skin tones at three exposures against the target 0.62. The expected colours were worked
// out in double precision from the rules (weight S, tint by exposure, S tint + (1 - S) grey);
// single precision stays within 1e-5 of them.
TEST(SkinCheck, TintFollowsExposure) {
  const SkinCase cases[] = {
      {"under-exposed skin turns blue (luma 0.261, S 0.990)",
       {0.36f, 0.24f, 0.18f},
       {0.3318065f, 0.3813176f, 0.6011467f},
       1e-5f},
      {"on-target skin turns green (luma 0.618, S 0.871)",
       {0.80f, 0.58f, 0.46f},
       {0.6569639f, 0.6172624f, 0.3807947f},
       1e-5f},
      {"over-exposed skin turns red (luma 0.878, S 0.848)",
       {0.98f, 0.86f, 0.76f},
       {0.9037865f, 0.5079804f, 0.4613651f},
       1e-5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectColourNear(skinOf(c.pixel.r, c.pixel.g, c.pixel.b), c.expected, c.tolerance);
  }
}

struct ZebraCase {
  const char* name;
  int x;
  int row;
  int phase;
  bool odd;
};

TEST(ClippingZebra, BandsAndPhase) {
  const ZebraCase cases[] = {
      {"origin", 0, 0, 0, false},
      {"last column of the first band", 5, 0, 0, false},
      {"first column of the second band", 6, 0, 0, true},
      {"one row down shifts the band", 5, 1, 0, true},
      {"diagonal: x + row constant keeps the band", 3, 4, 0, true},
      {"phase 1 moves the stripe by one pixel", 5, 0, 1, true},
      {"phase 6 flips every band", 0, 0, 6, true},
      {"phase 31", 0, 0, 31, true},  // (0 + 31) / 6 = 5
      {"phase 12 restores the pattern", 0, 0, 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zebraOddBand(c.x, c.row, c.phase), c.odd);
  }
}

TEST(ClippingZebra, Colours) {
  const Rgb source{0.3f, 0.4f, 0.5f};
  struct Case {
    const char* name;
    float v;
    bool odd;
    Rgb expected;
  };
  const Case cases[] = {
      {"highlight, even band", 0.95f, false, {0.98f, 0.14f, 0.16f}},
      {"highlight, odd band", 1.0f, true, {0.98f, 0.94f, 0.86f}},
      {"shadow at lowClip, even band", 0.03f, false, {0.14f, 0.56f, 1.0f}},
      {"shadow, odd band", 0.0f, true, {0.04f, 0.06f, 0.16f}},
      {"mid-tone keeps the source", 0.5f, true, source},
      {"just below highClip keeps the source", 0.9499999f, false, source},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectColour(clippingZebra(source, c.v, c.odd, 0.95f, 0.03f), c.expected);
  }
  // Thresholds that overlap cannot come from the page, but the highlight test wins.
  expectColour(clippingZebra(source, 0.5f, false, 0.4f, 0.6f), {0.98f, 0.14f, 0.16f});
}

struct GamutCase {
  const char* name;
  Rgb pixel;
  float ceiling;
  Rgb expected;
  float tolerance;
};

TEST(GamutGuard, GreyOrMagenta) {
  const GamutCase cases[] = {
      {"saturated red at the default ceiling is full magenta",
       {1.0f, 0.0f, 0.0f},
       0.82f,
       {1.0f, 0.12f, 0.68f},
       0.0f},
      {"neutral grey shows 0.58 v", {0.5f, 0.5f, 0.5f}, 0.82f, {0.29f, 0.29f, 0.29f}, kTolerance},
      {"near-black has no saturation",
       {0.0001f, 0.0f, 0.0f},
       0.82f,
       {0.58f * 0.2126f * 0.0001f, 0.58f * 0.2126f * 0.0001f, 0.58f * 0.2126f * 0.0001f},
       kTolerance},
      // Saturation 1 but chroma only 0.1: too dark to flag.
      {"dark saturated pixel is not flagged",
       {0.1f, 0.0f, 0.0f},
       0.82f,
       {0.58f * 0.02126f, 0.58f * 0.02126f, 0.58f * 0.02126f},
       kTolerance},
      // Saturation 0.9 against 0.82: g = 0.08 / 0.18, k = 0.6944, luma 0.2913.
      {"just over the ceiling is 69 percent magenta",
       {1.0f, 0.1f, 0.1f},
       0.82f,
       {0.7460764f, 0.1349653f, 0.5238541f},
       1e-5f},
      // Ceiling 0.98: the divisor stays 0.05, g = 0.02 / 0.05 = 0.4 and k = 0.67 at saturation 1.
      {"a ceiling above 0.95 never reaches full magenta",
       {1.0f, 0.0f, 0.0f},
       0.98f,
       {0.7106916f, 0.1210916f, 0.4962916f},
       1e-5f},
      // Saturation 0.5, luma 0.48504.
      {"below the ceiling is grey",
       {0.8f, 0.4f, 0.4f},
       0.82f,
       {0.2813232f, 0.2813232f, 0.2813232f},
       kTolerance},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float v = clamp01(rec709Luma(c.pixel.r, c.pixel.g, c.pixel.b));
    expectColourNear(gamutGuard(c.pixel.r, c.pixel.g, c.pixel.b, v, c.ceiling, gamutDivisor(c.ceiling)),
                     c.expected, c.tolerance);
  }
}

}  // namespace
}  // namespace Tessaro::Scope
