// Escaping, base64 and colour notation for the manual.
#include "html_text.h"

#include <cstdint>
#include <cstdio>

namespace Tessaro::Manual {

// Turns text, bytes and colours into strings ready for an HTML page. Escaping and base64 each take
// one pass over their input, dataUri puts a media type in front of the base64 text, and hexColour
// sends each component through toByte.
std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups of three: 4 bytes give 6 / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // The casts keep bytes from 0x80 up from being sign-extended over their neighbours. "Man"
    // becomes 0x4D616E, whose six-bit parts 19, 22, 5 and 46 give "TWFu".
    const std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16 | static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                            static_cast<std::uint8_t>(bytes[i + 2]);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // One byte left gives two characters and "==", so "M" becomes "TQ=="; two left give three and
  // "=".
  if (rest > 0) {
    std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (rest == 2) n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string dataUri(std::string_view mediaType, std::string_view bytes) {
  return "data:" + std::string(mediaType) + ";base64," + base64(bytes);
}

namespace {
int toByte(float value) {
  // NaN fails the first comparison and becomes 0.
  const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
  return static_cast<int>(clamped * 255.0f + 0.5f);
}
}  // namespace

std::string hexColour(float r, float g, float b) {
  // Seven characters and the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", toByte(r), toByte(g), toByte(b));
  return text;
}

}  // namespace Tessaro::Manual
