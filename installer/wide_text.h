// Wide text of the installer: UTF-16 strings as Windows uses them, the UTF-8 decoding that
// MultiByteToWideChar(CP_UTF8, 0) performs, and the step from a wide string to a path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Tessaro::Installer {

// UTF-16 code units, the same on every platform (wchar_t is 32 bits wide on Linux).
using WideString = std::u16string;

constexpr char16_t kReplacementCharacter = 0xFFFD;

// Decodes UTF-8 the way MultiByteToWideChar(CP_UTF8, 0, ...) does: each ill-formed part
// (an overlong form, an encoded surrogate, a value above U+10FFFF, a stray continuation
// byte, a byte C0, C1 or F5..FF, a sequence cut off by the end) becomes one U+FFFD. How
// many bytes one U+FFFD covers follows the conversion as measured under wine 8; Windows
// does not document it.
WideString decodeUtf8LikeWindows(std::string_view bytes);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string encodeUtf8(const WideString& text);

// A path from a wide string, without the locale-dependent conversions of the standard
// library (they throw on text they cannot convert).
std::filesystem::path pathFromWide(const WideString& text);

// ASCII letters compared without case; every other code unit exactly.
bool equalsIgnoringAsciiCase(const WideString& a, const WideString& b);

}  // namespace Tessaro::Installer
