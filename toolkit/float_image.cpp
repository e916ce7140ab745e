// FloatImage sizing.
#include "float_image.h"

#include <algorithm>

#include "parallel_rows.h"

namespace Tessaro {

void FloatImage::allocate(int newWidth, int newHeight) {
  width = newWidth > 0 ? newWidth : 0;
  height = newHeight > 0 ? newHeight : 0;
  // resize() reuses the storage when it is large enough and leaves the values unset (see
  // FrameAllocator); every row is then zeroed, the rows spread over the host's threads.
  data.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const std::size_t rowValues = static_cast<std::size_t>(width) * 4;
  parallelForRows(height, [&](int y) { std::fill_n(row(y), rowValues, 0.0f); });
}

}  // namespace Tessaro
