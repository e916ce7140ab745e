// Reframe taps: the clamp to the frame, the neighbours and the weights.
#include "bars_reframe.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace Tessaro::Bars {
namespace {

struct TapCase {
  const char* name;
  int pixel;
  float shift;
  int size;
  int first;
  int second;
  float weight;
};

TEST(ReframeTap, ClampsToTheFrameAndSplitsTheWeight) {
  const TapCase cases[] = {
      {"no shift", 5, 0.0f, 10, 5, 6, 0.0f},
      {"whole-pixel shift right", 5, 2.0f, 10, 3, 4, 0.0f},
      {"half-pixel shift", 5, 0.5f, 10, 4, 5, 0.5f},
      {"quarter-pixel shift left", 5, -0.25f, 10, 5, 6, 0.25f},
      {"before the first pixel repeats it", 1, 3.0f, 10, 0, 1, 0.0f},
      {"past the last pixel repeats it", 8, -5.0f, 10, 9, 9, 0.0f},
      {"last pixel has no right neighbour", 9, 0.0f, 10, 9, 9, 0.0f},
      {"between the last two", 9, 0.5f, 10, 8, 9, 0.5f},
      {"one-pixel axis", 0, -0.3f, 1, 0, 0, 0.0f},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Tap tap = reframeTap(c.pixel, c.shift, c.size);
    EXPECT_EQ(tap.first, c.first);
    EXPECT_EQ(tap.second, c.second);
    EXPECT_EQ(tap.weight, c.weight);
    EXPECT_EQ(tap.keep, 1.0f - c.weight);
  }
}

TEST(SampleBilinear, BlendsTheFourNeighboursPerChannel) {
  FloatImage image;
  image.allocate(2, 2);
  const float values[4][4] = {{0, 10, 100, 1}, {4, 20, 200, 0}, {8, 30, 300, 0.5f}, {12, 40, 400, 0.25f}};
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 4; ++c) image.pixel(i % 2, i / 2)[c] = values[i][c];
  }
  const Tap column = reframeTap(1, 0.25f, 2);  // x 0.75
  const Tap row = reframeTap(1, 0.5f, 2);      // y 0.5
  float rgba[4];
  sampleBilinear(image, column, row, rgba);
  const float expected[4] = {7.0f, 27.5f, 275.0f, 0.28125f};
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_FLOAT_EQ(rgba[c], expected[c]);
  }
}

// The runs cover the row in order, give every column exactly its own tap, and stay few.
TEST(ColumnRuns, EveryColumnGetsItsOwnTapFromAFewRuns) {
  struct RunCase {
    int width;
    float dx;
    std::size_t mostRuns;
  };
  const RunCase cases[] = {
      {3840, 384.0f, 2},          // whole pixels: the clamped columns, then one run
      {3840, 388.992f, 3},        // a fraction, and the last column without a right neighbour
      {3840, -1728.3f, 2},        // left, past the right edge
      {1920, 0.0004f * 1920, 8},  // a tiny shift: positions below 1 cross many powers of two
      {1, 0.3f, 1},
      {2, -0.5f, 2},
      {333, 149.85f, 2},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " columns shifted " << c.dx);
    const std::vector<ColumnRun> runs = columnRuns(c.width, c.dx);
    EXPECT_LE(runs.size(), c.mostRuns);
    int x = 0;
    for (const ColumnRun& run : runs) {
      ASSERT_EQ(run.begin, x);
      ASSERT_LT(run.begin, run.end);
      for (; x < run.end; ++x) {
        const Tap tap = reframeTap(x, c.dx, c.width);
        const std::ptrdiff_t first = run.first + run.step * (x - run.begin);
        ASSERT_EQ(first, 4 * tap.first) << x;
        ASSERT_EQ(first + run.gap, 4 * tap.second) << x;
        ASSERT_EQ(run.weight, tap.weight) << x;
        ASSERT_EQ(run.keep, tap.keep) << x;
      }
    }
    EXPECT_EQ(x, c.width);
  }
}

}  // namespace
}  // namespace Tessaro::Bars
