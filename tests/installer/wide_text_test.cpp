// Tests of the UTF-8 decoding with Windows' replacement rules, of UTF-8 encoding and of the
// ASCII-only case-insensitive comparison.
#include "installer/wide_text.h"

#include <gtest/gtest.h>

#include "installer/platform.h"

namespace Tessaro::Installer {
namespace {

// Compares the decoder with fixed UTF-16 results, then checks that toWide agrees with it and that
// encodeUtf8 turns decoded well-formed text back into the same bytes. For damaged input the
// expected strings fix how many replacement characters appear, not just that one does. The last
// test limits case folding to ASCII letters.
constexpr char16_t R = kReplacementCharacter;

struct DecodeCase {
  const char* name;
  std::string_view bytes;
  WideString expected;
};

using namespace std::string_view_literals;

TEST(DecodeUtf8LikeWindows, ReplacesEachIllFormedPartWithOneReplacementCharacter) {
  // In "mixed damage", E2 82, F0 9F 98 and C2 each give one R, then A and the euro sign survive. A
  // is kept there because C2 lacks only one byte and finds a wrong one, whereas in "\xE2\x41" the
  // input ends before the lead's three bytes are there, so the A goes too.
  const std::vector<DecodeCase> cases = {
      {"empty", ""sv, u""},
      {"ascii", "OFX"sv, u"OFX"},
      {"em dash", "\xE2\x80\x94"sv, u"—"},
      {"emoji as surrogate pair", "\xF0\x9F\x8E\xAC"sv, u"\U0001F3AC"},
      {"nul byte kept", "a\x00z"sv, WideString(u"a\0z", 3)},
      {"lone continuation", "a\x80z"sv, WideString{u'a', R, u'z'}},
      {"each stray continuation separately", "\x80\x80"sv, WideString{R, R}},
      {"C0 lead and its continuation", "\xC0\xAF"sv, WideString{R, R}},
      {"overlong three-byte form: lead and second byte are one", "\xE0\x80\xAE"sv, WideString{R, R}},
      {"encoded surrogate: lead and second byte are one", "\xED\xA0\x80"sv, WideString{R, R}},
      {"above U+10FFFF: the third byte is not swallowed", "\xF4\x90\x80\x80"sv, WideString{R, R, R}},
      {"F5 lead", "\xF5\x80"sv, WideString{R, R}},
      {"FF", "\xFF"sv, WideString{R}},
      {"truncated three-byte at the end is one", "ab\xE2\x80"sv, WideString{u'a', u'b', R}},
      {"truncated four-byte before ASCII is one", "\xF0\x9F\x8Ez"sv, WideString{R, u'z'}},
      {"a sequence cut off by the end swallows the rest", "\xE2\x41"sv, WideString{R}},
      {"lead followed by a lead", "\xC3\xC3\xA9"sv, WideString{R, u'é'}},
      {"mixed damage", "x\xE2\x82\xF0\x9F\x98\xC2\x41\xE2\x82\xAC"sv, WideString{u'x', R, R, R, u'A', u'€'}},
  };
  for (const auto& c : cases) {
    // All rows share one EXPECT_EQ, so only this name tells which one failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeUtf8LikeWindows(c.bytes), c.expected);
  }
}

TEST(DecodeUtf8LikeWindows, NativeToWideIsTheSameDecoding) {
  EXPECT_EQ(toWide("caf\xC3\xA9 \xFF"), (WideString{u'c', u'a', u'f', u'é', u' ', R}));
  EXPECT_EQ(toWide(""), u"");
}

TEST(EncodeUtf8, RoundTripsValidTextAndReplacesLoneSurrogates) {
  const std::string valid = "A\xC3\xA9\xE2\x80\x94\xF0\x9F\x8E\xAC";
  EXPECT_EQ(encodeUtf8(decodeUtf8LikeWindows(valid)), valid);
  // The expected literal is split because "\xBDb" would take the b as another hex digit.
  EXPECT_EQ(encodeUtf8(WideString{u'a', char16_t(0xD800), u'b'}),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(encodeUtf8(WideString{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

TEST(EqualsIgnoringAsciiCase, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(equalsIgnoringAsciiCase(u"--TEST-DIR", u"--test-dir"));
  EXPECT_TRUE(equalsIgnoringAsciiCase(u"RESOLVE.EXE", u"Resolve.exe"));
  EXPECT_FALSE(equalsIgnoringAsciiCase(u"Resolve.ex", u"Resolve.exe"));
  EXPECT_FALSE(equalsIgnoringAsciiCase(u"É", u"é"));
  // These differ by 0x20, just like A and a, so folding by that bit alone would wrongly match
  // them.
  EXPECT_FALSE(equalsIgnoringAsciiCase(u"@", u"`"));
}

}  // namespace
}  // namespace Tessaro::Installer
