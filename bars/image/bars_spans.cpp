// Row runs by binary search over the right half of the row.
#include "bars_spans.h"

#include <algorithm>

namespace Tessaro::Bars {
namespace {

// The first column in [first, last) for which `holds` is false, given that it holds on a
// prefix of the range.
template <typename Predicate>
int endOfPrefix(int first, int last, Predicate holds) {
  while (first < last) {
    const int middle = first + (last - first) / 2;
    if (holds(middle)) {
      first = middle + 1;
    } else {
      last = middle;
    }
  }
  return first;
}

}  // namespace

RowSpans rowSpans(const FrameGeometry& g, float ay) {
  const int width = g.width;
  const int half = width / 2;  // columns [half, width) are the right half, the middle one included
  const auto distance = [&](int x) { return windowDistance(g, axisDistance(x, g.cx), ay); };
  const int innerEnd = endOfPrefix(half, width, [&](int x) { return isInner(g, distance(x)); });
  const int outerStart = endOfPrefix(innerEnd, width, [&](int x) { return !isOuter(g, distance(x)); });

  // Column x of the left half mirrors column width - 1 - x; clamping at `half` keeps the
  // middle column of an odd row in the right half only.
  RowSpans spans;
  spans.innerRight = innerEnd;
  spans.outerRight = outerStart;
  spans.innerLeft = std::min(width - innerEnd, half);
  spans.outerLeft = std::min(width - outerStart, spans.innerLeft);
  return spans;
}

}  // namespace Tessaro::Bars
