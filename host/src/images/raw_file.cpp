// Reading and writing raw image files.
#include "ofxhost/raw_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/platform.h"

namespace ofxhost {

namespace {

// Stores an image as one text header line followed by its packed rows, top row first. The writer
// builds the header with rawHeaderLine, and the parser compares its input with that same
// function's output, so the two must change together. The reader checks the header, then the exact
// body length, and only then fills the caller's buffer with four floats per pixel.
constexpr std::size_t kMaxHeaderLength = 100;
constexpr std::string_view kMagic = "OFXHOSTRAW";

Outcome fileError(const char* verb, const std::filesystem::path& file, const std::string& problem) {
  return Outcome::fail(Failure::ImageFile, std::string("cannot ") + verb + " image '" +
                                               platform::utf8FromPath(file) + "': " + problem);
}

}  // namespace

std::string rawHeaderLine(const RawHeader& h) {
  return std::string(kMagic) + " " + std::to_string(h.width) + " " + std::to_string(h.height) + " " +
         depthName(h.depth) + " " + componentsName(h.components) + "\n";
}

// Takes the line without its newline. The extra read into rest must fail, which refuses a sixth
// word.
std::optional<RawHeader> parseRawHeader(const std::string& line) {
  std::istringstream in(line);
  std::string magic, depth, components, rest;
  RawHeader h;
  if (!(in >> magic >> h.width >> h.height >> depth >> components) || magic != kMagic || (in >> rest))
    return std::nullopt;
  const auto d = parseDepthName(depth);
  const auto c = parseComponentsName(components);
  if (!d || !c || !isAllowedImageSize(h.width, h.height)) return std::nullopt;
  // Only the canonical spelling: single spaces, no signs or leading zeros.
  if (line + "\n" != rawHeaderLine({h.width, h.height, *d, *c})) return std::nullopt;
  h.depth = *d;
  h.components = *c;
  return h;
}

Outcome writeRawFile(const std::filesystem::path& file, const HostImage& image) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return fileError("write", file, "cannot create the file");
  const std::string header =
      rawHeaderLine({image.width(), image.height(), image.imageSpec().depth, image.imageSpec().components});
  const std::vector<std::byte> body = packedRowsTopDown(image);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
  // Closing flushes the buffered bytes, so the check after it also catches errors that show up
  // only then, such as a full disk.
  out.close();
  if (!out) return fileError("write", file, "writing failed");
  return Outcome::success();
}

// On failure, pixels and headerOut are left untouched.
Outcome readRawFile(const std::filesystem::path& file, PixelBuffer& pixels, RawHeader* headerOut) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fileError("read", file, "cannot open the file");
  std::string line;
  // After the loop ch tells whether a newline ended the header; an empty file leaves it 0, and an
  // overlong line leaves some other character, so both are refused.
  char ch = 0;
  while (line.size() <= kMaxHeaderLength && in.get(ch) && ch != '\n') line += ch;
  const std::optional<RawHeader> header = ch == '\n' ? parseRawHeader(line) : std::nullopt;
  if (!header) return fileError("read", file, "not a raw image (bad OFXHOSTRAW header)");
  const int channels = componentCount(header->components);
  const int size = bytesPerComponent(header->depth);
  // Starts in size_t so that the products aren't computed as int. A 2 x 1 image with 3 channels of
  // 2 bytes has 6 values and a 12-byte body.
  const std::size_t values = static_cast<std::size_t>(header->width) * header->height * channels;
  std::vector<char> body(values * static_cast<std::size_t>(size));
  if (!in.read(body.data(), static_cast<std::streamsize>(body.size())))
    return fileError("read", file, "the file is shorter than its header says");
  if (in.peek() != std::char_traits<char>::eof())
    return fileError("read", file, "the file is longer than its header says");
  pixels.width = header->width;
  pixels.height = header->height;
  // Filling with 1 gives channels the file lacks, such as alpha, the value 1.
  pixels.rgba.assign(static_cast<std::size_t>(header->width) * header->height * 4, 1.0f);
  // The inner loop advances i by the file's channel count, while pixel moves on by the four
  // channels of the buffer.
  for (std::size_t i = 0, pixel = 0; i < values; pixel += 4) {
    for (int c = 0; c < channels; ++c, ++i) {
      const char* p = body.data() + i * static_cast<std::size_t>(size);
      float v = 0;
      if (header->depth == BitDepth::Byte) {
        v = static_cast<float>(static_cast<unsigned char>(*p)) / 255.0f;
      } else if (header->depth == BitDepth::Short) {
        std::uint16_t s;
        // Copied rather than cast, since p need not be aligned for the type.
        std::memcpy(&s, p, sizeof s);
        v = static_cast<float>(s) / 65535.0f;
      } else {
        std::memcpy(&v, p, sizeof v);
      }
      pixels.rgba[pixel + static_cast<std::size_t>(c)] = v;
    }
  }
  if (headerOut) *headerOut = *header;
  return Outcome::success();
}

}  // namespace ofxhost
