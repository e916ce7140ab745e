// FloatImage sizing.
#include "float_image.h"

namespace Tessaro {

void FloatImage::allocate(int newWidth, int newHeight) {
  width = newWidth > 0 ? newWidth : 0;
  height = newHeight > 0 ? newHeight : 0;
  // assign() reuses the storage when it is large enough and zeroes every value.
  data.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f);
}

}  // namespace Tessaro
