// Host image allocation in the three row layouts, guard bytes and value access.
#include "ofxhost/image.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "ofxImageEffect.h"

namespace ofxhost {

// Allocates host images as one byte block with guard bytes at both ends, and reads and writes
// their components as floats or stored integers. The constructor fixes the stride, the offset of
// the bottom row and the signed row step; pixelAddress turns these into an address, and all pixel
// access goes through it, so the other methods need not know the layout. guardsIntact and
// storageHash look at the raw block instead, to show whether bytes changed. Image rows count
// upwards from y1, while packedRowsTopDown and copyIntoImage work with buffers whose first row is
// the top.
static_assert(std::endian::native == std::endian::little, "raw files store host values little-endian");

namespace {

constexpr std::size_t kGuardBytes = 64;
constexpr std::byte kSentinel{0xA5};
// Padded rows: rounded up to 16 bytes plus this much, so pixels stay aligned.
constexpr std::size_t kRowPadding = 32;

// Shared by all images and atomic, so images made on different threads still get different
// numbers.
std::atomic<unsigned long long> nextImageNumber{1};

// 15 becomes 16, 16 stays 16 and 17 becomes 32.
std::size_t roundUp16(std::size_t n) { return (n + 15) / 16 * 16; }

}  // namespace

const char* depthString(BitDepth depth) {
  switch (depth) {
    case BitDepth::Byte:
      return kOfxBitDepthByte;
    case BitDepth::Short:
      return kOfxBitDepthShort;
    case BitDepth::Float:
      return kOfxBitDepthFloat;
  }
  return kOfxBitDepthNone;
}

const char* componentsString(Components components) {
  return components == Components::RGBA ? kOfxImageComponentRGBA : kOfxImageComponentRGB;
}

const char* depthName(BitDepth depth) {
  switch (depth) {
    case BitDepth::Byte:
      return "byte";
    case BitDepth::Short:
      return "short";
    case BitDepth::Float:
      return "float";
  }
  return "none";
}

const char* componentsName(Components components) { return components == Components::RGBA ? "rgba" : "rgb"; }

const char* layoutName(RowLayout layout) {
  switch (layout) {
    case RowLayout::Packed:
      return "packed";
    case RowLayout::Padded:
      return "padded";
    case RowLayout::Negative:
      return "negative";
  }
  return "packed";
}

// The parsers compare against the same functions that print the names, so a changed name is
// accepted at once. Matching is exact and case-sensitive.
std::optional<BitDepth> parseDepthName(std::string_view name) {
  for (BitDepth d : {BitDepth::Byte, BitDepth::Short, BitDepth::Float})
    if (name == depthName(d)) return d;
  return std::nullopt;
}

std::optional<Components> parseComponentsName(std::string_view name) {
  for (Components c : {Components::RGBA, Components::RGB})
    if (name == componentsName(c)) return c;
  return std::nullopt;
}

std::optional<RowLayout> parseLayoutName(std::string_view name) {
  for (RowLayout l : {RowLayout::Packed, RowLayout::Padded, RowLayout::Negative})
    if (name == layoutName(l)) return l;
  return std::nullopt;
}

int bytesPerComponent(BitDepth depth) {
  switch (depth) {
    case BitDepth::Byte:
      return 1;
    case BitDepth::Short:
      return 2;
    case BitDepth::Float:
      return 4;
  }
  return 0;
}

int componentCount(Components components) { return components == Components::RGBA ? 4 : 3; }

HostImage::HostImage(const ImageSpec& imageSpec) : spec_(imageSpec) {
  // Widened before subtracting, since the difference of two ints can overflow an int.
  const long long w = static_cast<long long>(imageSpec.bounds.x2) - imageSpec.bounds.x1;
  const long long h = static_cast<long long>(imageSpec.bounds.y2) - imageSpec.bounds.y1;
  // Empty bounds (no columns or no rows) are an image a host may hand over; inverted ones
  // are not.
  if (w < 0 || h < 0) throw std::invalid_argument("image bounds are inverted");
  // An empty dimension is checked as 1, so that empty bounds are judged by their other side only.
  if (!isAllowedImageSize(std::max(w, 1LL), std::max(h, 1LL)))
    throw std::invalid_argument("image is larger than the host allocates");
  packedRowBytes_ = static_cast<std::size_t>(w) * static_cast<std::size_t>(bytesPerPixel());
  // Five RGB byte pixels take 15 bytes; padded, the stride is 16 + 32 = 48. The negative layout
  // uses the packed stride.
  rowStride_ =
      imageSpec.layout == RowLayout::Padded ? roundUp16(packedRowBytes_) + kRowPadding : packedRowBytes_;
  const auto rows = static_cast<std::size_t>(h);
  // The whole block gets the sentinel first and then only the pixels are zeroed, so guards and row
  // padding keep the value that guardsIntact looks for.
  storage_.assign(kGuardBytes + rowStride_ * rows + kGuardBytes, kSentinel);
  for (std::size_t r = 0; r < rows; ++r)
    std::memset(storage_.data() + kGuardBytes + r * rowStride_, 0, packedRowBytes_);
  // The bottom row goes last in memory and the step is negative. With a 16-byte stride and 3 rows,
  // the data starts at 64 + 32 = 96 and each row up is 16 bytes lower. Without rows, rows - 1
  // would wrap around, so that case takes the other branch.
  if (imageSpec.layout == RowLayout::Negative && rows > 0) {
    dataOffset_ = kGuardBytes + rowStride_ * (rows - 1);
    rowBytes_ = -static_cast<std::ptrdiff_t>(rowStride_);
  } else {
    dataOffset_ = kGuardBytes;
    rowBytes_ = static_cast<std::ptrdiff_t>(rowStride_);
  }
  renewIdentifier();
}

int HostImage::bytesPerPixel() const {
  return bytesPerComponent(spec_.depth) * componentCount(spec_.components);
}

// The bounds are half-open: x2 and y2 are already outside and give nullptr. The arithmetic is
// signed because rowBytes_ can be negative.
const std::byte* HostImage::pixelAddress(int x, int y) const {
  const OfxRectI& b = spec_.bounds;
  if (x < b.x1 || x >= b.x2 || y < b.y1 || y >= b.y2) return nullptr;
  const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(dataOffset_) +
                                static_cast<std::ptrdiff_t>(y - b.y1) * rowBytes_ +
                                static_cast<std::ptrdiff_t>(x - b.x1) * bytesPerPixel();
  return storage_.data() + offset;
}

std::byte* HostImage::pixelAddress(int x, int y) {
  return const_cast<std::byte*>(static_cast<const HostImage&>(*this).pixelAddress(x, y));
}

// Integer depths are scaled to 0..1, so byte 255 reads as 1; floats are returned as stored. The
// wider types are copied with memcpy, which needs no alignment and breaks no aliasing rule.
float HostImage::component(int x, int y, int c) const {
  const std::byte* p = pixelAddress(x, y);
  if (!p || c < 0 || c >= components()) throw std::out_of_range("pixel component outside the image");
  switch (spec_.depth) {
    case BitDepth::Byte:
      return static_cast<float>(std::to_integer<unsigned>(p[c])) / 255.0f;
    case BitDepth::Short: {
      std::uint16_t v;
      std::memcpy(&v, p + 2 * c, sizeof v);
      return static_cast<float>(v) / 65535.0f;
    }
    case BitDepth::Float: {
      float v;
      std::memcpy(&v, p + 4 * c, sizeof v);
      return v;
    }
  }
  return 0.0f;
}

void HostImage::setComponent(int x, int y, int c, float value) {
  std::byte* p = pixelAddress(x, y);
  if (!p || c < 0 || c >= components()) throw std::out_of_range("pixel component outside the image");
  // Floats are stored as given, including values outside 0..1 and NaN.
  if (spec_.depth == BitDepth::Float) {
    std::memcpy(p + 4 * c, &value, sizeof value);
    return;
  }
  // NaN is mapped to 0 first because converting it to an integer is undefined. The 0.5 added below
  // rounds to nearest: 0.5 is stored as 128 in a byte and as 32768 in a short.
  const float clamped = std::isnan(value) ? 0.0f : std::fmin(std::fmax(value, 0.0f), 1.0f);
  if (spec_.depth == BitDepth::Byte) {
    p[c] = static_cast<std::byte>(static_cast<unsigned>(clamped * 255.0f + 0.5f));
  } else {
    const auto v = static_cast<std::uint16_t>(clamped * 65535.0f + 0.5f);
    std::memcpy(p + 2 * c, &v, sizeof v);
  }
}

// Gives the stored number without scaling, for exact comparisons; float images have none and
// throw.
unsigned HostImage::storedInteger(int x, int y, int c) const {
  const std::byte* p = pixelAddress(x, y);
  if (!p || c < 0 || c >= components() || spec_.depth == BitDepth::Float)
    throw std::out_of_range("no stored integer there");
  if (spec_.depth == BitDepth::Byte) return std::to_integer<unsigned>(p[c]);
  std::uint16_t v;
  std::memcpy(&v, p + 2 * c, sizeof v);
  return v;
}

void HostImage::renewIdentifier() {
  uniqueIdentifier_ = "ofxhost-image-" + std::to_string(nextImageNumber++);
}

// Checks both end guards and the padding after each row. Rows are visited in memory order, so the
// direction of the layout does not matter, and unpadded rows have zero bytes to check.
bool HostImage::guardsIntact() const {
  auto clean = [&](std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
      if (storage_[i] != kSentinel) return false;
    return true;
  };
  const std::size_t rows = static_cast<std::size_t>(height());
  if (!clean(0, kGuardBytes) || !clean(kGuardBytes + rows * rowStride_, kGuardBytes)) return false;
  for (std::size_t r = 0; r < rows; ++r)
    if (!clean(kGuardBytes + r * rowStride_ + packedRowBytes_, rowStride_ - packedRowBytes_)) return false;
  return true;
}

// Covers guards and padding as well as pixels, and depends on byte order. Compare it only between
// states of the same image, because the layout changes the bytes it runs over.
std::uint64_t HostImage::storageHash() const {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::byte b : storage_) {
    hash ^= std::to_integer<std::uint64_t>(b);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::vector<std::byte> packedRowsTopDown(const HostImage& image) {
  const auto rowSize =
      static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.bytesPerPixel());
  std::vector<std::byte> bytes(rowSize * static_cast<std::size_t>(image.height()));
  const OfxRectI& b = image.imageSpec().bounds;
  // Output row 0 is y2 - 1, the top of the image. Each row is copied by its own address, which
  // drops the padding and undoes a negative step.
  for (int row = 0; row < image.height(); ++row)
    std::memcpy(bytes.data() + static_cast<std::size_t>(row) * rowSize,
                image.pixelAddress(b.x1, b.y2 - 1 - row), rowSize);
  return bytes;
}

// A size mismatch returns false before anything is written. Values pass through setComponent, so
// integer images clamp and round them.
bool copyIntoImage(const PixelBuffer& pixels, HostImage& image) {
  if (pixels.width != image.width() || pixels.height != image.height()) return false;
  const OfxRectI& b = image.imageSpec().bounds;
  const int channels = image.components();
  for (int row = 0; row < pixels.height; ++row) {
    const int y = b.y2 - 1 - row;
    for (int x = 0; x < pixels.width; ++x) {
      const float* p = pixels.pixel(x, row);
      // Only as many channels as the image has are read, so an RGB image ignores a fourth one.
      for (int c = 0; c < channels; ++c) image.setComponent(b.x1 + x, y, c, p[c]);
    }
  }
  // The pixels have changed, so a cache keyed by the old identifier must not match this image any
  // more.
  image.renewIdentifier();
  return true;
}

}  // namespace ofxhost
