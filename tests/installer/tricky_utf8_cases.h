// Byte strings whose UTF-16 decoding is easy to get wrong, shared by the native decoder
// tests and the Windows program that prints what MultiByteToWideChar makes of them.
#pragma once

#include <array>
#include <string_view>

namespace Tessaro::Installer::Testing {

// Holds a compile-time table that pairs a label with raw input bytes and carries no expected
// results, so whoever walks it decides what a decoder should make of a row. The Windows probe
// numbers the rows by position and prints the label after the decoded units. Both of its modes
// walk this same table, so line N of one output belongs to the same bytes as line N of the other.
struct TrickyUtf8 {
  const char* name;
  // Takes its length from the sv literal and not from a terminator, so "a\x00z"sv keeps all 3
  // bytes, where a view built from a plain const char* would stop after 1. It points at static
  // storage and owns nothing.
  std::string_view bytes;
};

using namespace std::string_view_literals;

// Element type and count are deduced, so a new row needs no count but must spell out TrickyUtf8.
// Several rows sit on either side of a limit: ED 9F BF is U+D7FF, while ED A0 80 would be U+D800.
// An ASCII letter that is also a hex digit is written as an escape, as in "\xE2\x41", because a
// plain A would be read as part of the escape before it.
inline constexpr std::array kTrickyUtf8 = {
    TrickyUtf8{"ascii", "Plugins"sv},
    TrickyUtf8{"em dash, check mark, bullet", "\xE2\x80\x94\xE2\x9C\x93\xE2\x80\xA2"sv},
    TrickyUtf8{"two-byte e acute", "caf\xC3\xA9"sv},
    TrickyUtf8{"four-byte emoji becomes a surrogate pair", "\xF0\x9F\x8E\xAC"sv},
    TrickyUtf8{"highest code point", "\xF4\x8F\xBF\xBF"sv},
    TrickyUtf8{"nul byte inside", "a\x00z"sv},
    TrickyUtf8{"byte order mark is kept", "\xEF\xBB\xBFx"sv},
    TrickyUtf8{"noncharacter U+FFFF", "\xEF\xBF\xBF"sv},
    TrickyUtf8{"lone continuation byte", "a\x80z"sv},
    TrickyUtf8{"three continuation bytes", "\x80\x80\xBF"sv},
    TrickyUtf8{"C0 and C1 leads", "\xC0\xAF\xC1\xBF"sv},
    TrickyUtf8{"overlong slash in two bytes", "\xC0\xAF"sv},
    TrickyUtf8{"overlong dot in three bytes", "\xE0\x80\xAE"sv},
    TrickyUtf8{"overlong backslash in four bytes", "\xF0\x80\x81\x9C"sv},
    TrickyUtf8{"overlong at the three-byte boundary", "\xE0\x9F\xBF"sv},
    TrickyUtf8{"smallest three-byte form", "\xE0\xA0\x80"sv},
    TrickyUtf8{"high surrogate encoded", "\xED\xA0\x80"sv},
    TrickyUtf8{"low surrogate encoded", "\xED\xBF\xBF"sv},
    TrickyUtf8{"surrogate pair encoded as two sequences", "\xED\xA0\xBD\xED\xB8\x80"sv},
    TrickyUtf8{"last code point before surrogates", "\xED\x9F\xBF"sv},
    TrickyUtf8{"above U+10FFFF", "\xF4\x90\x80\x80"sv},
    TrickyUtf8{"F5 lead", "\xF5\x80\x80\x80"sv},
    TrickyUtf8{"F8 five-byte form", "\xF8\x88\x80\x80\x80"sv},
    TrickyUtf8{"FC six-byte form", "\xFC\x84\x80\x80\x80\x80"sv},
    TrickyUtf8{"FE and FF", "\xFE\xFF"sv},
    TrickyUtf8{"truncated two-byte at the end", "ab\xC3"sv},
    TrickyUtf8{"truncated three-byte at the end", "ab\xE2\x80"sv},
    TrickyUtf8{"truncated four-byte at the end", "\xF0\x9F\x8E"sv},
    TrickyUtf8{"truncated three-byte before ASCII", "\xE2\x80z"sv},
    TrickyUtf8{"truncated four-byte before a valid character", "\xF0\x9F\xC3\xA9"sv},
    TrickyUtf8{"lead followed by a lead", "\xC3\xC3\xA9"sv},
    TrickyUtf8{"three-byte lead then ASCII", "\xE2z\x80"sv},
    TrickyUtf8{"F4 with a bad second byte", "\xF4\x90\x80"sv},
    TrickyUtf8{"E0 with a bad second byte", "\xE0\x80\x80"sv},
    TrickyUtf8{"ED with a bad second byte then more", "\xED\xA0z"sv},
    TrickyUtf8{"F0 lead alone", "\xF0"sv},
    TrickyUtf8{"truncated two-byte lead then ASCII at the end", "\xE2\x41"sv},
    TrickyUtf8{"truncated four-byte with ASCII inside at the end", "\xF0\x9F\x41"sv},
    TrickyUtf8{"truncated four-byte lead then two ASCII at the end", "\xF0\x41\x42"sv},
    TrickyUtf8{"truncated overlong at the end", "\xE0\x80"sv},
    TrickyUtf8{"truncated surrogate at the end", "\xED\xA0"sv},
    TrickyUtf8{"truncated above U+10FFFF at the end", "\xF4\x90"sv},
    TrickyUtf8{"truncated overlong four-byte at the end", "\xF0\x80\x80"sv},
    TrickyUtf8{"two-byte lead alone at the end", "a\xC2"sv},
    TrickyUtf8{"overlong four-byte with bad third byte", "\xF0\x80\x41\x80"sv},
    TrickyUtf8{"E0 overlong then valid", "\xE0\x9F\x80\xC3\xA9"sv},
    TrickyUtf8{"F0 overlong second byte", "\xF0\x8F\xBF\xBF"sv},
    TrickyUtf8{"mixed damage", "x\xE2\x82\xF0\x9F\x98\xC2\x41\xE2\x82\xAC"sv},
};

}  // namespace Tessaro::Installer::Testing
