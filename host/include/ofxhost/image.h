// Host images: pixel memory the host allocates for a clip, in a chosen depth, component
// layout, bounds and row layout, with guard bytes that reveal writes outside the rows.
//
// Row layouts: Packed rows are exactly width x bytes-per-pixel apart; Padded rows are
// further apart than needed; Negative stores rows top-down, so the data pointer (pixel
// (x1, y1), the bottom row) is the last row in memory and row bytes are negative.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ofxCore.h"

namespace ofxhost {

enum class BitDepth { Byte, Short, Float };
enum class Components { RGBA, RGB };
enum class RowLayout { Packed, Padded, Negative };

// The API's strings ("OfxBitDepthByte", "OfxImageComponentRGBA").
const char* depthString(BitDepth depth);
const char* componentsString(Components components);
// Short names used on the command line and in files ("byte", "rgba", "packed").
const char* depthName(BitDepth depth);
const char* componentsName(Components components);
const char* layoutName(RowLayout layout);
std::optional<BitDepth> parseDepthName(std::string_view name);
std::optional<Components> parseComponentsName(std::string_view name);
std::optional<RowLayout> parseLayoutName(std::string_view name);

int bytesPerComponent(BitDepth depth);
int componentCount(Components components);

struct ImageSpec {
  BitDepth depth = BitDepth::Float;
  Components components = Components::RGBA;
  OfxRectI bounds{0, 0, 0, 0};
  RowLayout layout = RowLayout::Packed;
};

// Largest image the host allocates: pixels per side, and pixels in all (8192 x 8192).
inline constexpr int kMaxImageSide = 1 << 15;
inline constexpr long long kMaxImagePixels = 1LL << 26;

// Whether a width and height are within both limits.
inline bool isAllowedImageSize(long long width, long long height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

class HostImage {
 public:
  // Throws std::invalid_argument for inverted or oversized bounds; pixels start at zero.
  // Empty bounds (zero width or height) make an image without pixels.
  explicit HostImage(const ImageSpec& imageSpec);

  const ImageSpec& imageSpec() const { return spec_; }
  int width() const { return spec_.bounds.x2 - spec_.bounds.x1; }
  int height() const { return spec_.bounds.y2 - spec_.bounds.y1; }
  int components() const { return componentCount(spec_.components); }
  int bytesPerPixel() const;
  std::ptrdiff_t rowBytes() const { return rowBytes_; }

  // Pixel (bounds.x1, bounds.y1).
  std::byte* data() { return storage_.data() + dataOffset_; }
  const std::byte* data() const { return storage_.data() + dataOffset_; }
  // nullptr outside the bounds.
  std::byte* pixelAddress(int x, int y);
  const std::byte* pixelAddress(int x, int y) const;

  // A component as a float: bytes /255, shorts /65535, floats as stored.
  float component(int x, int y, int c) const;
  // Stores like the plug-ins do: floats as given; bytes and shorts clamped to [0, 1],
  // scaled, plus 0.5, truncated (NaN stores 0).
  void setComponent(int x, int y, int c, float value);
  // The stored integer of a byte or short image.
  unsigned storedInteger(int x, int y, int c) const;

  const std::string& uniqueIdentifier() const { return uniqueIdentifier_; }
  // Gives the image a new identifier after its content changed.
  void renewIdentifier();

  // True while the bytes around the image and between rows (padding) are unchanged.
  bool guardsIntact() const;
  // A hash of every byte of the storage, rows and guards (to detect writes).
  std::uint64_t storageHash() const;

 private:
  ImageSpec spec_;
  std::vector<std::byte> storage_;
  std::size_t dataOffset_ = 0;  // of pixel (x1, y1)
  std::ptrdiff_t rowBytes_ = 0;
  std::size_t rowStride_ = 0;  // |rowBytes|
  std::size_t packedRowBytes_ = 0;
  std::string uniqueIdentifier_;
};

// Rows top-down, packed, values exactly as stored (little-endian): the raw file body.
std::vector<std::byte> packedRowsTopDown(const HostImage& image);

// RGBA floats, row 0 at the top as files store them.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<float> rgba;  // 4 per pixel

  float* pixel(int x, int row) { return rgba.data() + (static_cast<std::size_t>(row) * width + x) * 4; }
  const float* pixel(int x, int row) const {
    return rgba.data() + (static_cast<std::size_t>(row) * width + x) * 4;
  }
};

// Copies a buffer of the image's size into it: buffer row 0 becomes the top row
// (y2 - 1); RGB images drop alpha. False if the sizes differ.
bool copyIntoImage(const PixelBuffer& pixels, HostImage& image);

}  // namespace ofxhost
