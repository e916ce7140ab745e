// Raw image files: one ASCII header line
//   "OFXHOSTRAW <width> <height> <byte|short|float> <rgba|rgb>\n"
// then the rows top-down, packed, each value little-endian exactly as the host image
// stores it. Needs no image library, so every build reads and writes it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ofxhost/image.h"
#include "ofxhost/outcome.h"

namespace ofxhost {

struct RawHeader {
  int width = 0;
  int height = 0;
  BitDepth depth = BitDepth::Float;
  Components components = Components::RGBA;
};

std::string rawHeaderLine(const RawHeader& header);
// Parses a header line (without its newline); nullopt if it is not one.
std::optional<RawHeader> parseRawHeader(const std::string& line);

// Failures are Failure::ImageFile naming the file.
Outcome writeRawFile(const std::filesystem::path& file, const HostImage& image);
// Values become floats (bytes / 255, shorts / 65535); RGB files get alpha 1.
Outcome readRawFile(const std::filesystem::path& file, PixelBuffer& pixels, RawHeader* header = nullptr);

}  // namespace ofxhost
