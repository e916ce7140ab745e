// The synthetic test picture.
#include "ofxhost/pattern.h"

#include <charconv>

namespace ofxhost {

// Recognises image specs that ask for a generated test picture, parses their size and computes the
// pixels. Parsing checks the prefix first, then the two sides, and explains a refusal through the
// caller's string. Both generators take their values from patternLevel, with rows counted from the
// top, so a HostImage and a PixelBuffer of the same size get the same levels.
bool isPatternSpec(std::string_view imageSpec) {
  return imageSpec.substr(0, kPatternPrefix.size()) == kPatternPrefix;
}

std::optional<PatternSize> parsePatternSpec(std::string_view imageSpec, std::string& problem) {
  if (!isPatternSpec(imageSpec)) {
    problem = "not a pattern";
    return std::nullopt;
  }
  const std::string_view size = imageSpec.substr(kPatternPrefix.size());
  const std::size_t x = size.find('x');
  PatternSize result;
  // The whole text must be used up, so "48x2" fails as a height because "x2" is left over.
  auto parse = [](std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
  };
  // The missing 'x' is tested first, because npos + 1 would wrap to 0.
  if (x == std::string_view::npos || !parse(size.substr(0, x), result.width) ||
      !parse(size.substr(x + 1), result.height) || !isAllowedImageSize(result.width, result.height)) {
    std::string message(1, '\'');
    message.append(imageSpec)
        .append("' is not pattern:WxH with sides 1 to ")
        .append(std::to_string(kMaxImageSide))
        .append(" and at most ")
        .append(std::to_string(kMaxImagePixels))
        .append(" pixels");
    problem = std::move(message);
    return std::nullopt;
  }
  return result;
}

unsigned patternLevel(int x, int rowFromTop, int width, int height, int c) {
  // Widened because x * 65535 overflows a 32-bit int from x = 32769 on.
  const long long xx = x;
  const long long r = rowFromTop;
  switch (c) {
    case 0:
      // Runs from 0 to 65535 across the width; a single column gives 0 rather than dividing by
      // zero.
      return width > 1 ? static_cast<unsigned>(xx * 65535 / (width - 1)) : 0u;
    case 1:
      return height > 1 ? static_cast<unsigned>(r * 65535 / (height - 1)) : 0u;
    case 2:
      // Stays within 16 bits: the largest value is 63 * 1040 = 65520.
      return static_cast<unsigned>((7 * xx + 13 * r) % 64 * 1040);
    default:
      return static_cast<unsigned>(65535 - (xx / 4 + r / 4) % 4 * 21845);
  }
}

void fillWithPattern(HostImage& image) {
  const OfxRectI& b = image.imageSpec().bounds;
  const int width = image.width();
  const int height = image.height();
  const int channels = image.components();
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c)
        image.setComponent(b.x1 + x, b.y2 - 1 - row, c,
                           static_cast<float>(patternLevel(x, row, width, height, c)) / 65535.0f);
  image.renewIdentifier();
}

PixelBuffer makePattern(int width, int height) {
  PixelBuffer pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c)
        pixels.pixel(x, r)[c] = static_cast<float>(patternLevel(x, r, width, height, c)) / 65535.0f;
  return pixels;
}

}  // namespace ofxhost
