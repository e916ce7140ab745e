// Tests of scope/scope_geometry: the scale bar and histogram box on several frame sizes,
// the zebra phase over time and the mode clamp.
#include "scope_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tessaro::Scope {
namespace {

// Rows fill these fields by position, nested structs included, so reordering members can shift
// expected values without a compile error.
struct GeometryCase {
  const char* name;
  int width;
  int height;
  ScaleBarGeometry bar;
  HistogramBox box;
};

TEST(ScopeGeometry, ScaleBarAndHistogramBox) {
  // {thickness, margin, side, top, bottom}, {width, height, left, top}
  const GeometryCase cases[] = {
      {"HD", 1920, 1080, {38, 25, 268, 1017, 1055}, {537, 194, 1335, 852}},
      {"UHD", 3840, 2160, {77, 51, 537, 2032, 2109}, {1075, 388, 2669, 1703}},
      {"small square: minimum box, cut at column -76", 100, 100, {12, 10, 14, 78, 90}, {160, 84, -76, 0}},
      {"512 square", 512, 512, {18, 12, 71, 482, 500}, {160, 92, 336, 404}},
      {"one pixel", 1, 1, {12, 10, 0, -21, -9}, {160, 84, -175, -99}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In each row bottom is height less margin and top is bottom less thickness: for HD, 1080 - 25
    // = 1055 and 1055 - 38 = 1017. Neither is clamped to the frame, so a height of 1 gives -9 and
    // -21.
    const ScaleBarGeometry bar = scaleBarGeometry(c.width, c.height);
    EXPECT_EQ(bar.thickness, c.bar.thickness);
    EXPECT_EQ(bar.margin, c.bar.margin);
    EXPECT_EQ(bar.side, c.bar.side);
    EXPECT_EQ(bar.top, c.bar.top);
    EXPECT_EQ(bar.bottom, c.bar.bottom);
    // The box keeps a gap of at least 16 at the right and bottom in these rows, even when left
    // turns negative: 100 - 160 - 16 = -76.
    const HistogramBox box = histogramBox(c.width, c.height);
    EXPECT_EQ(box.width, c.box.width);
    EXPECT_EQ(box.height, c.box.height);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
  }
}

struct PhaseCase {
  const char* name;
  double time;
  // Expected step within a cycle of 32, so 0 to 31.
  int phase;
};

TEST(ScopeGeometry, ZebraPhase) {
  // Converting NaN or infinity to an integer is undefined in C++, so these rows pin a defined
  // result, phase 0.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Expected phases are floor(1.5 * time) modulo 32: time 22 gives 33, hence 1, and time -1 gives
  // -2, which wraps up to 30.
  const PhaseCase cases[] = {
      {"frame 0", 0.0, 0},
      {"frame 1: 1.5 steps", 1.0, 1},
      {"frame 2: 3 steps", 2.0, 3},
      {"frame 21: 31.5 steps", 21.0, 31},
      {"frame 22 wraps: 33 steps", 22.0, 1},
      {"just below a step", 0.6666, 0},
      {"negative time: floor(-1.5) = -2", -1.0, 30},
      {"large time stays exact", 1e15, 0},
      {"beyond the int range", 3e10 + 1.0, static_cast<int>(static_cast<long long>(4.5e10 + 1.0) & 31)},
      {"not a number", nan, 0},
      {"infinite", inf, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zebraPhase(c.time), c.phase);
  }
}

TEST(ScopeGeometry, ModeClamp) {
  // Pairs of input and expected mode, with both int extremes. The smallest int is written as a
  // subtraction because 2147483648 does not fit an int.
  const int cases[][2] = {{-2147483647 - 1, 0}, {-1, 0}, {0, 0}, {3, 3}, {5, 5}, {6, 6}, {7, 6},
                          {2147483647, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(clampMode(c[0]), c[1]);
  }
}

}  // namespace
}  // namespace Tessaro::Scope
