// Row runs: where a row needs the full formula and where the matte amount is exactly 0 or
// exactly the opacity.
#include "bars_spans.h"

#include <gtest/gtest.h>

namespace Tessaro::Bars {
namespace {

// Checks the four column boundaries that rowSpans returns for one row against a table of frames.
// The boundaries cut the row into outer, full formula, inner, full formula and outer again, each
// run half-open, so two equal boundaries mean an empty run. The window's shape and border come
// from the parameter builders, or from default parameters where a case gives {}.
struct SpanCase {
  const char* name;
  int width;
  int height;
  BarsParams params;
  int y;
  RowSpans expected;
};

BarsParams bordered() {
  BarsParams params;
  params.hairlineBorder = true;
  return params;
}

// The cases rely on preset 10 giving a window as wide as it is high: a 5 x 3 frame leaves columns
// 1 to 3 inside.
BarsParams square() {
  BarsParams params;
  params.preset = 10;
  return params;
}

BarsParams squareBordered() {
  BarsParams params = square();
  params.hairlineBorder = true;
  return params;
}

// In a 1920 x 1080 frame this window is 607.5 wide, from 656.25 to 1263.75. Columns 655 and 656
// therefore need the full formula and 657 is the first inner one.
BarsParams vertical() {
  BarsParams params;
  params.preset = 12;
  return params;
}

// 1920 x 1080 at 2.39: the window spans the full width and rows 138.33 to 941.67.
TEST(RowSpans, RunsOfEachKindOfRow) {
  const SpanCase cases[] = {
      {"middle row: only the outermost columns are on the edge", 1920, 1080, {}, 540, {0, 1, 1919, 1920}},
      {"bar row: all outer", 1920, 1080, {}, 0, {960, 960, 960, 960}},
      {"row on the soft edge: all full formula", 1920, 1080, {}, 138, {0, 960, 960, 1920}},
      {"first row inside: all inner but the ends", 1920, 1080, {}, 139, {0, 1, 1919, 1920}},
      {"border widens the edge runs to 2 columns", 1920, 1080, bordered(), 540, {0, 2, 1918, 1920}},
      {"9:16 pillarbox: bars, edge, picture, edge, bars",
       1920,
       1080,
       vertical(),
       540,
       {655, 657, 1263, 1265}},
      {"5 x 5 square: half a pixel inside is already inner", 5, 5, square(), 4, {0, 0, 5, 5}},
      {"5 x 3, square window over columns 1 to 4", 5, 3, square(), 1, {1, 1, 4, 4}},
      {"the same with the border: the middle column alone is inner", 5, 3, squareBordered(), 1, {0, 2, 3, 5}},
      {"one pixel", 1, 1, square(), 0, {0, 0, 1, 1}},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameGeometry g = frameGeometry(c.width, c.height, c.params);
    // rowSpans takes the row's distance from the window's centre, not its index, so both calls
    // must use the same geometry.
    const RowSpans spans = rowSpans(g, axisDistance(c.y, g.cy));
    EXPECT_EQ(spans.outerLeft, c.expected.outerLeft);
    EXPECT_EQ(spans.innerLeft, c.expected.innerLeft);
    EXPECT_EQ(spans.innerRight, c.expected.innerRight);
    EXPECT_EQ(spans.outerRight, c.expected.outerRight);
  }
}

}  // namespace
}  // namespace Tessaro::Bars
