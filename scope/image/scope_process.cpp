// processVeyraScope: the scope's image function. Per frame: the early exit, the clamps, the
// zebra phase, the histogram and the overlay geometry; then scopeRow over every row.
#include "scope_process.h"

#include <algorithm>

#include "parallel_rows.h"

namespace Tessaro::Scope {

namespace {
// At or below this opacity the scope would not show; not a number also lands here.
constexpr float kLeastOpacity = 0.0001f;
}  // namespace

bool showsScope(const ScopeParams& params) { return params.active && params.opacity > kLeastOpacity; }

void processVeyraScope(const FloatImage& source, FloatImage& destination, const ScopeParams& params,
                       bool rowsBottomUp) {
  destination.allocate(source.width, source.height);

  if (!showsScope(params)) {
    const std::ptrdiff_t rowValues = static_cast<std::ptrdiff_t>(source.width) * 4;
    parallelForRows(source.height, [&](int y) { std::copy_n(source.row(y), rowValues, destination.row(y)); });
    return;
  }

  const ScopeFrame frame = makeScopeFrame(source, params, rowsBottomUp);
  if (source.height <= 0) return;
  parallelForRows(source.height, [&](int y) { scopeRow(frame, source.row(y), destination.row(y), y); });
}

}  // namespace Tessaro::Scope
