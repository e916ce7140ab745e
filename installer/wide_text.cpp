// UTF-8 to UTF-16 with Windows' replacement rules, UTF-16 to UTF-8, and wide text to paths.
#include "installer/wide_text.h"

#include <cstdint>
#include <type_traits>

namespace Tessaro::Installer {
namespace {

// The number of continuation bytes a lead byte announces; 0 for bytes that cannot lead
// (continuation bytes, C0, C1, F5..FF).
int continuationBytesOf(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Decodes one sequence whose lead byte is at `i` and moves `i` past the bytes it consumed.
// Answers the code point, or kInvalid. The order of the checks fixes how many bytes an
// ill-formed sequence swallows, and so how many U+FFFD it yields: a sequence that would run
// past the end swallows the rest of the text; a continuation byte that makes the value
// overlong or a surrogate is swallowed with the lead; one that pushes it above U+10FFFF is
// not.
constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

std::uint32_t decodeSequence(std::string_view bytes, std::size_t& i) {
  const auto lead = static_cast<std::uint8_t>(bytes[i]);
  const int length = continuationBytesOf(lead);
  constexpr std::uint8_t leadMasks[4] = {0x7F, 0x1F, 0x0F, 0x07};
  std::uint32_t value = lead & leadMasks[length];
  ++i;
  if (bytes.size() - i < static_cast<std::size_t>(length)) {
    i = bytes.size();
    return kInvalid;
  }
  if (length == 0) return kInvalid;
  const auto next = [&]() { return static_cast<std::uint8_t>(bytes[i]); };
  if (length == 3) {
    if (!isContinuation(next())) return kInvalid;
    value = (value << 6) | (next() & 0x3Fu);
    ++i;
    if (value < 0x10) return kInvalid;  // overlong four-byte form
  }
  if (length >= 2) {
    if (!isContinuation(next())) return kInvalid;
    value = (value << 6) | (next() & 0x3Fu);
    if (value >= (0x110000u >> 6)) return kInvalid;  // above U+10FFFF
    ++i;
    if (value < 0x20) return kInvalid;                                        // overlong three-byte form
    if (value >= (0xD800u >> 6) && value <= (0xDFFFu >> 6)) return kInvalid;  // surrogate
  }
  if (!isContinuation(next())) return kInvalid;
  value = (value << 6) | (next() & 0x3Fu);
  ++i;
  if (value < 0x80) return kInvalid;  // overlong two-byte form
  return value;
}

void appendCodePoint(WideString& out, std::uint32_t codePoint) {
  if (codePoint < 0x10000) {
    out.push_back(static_cast<char16_t>(codePoint));
    return;
  }
  codePoint -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

}  // namespace

WideString decodeUtf8LikeWindows(std::string_view bytes) {
  WideString out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (byte < 0x80) {
      out.push_back(byte);
      ++i;
      continue;
    }
    const std::uint32_t codePoint = decodeSequence(bytes, i);
    if (codePoint == kInvalid) {
      out.push_back(kReplacementCharacter);
    } else {
      appendCodePoint(out, codePoint);
    }
  }
  return out;
}

std::string encodeUtf8(const WideString& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t codePoint = text[i];
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    } else if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
      codePoint = kReplacementCharacter;
    }
    if (codePoint < 0x80) {
      out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
      out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
      out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
      out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
  }
  return out;
}

std::filesystem::path pathFromWide(const WideString& text) {
  using Native = std::filesystem::path::value_type;
  if constexpr (sizeof(Native) == sizeof(char16_t)) {
    // Windows: paths are UTF-16 already.
    return std::filesystem::path(std::basic_string<Native>(text.begin(), text.end()));
  } else {
    return std::filesystem::path(encodeUtf8(text));
  }
}

bool equalsIgnoringAsciiCase(const WideString& a, const WideString& b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace Tessaro::Installer
