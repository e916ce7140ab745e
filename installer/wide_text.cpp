// UTF-8 to UTF-16 with Windows' replacement rules, UTF-16 to UTF-8, and wide text to paths.
#include "installer/wide_text.h"

#include <cstdint>
#include <type_traits>

namespace Tessaro::Installer {
namespace {

// Well-formed UTF-8 (Unicode table 3-7): the lead byte fixes the number of continuation
// bytes and the allowed range of the first one, which rules out overlong forms, surrogates
// and code points above U+10FFFF.
struct LeadByte {
  int continuationBytes = 0;
  std::uint8_t firstLow = 0x80;
  std::uint8_t firstHigh = 0xBF;
  std::uint32_t initialBits = 0;
};

bool describeLeadByte(std::uint8_t byte, LeadByte& lead) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    lead = {1, 0x80, 0xBF, byte & 0x1Fu};
  } else if (byte == 0xE0) {
    lead = {2, 0xA0, 0xBF, byte & 0x0Fu};
  } else if (byte == 0xED) {
    lead = {2, 0x80, 0x9F, byte & 0x0Fu};
  } else if (byte >= 0xE1 && byte <= 0xEF) {
    lead = {2, 0x80, 0xBF, byte & 0x0Fu};
  } else if (byte == 0xF0) {
    lead = {3, 0x90, 0xBF, byte & 0x07u};
  } else if (byte >= 0xF1 && byte <= 0xF3) {
    lead = {3, 0x80, 0xBF, byte & 0x07u};
  } else if (byte == 0xF4) {
    lead = {3, 0x80, 0x8F, byte & 0x07u};
  } else {
    return false;
  }
  return true;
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
    LeadByte lead;
    if (!describeLeadByte(byte, lead)) {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    std::uint32_t codePoint = lead.initialBits;
    std::size_t next = i + 1;
    int taken = 0;
    while (taken < lead.continuationBytes && next < bytes.size()) {
      const auto continuation = static_cast<std::uint8_t>(bytes[next]);
      const std::uint8_t low = taken == 0 ? lead.firstLow : 0x80;
      const std::uint8_t high = taken == 0 ? lead.firstHigh : 0xBF;
      if (continuation < low || continuation > high) break;
      codePoint = (codePoint << 6) | (continuation & 0x3Fu);
      ++next;
      ++taken;
    }
    if (taken == lead.continuationBytes) {
      appendCodePoint(out, codePoint);
    } else {
      // The lead byte and the continuation bytes that fitted form one maximal subpart.
      out.push_back(kReplacementCharacter);
    }
    i = next;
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
