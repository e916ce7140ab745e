// Host image <-> float working image, with the master switch and split wipe on the way back.
//
// Each row is addressed once through the image's own bounds and signed row bytes, so
// top-down, bottom-up and padded layouts all work; the pixel format is decided once per call
// and each row runs a loop specialised for it.
#include "transfer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host_pixels.h"
#include "parallel_rows.h"

namespace Tessaro {

// The conversion constants are single-precision values with these exact bits.
static_assert(std::bit_cast<std::uint32_t>(kByteToFloat) == 0x3B808081u);
static_assert(std::bit_cast<std::uint32_t>(kShortToFloat) == 0x37800080u);
static_assert(std::bit_cast<std::uint32_t>(kFloatToByte) == 0x437F0000u);
static_assert(std::bit_cast<std::uint32_t>(kFloatToShort) == 0x477FFF00u);
static_assert(std::bit_cast<std::uint32_t>(kRoundingBias) == 0x3F000000u);
static_assert(std::bit_cast<std::uint32_t>(kDividerGrey) == 0x3F6B851Fu);

namespace {

// Float formats keep every value as delivered; integer formats scale by the reciprocal.
template <typename T>
inline float toFloat(const unsigned char* at, float scale) {
  if constexpr (std::is_same_v<T, float>) {
    (void)scale;
    return loadChannel<float>(at);
  } else {
    return toChannelFloat<T>(loadChannel<T>(at), scale);
  }
}

template <typename T, int Channels>
void unpackSpan(const unsigned char* host, float* out, int count, float scale) {
  if constexpr (Channels == 4) {
    if constexpr (std::is_same_v<T, float>) {
      (void)scale;
      std::memcpy(out, host, static_cast<std::size_t>(count) * 16);  // the same floats, in the same order
    } else {
      expandRun<T>(host, out, static_cast<std::size_t>(count) * 4, scale);
    }
    return;
  }
  for (int i = 0; i < count; ++i, host += Channels * sizeof(T), out += 4) {
    out[0] = toFloat<T>(host, scale);
    out[1] = toFloat<T>(host + sizeof(T), scale);
    out[2] = toFloat<T>(host + 2 * sizeof(T), scale);
    out[3] = Channels == 4 ? toFloat<T>(host + 3 * sizeof(T), scale) : 1.0f;
  }
}

template <typename T, int Channels>
void storePixel(unsigned char* host, const float* rgba, float scale) {
  for (int c = 0; c < Channels; ++c) {
    if constexpr (std::is_same_v<T, float>) {
      (void)scale;
      storeChannel<float>(host + c * sizeof(T), rgba[c]);
    } else {
      storeChannel<T>(host + c * sizeof(T), fromChannelFloat<T>(rgba[c], scale));
    }
  }
}

// Stores `count` working pixels from `from` into the host row at `host`.
template <typename T, int Channels>
void storeRun(const float* from, unsigned char* host, int count, float scale) {
  if constexpr (Channels == 4) {
    if constexpr (std::is_same_v<T, float>) {
      (void)scale;
      std::memcpy(host, from, static_cast<std::size_t>(count) * 16);
    } else {
      quantizeRun<T>(from, host, static_cast<std::size_t>(count) * 4, scale);
    }
    return;
  }
  for (int i = 0; i < count; ++i, from += 4, host += Channels * sizeof(T))
    storePixel<T, Channels>(host, from, scale);
}

inline const float* pixelOf(const float* row, int x) { return row + static_cast<std::ptrdiff_t>(x) * 4; }

// Columns [first, last) of a row: the processed picture left of the split (when active), the
// divider at the split, the source from there on, each as one run without per-pixel choices.
template <typename T, int Channels>
void packSpan(const float* processed, const float* source, int first, int last, unsigned char* host,
              float scale, const PackPlan& plan) {
  constexpr int kPixelBytes = Channels * sizeof(T);
  const int processedEnd = plan.active ? std::clamp(plan.split, first, last) : first;
  if (processedEnd > first && processed)
    storeRun<T, Channels>(pixelOf(processed, first), host, processedEnd - first, scale);
  host += static_cast<std::ptrdiff_t>(processedEnd - first) * kPixelBytes;
  int x = processedEnd;
  if (plan.divider && x == plan.split && x < last) {
    const float divider[4] = {kDividerGrey, kDividerGrey, kDividerGrey, pixelOf(source, x)[3]};
    storePixel<T, Channels>(host, divider, scale);
    host += kPixelBytes;
    ++x;
  }
  if (last > x) storeRun<T, Channels>(pixelOf(source, x), host, last - x, scale);
}

// Calls fn.template operator()<T, Channels>(scale) for the image's format.
template <typename Fn>
void dispatchFormat(const HostLayout& layout, Fn&& fn) {
  const bool rgba = layout.channels == 4;
  switch (layout.format) {
    case PixelFormat::Byte:
      rgba ? fn.template operator()<std::uint8_t, 4>(kByteToFloat, kFloatToByte)
           : fn.template operator()<std::uint8_t, 3>(kByteToFloat, kFloatToByte);
      break;
    case PixelFormat::Short:
      rgba ? fn.template operator()<std::uint16_t, 4>(kShortToFloat, kFloatToShort)
           : fn.template operator()<std::uint16_t, 3>(kShortToFloat, kFloatToShort);
      break;
    case PixelFormat::Float:
      rgba ? fn.template operator()<float, 4>(1.0f, 1.0f) : fn.template operator()<float, 3>(1.0f, 1.0f);
      break;
    case PixelFormat::Unsupported:
      break;
  }
}

// Pixels the image does not hold are opaque black.
void fillOpaqueBlack(float* row, int first, int last) {
  for (int x = first; x < last; ++x) {
    float* pixel = row + static_cast<std::ptrdiff_t>(x) * 4;
    pixel[0] = 0.0f;
    pixel[1] = 0.0f;
    pixel[2] = 0.0f;
    pixel[3] = 1.0f;
  }
}

}  // namespace

int splitColumn(int width, float splitFraction) {
  const float s = splitFraction > 0.0f ? (splitFraction < 1.0f ? splitFraction : 1.0f) : 0.0f;
  return static_cast<int>(std::roundf(static_cast<float>(width) * s));
}

PackPlan packPlan(int width, float splitFraction, bool active) {
  PackPlan plan;
  plan.width = width;
  plan.split = splitColumn(width, splitFraction);
  plan.active = active;
  plan.divider = dividerShown(active, plan.split, width);
  return plan;
}

void unpackRow(const OFX::Image& image, const HostLayout& layout, const OfxRectI& rect, int y, float* out) {
  const int width = rect.x2 - rect.x1;
  if (layout.format == PixelFormat::Unsupported) {
    // Nothing is converted: the row holds zeros, as a freshly sized working image does.
    std::fill_n(out, static_cast<std::ptrdiff_t>(width) * 4, 0.0f);
    return;
  }
  const HostRowSpan span = hostRowSpan(image, rect, y);
  if (span.empty()) {
    fillOpaqueBlack(out, 0, width);
    return;
  }
  fillOpaqueBlack(out, 0, span.first);
  fillOpaqueBlack(out, span.last, width);
  const auto* host = static_cast<const unsigned char*>(image.getPixelAddress(span.hostX, span.hostY));
  dispatchFormat(layout, [&]<typename T, int Channels>(float toFloatScale, float) {
    unpackSpan<T, Channels>(host, out + static_cast<std::ptrdiff_t>(span.first) * 4, span.last - span.first,
                            toFloatScale);
  });
}

const float* floatRowInPlace(const OFX::Image& image, const HostLayout& layout, const OfxRectI& rect, int y) {
  if (layout.format != PixelFormat::Float || layout.channels != 4) return nullptr;
  const HostRowSpan span = hostRowSpan(image, rect, y);
  if (span.first != 0 || span.last != rect.x2 - rect.x1) return nullptr;
  const void* address = image.getPixelAddress(span.hostX, span.hostY);
  if (reinterpret_cast<std::uintptr_t>(address) % alignof(float) != 0) return nullptr;
  return static_cast<const float*>(address);
}

float* floatRowInPlace(OFX::Image& image, const HostLayout& layout, const OfxRectI& rect, int y) {
  return const_cast<float*>(floatRowInPlace(static_cast<const OFX::Image&>(image), layout, rect, y));
}

void packRow(const float* processed, const float* source, OFX::Image& image, const HostLayout& layout,
             const OfxRectI& rect, int y, const PackPlan& plan) {
  const HostRowSpan span = hostRowSpan(image, rect, y);
  if (span.empty() || layout.format == PixelFormat::Unsupported) return;
  auto* host = static_cast<unsigned char*>(image.getPixelAddress(span.hostX, span.hostY));
  dispatchFormat(layout, [&]<typename T, int Channels>(float, float fromFloatScale) {
    packSpan<T, Channels>(processed, source, span.first, span.last, host, fromFloatScale, plan);
  });
}

bool unpackOfxImage(const OFX::Image* image, const OfxRectI& rect, FloatImage& out) {
  const int width = rect.x2 - rect.x1;
  const int height = rect.y2 - rect.y1;
  if (width <= 0 || height <= 0) return false;
  out.allocate(width, height);
  const HostLayout layout = hostLayout(*image);
  if (layout.format == PixelFormat::Unsupported) return true;  // left at the allocation's zeros
  parallelForRows(height, [&](int y) { unpackRow(*image, layout, rect, y, out.row(y)); });
  return true;
}

bool packOfxImage(const FloatImage& processed, const FloatImage& source, OFX::Image* image,
                  const OfxRectI& rect, float splitFraction, bool active) {
  const int width = rect.x2 - rect.x1;
  const int height = rect.y2 - rect.y1;
  if (width <= 0 || height <= 0) return false;
  const HostLayout layout = hostLayout(*image);
  const PackPlan plan = packPlan(width, splitFraction, active);
  parallelForRows(height,
                  [&](int y) { packRow(processed.row(y), source.row(y), *image, layout, rect, y, plan); });
  return true;
}

}  // namespace Tessaro
