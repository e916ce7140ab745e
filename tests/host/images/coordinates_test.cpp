// Tests of canonical and pixel rectangles: outward rounding, render scale, pixel aspect
// ratio, and the tolerance that keeps a ratio such as 0.9 from adding a pixel.
#include "ofxhost/coordinates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ofxhost {
namespace {

// Checks pixelRect, canonicalRect, scaledLength and usableRect against tables of worked cases. In
// pixelRect x is multiplied by the scale and divided by the pixel aspect ratio, while y is only
// scaled; lower edges round down and upper edges round up.
struct PixelRectCase {
  const char* name;
  OfxRectD canonical;
  double scale;
  double pixelAspect;
  OfxRectI expected;
};

TEST(Coordinates, CanonicalRectanglesRoundOutwardsToPixels) {
  const PixelRectCase cases[] = {
      {"full resolution", {0, 0, 64, 48}, 1.0, 1.0, {0, 0, 64, 48}},
      {"half scale", {0, 0, 64, 48}, 0.5, 1.0, {0, 0, 32, 24}},
      {"half scale of odd sides", {0, 0, 33, 17}, 0.5, 1.0, {0, 0, 17, 9}},
      {"quarter scale", {0, 0, 33, 17}, 0.25, 1.0, {0, 0, 9, 5}},
      {"fractions round outwards", {-3.2, -1, 4.1, 2.5}, 1.0, 1.0, {-4, -1, 5, 3}},
      {"anamorphic", {0, 0, 128, 48}, 1.0, 2.0, {0, 0, 64, 48}},
      {"anamorphic at half scale", {0, 0, 130, 48}, 0.5, 2.0, {0, 0, 33, 24}},
      {"0.9 does not grow a whole region", {0, 0, 100 * 0.9, 10}, 0.5, 0.9, {0, 0, 50, 5}},
  };
  for (const PixelRectCase& c : cases) {
    SCOPED_TRACE(c.name);
    // At scale 0.5 and ratio 2, a width of 130 gives 130 * 0.5 / 2 = 32.5, hence 33. With a ratio
    // of 0.9 the division may land a hair above 50, which plain rounding up would turn into 51.
    const OfxRectI r = pixelRect(c.canonical, c.scale, c.pixelAspect);
    EXPECT_EQ(r.x1, c.expected.x1);
    EXPECT_EQ(r.y1, c.expected.y1);
    EXPECT_EQ(r.x2, c.expected.x2);
    EXPECT_EQ(r.y2, c.expected.y2);
    // Back to canonical and to pixels again: the same pixels.
    const OfxRectI again = pixelRect(canonicalRect(r, c.scale, c.pixelAspect), c.scale, c.pixelAspect);
    EXPECT_EQ(again.x1, r.x1);
    EXPECT_EQ(again.x2, r.x2);
    EXPECT_EQ(again.y1, r.y1);
    EXPECT_EQ(again.y2, r.y2);
  }
}

// Lengths round up, so 33 at 0.5 is 16.5 and becomes 17, and one pixel at 0.25 stays one. Only a
// length of zero gives zero.
TEST(Coordinates, ScaledSidesNeverVanish) {
  const struct {
    int pixels;
    double scale;
    int expected;
  } cases[] = {{64, 1.0, 64}, {64, 0.5, 32},  {33, 0.5, 17}, {1, 0.25, 1},
               {3, 0.25, 1},  {100, 0.3, 30}, {0, 0.5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels << " at " << c.scale);
    EXPECT_EQ(scaledLength(c.pixels, c.scale), c.expected);
  }
}

// Empty is usable, inverted is not. A side of 1e12 is finite but doesn't fit a 32-bit pixel
// coordinate.
TEST(Coordinates, UnusableRectanglesFromAPlugin) {
  // Ordered comparisons with NaN are false, so a test for inverted edges alone would let it
  // through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    OfxRectD rect;
    bool usable;
  } cases[] = {
      {"ordinary", {0, 0, 10, 10}, true},     {"empty", {5, 5, 5, 5}, true},
      {"inverted", {10, 0, 0, 10}, false},    {"not a number", {0, 0, nan, 10}, false},
      {"infinite", {-inf, 0, 10, 10}, false}, {"beyond any image", {0, 0, 1e12, 10}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(usableRect(c.rect, 1.0, 1.0), c.usable);
  }
}

}  // namespace
}  // namespace ofxhost
