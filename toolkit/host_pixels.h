// How the transfers see a host image: its pixel format, decided once per call, and the
// span of one row that lies inside the image's bounds, addressed once per row.
#pragma once

#include <cstring>

#include "ofxsImageEffect.h"

namespace Tessaro {

enum class PixelFormat { Unsupported, Byte, Short, Float };

struct HostLayout {
  PixelFormat format = PixelFormat::Unsupported;
  int channels = 0;  // 3 for RGB, 4 for RGBA; 0 when unsupported
  int bytesPerPixel = 0;
};

// Only byte, short and float RGB or RGBA are converted: the effects never ask for other
// images, and touching more than a pixel's own bytes of one would read or write past it.
inline HostLayout hostLayout(const OFX::Image& image) {
  HostLayout layout;
  switch (image.getPixelComponents()) {
    case OFX::ePixelComponentRGBA:
      layout.channels = 4;
      break;
    case OFX::ePixelComponentRGB:
      layout.channels = 3;
      break;
    default:
      return {};
  }
  int bytesPerChannel = 0;
  switch (image.getPixelDepth()) {
    case OFX::eBitDepthUByte:
      layout.format = PixelFormat::Byte;
      bytesPerChannel = 1;
      break;
    case OFX::eBitDepthUShort:
      layout.format = PixelFormat::Short;
      bytesPerChannel = 2;
      break;
    case OFX::eBitDepthFloat:
      layout.format = PixelFormat::Float;
      bytesPerChannel = 4;
      break;
    default:
      return {};
  }
  layout.bytesPerPixel = layout.channels * bytesPerChannel;
  return layout;
}

// The columns [first, last) (relative to the rectangle) of rectangle row y that the image
// holds, and the host coordinates of column `first`. Empty when the row lies outside.
struct HostRowSpan {
  int first = 0;
  int last = 0;
  int hostX = 0;
  int hostY = 0;
  bool empty() const { return first >= last; }
};

inline HostRowSpan hostRowSpan(const OFX::Image& image, const OfxRectI& rect, int y) {
  const OfxRectI& bounds = image.getBounds();
  HostRowSpan span;
  span.hostY = rect.y1 + y;
  if (span.hostY < bounds.y1 || span.hostY >= bounds.y2) return span;
  const int hostFirst = rect.x1 > bounds.x1 ? rect.x1 : bounds.x1;
  const int hostLast = rect.x2 < bounds.x2 ? rect.x2 : bounds.x2;
  if (hostFirst >= hostLast) return span;
  span.first = hostFirst - rect.x1;
  span.last = hostLast - rect.x1;
  span.hostX = hostFirst;
  return span;
}

// Unaligned-safe channel access: padded rows may leave a row start off the type's alignment.
template <typename T>
inline T loadChannel(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof(T));
  return value;
}

template <typename T>
inline void storeChannel(unsigned char* at, T value) {
  std::memcpy(at, &value, sizeof(T));
}

}  // namespace Tessaro
