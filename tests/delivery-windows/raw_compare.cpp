// Compares two raw images of the project's host and says how they differ: byte-identical, or
// how many values differ and the largest difference with its place, in the image's own units
// (bytes, 16-bit levels or floats). Exit 0 only when the files are identical.
//
//   raw_compare <expected.raw> <actual.raw>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Loads two images, each a text header line followed by raw pixel bytes, and compares them in
// stages: header and length, then all bytes, then value by value. The later stages rely on the
// first, since equal headers let the expected image's layout describe both. The exit code is 0 for
// identical, 1 for different and 2 for wrong usage or an unreadable file.
struct RawImage {
  std::string header;
  int width = 0;
  int height = 0;
  std::string depth;
  int channels = 0;
  std::vector<unsigned char> pixels;
};

bool readRaw(const char* path, RawImage& image) {
  std::ifstream file(path, std::ios::binary);
  if (!std::getline(file, image.header)) return false;
  std::istringstream fields(image.header);
  std::string magic, components;
  if (!(fields >> magic >> image.width >> image.height >> image.depth >> components)) return false;
  if (magic != "OFXHOSTRAW") return false;
  // Any component name other than "rgb" counts as four channels.
  image.channels = components == "rgb" ? 3 : 4;
  // Stream buffer iterators skip no whitespace, so pixel bytes equal to a space or line break are
  // kept.
  image.pixels.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// The index counts values, not bytes. Multi-byte values are assembled with the lowest byte first,
// whatever the machine's own order.
double valueAt(const RawImage& image, size_t index) {
  const unsigned char* p = image.pixels.data();
  if (image.depth == "byte") return p[index];
  if (image.depth == "short") {
    return static_cast<double>(p[2 * index] | (p[2 * index + 1] << 8));
  }
  uint32_t bits = static_cast<uint32_t>(p[4 * index]) | static_cast<uint32_t>(p[4 * index + 1]) << 8 |
                  static_cast<uint32_t>(p[4 * index + 2]) << 16 | static_cast<uint32_t>(p[4 * index + 3]) << 24;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: raw_compare <expected.raw> <actual.raw>\n");
    return 2;
  }
  RawImage expected, actual;
  if (!readRaw(argv[1], expected) || !readRaw(argv[2], actual)) {
    std::fprintf(stderr, "raw_compare: unreadable raw file\n");
    return 2;
  }
  if (expected.header != actual.header || expected.pixels.size() != actual.pixels.size()) {
    std::fprintf(stderr, "raw_compare: different images: '%s' and '%s'\n", expected.header.c_str(),
                 actual.header.c_str());
    return 1;
  }
  if (expected.pixels == actual.pixels) {
    std::printf("identical: %zu pixel bytes (%s)\n", expected.pixels.size(), expected.header.c_str());
    return 0;
  }
  const size_t bytesPerValue = expected.depth == "byte" ? 1 : expected.depth == "short" ? 2 : 4;
  const size_t values = expected.pixels.size() / bytesPerValue;
  size_t differing = 0, worst = 0;
  // Starts below zero so that a difference of 0 still records a place, as with 0.0 against -0.0,
  // whose bytes differ.
  double largest = -1;
  for (size_t i = 0; i < values; ++i) {
    const double a = valueAt(expected, i), b = valueAt(actual, i);
    // Comparing bytes lets two NaNs with the same bits count as equal, which a comparison of the
    // values would not.
    if (std::memcmp(&expected.pixels[i * bytesPerValue], &actual.pixels[i * bytesPerValue], bytesPerValue) == 0)
      continue;
    ++differing;
    // A NaN on either side ranks as infinite, because a NaN difference would fail the test below
    // and never be reported. The first of several equal differences is kept.
    const double difference = std::isnan(a) || std::isnan(b) ? INFINITY : std::fabs(a - b);
    if (difference > largest) largest = difference, worst = i;
  }
  // With 3 channels and a width of 10, value 37 is channel 1 of pixel 12, which is column 2 of row
  // 1.
  const size_t pixel = worst / static_cast<size_t>(expected.channels);
  std::fprintf(stderr,
               "differ: %zu of %zu values; largest difference %.9g at column %zu, row %zu from the top, "
               "channel %zu (%.9g against %.9g)\n",
               differing, values, largest, pixel % static_cast<size_t>(expected.width),
               pixel / static_cast<size_t>(expected.width), worst % static_cast<size_t>(expected.channels),
               valueAt(expected, worst), valueAt(actual, worst));
  return 1;
}
