// The synthetic test picture: deterministic, integer arithmetic only, identical on every
// platform, and fixed for good because tests compare against it.
//
// Each component is a 16-bit level v (0..65535), stored as the float v / 65535 (the one
// correctly rounded division, the same everywhere). For column x and row r from the top
// of a W x H picture:
//   red   = x * 65535 / (W - 1)             left-to-right ramp (0 when W = 1)
//   green = r * 65535 / (H - 1)             top-to-bottom ramp (0 when H = 1)
//   blue  = ((7x + 13r) mod 64) * 1040      diagonal bands, 0 .. 65520
//   alpha = 65535 - ((x/4 + r/4) mod 4) * 21845   4x4 blocks of 1, 2/3, 1/3 and 0
// (integer division throughout).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ofxhost/image.h"

namespace ofxhost {

inline constexpr std::string_view kPatternPrefix = "pattern:";

struct PatternSize {
  int width = 0;
  int height = 0;
};

// "pattern:WxH" -> its size; nullopt with a problem for a bad size.
std::optional<PatternSize> parsePatternSpec(std::string_view imageSpec, std::string& problem);
bool isPatternSpec(std::string_view imageSpec);

// The pattern's 16-bit level of component c (0 red .. 3 alpha).
unsigned patternLevel(int x, int rowFromTop, int width, int height, int c);
PixelBuffer makePattern(int width, int height);
// Writes the pattern of the image's size straight into it, as copyIntoImage(makePattern())
// does but without a float copy of the whole picture in between (bench measures the
// process's peak memory, which that copy would set).
void fillWithPattern(HostImage& image);

}  // namespace ofxhost
