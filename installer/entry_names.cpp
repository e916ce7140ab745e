// Entry name checks. They run on the wide form, the text that actually becomes the path.
#include "installer/entry_names.h"

#include <array>
#include <string_view>

namespace Tessaro::Installer {
namespace {

// The slash is missing from the list because isSafeEntryName has already split the name at it.
bool isForbiddenCharacter(char16_t c) {
  constexpr std::u16string_view forbidden = u"\\:<>\"|?*";
  return c < 0x20 || forbidden.find(c) != std::u16string_view::npos;
}

// Windows opens these as devices whatever folder and extension they come with.
bool isReservedDeviceName(std::u16string_view element) {
  // Cut at the first dot, not the last: "nul.tar.gz" gives "nul". Without a dot, find answers npos
  // and substr keeps the whole element.
  const auto dot = element.find(u'.');
  std::u16string_view stem = element.substr(0, dot);
  while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
  constexpr std::array<std::u16string_view, 6> plain = {u"CON", u"PRN",    u"AUX",
                                                        u"NUL", u"CONIN$", u"CONOUT$"};
  const WideString stemText(stem);
  for (const auto reserved : plain) {
    if (equalsIgnoringAsciiCase(stemText, WideString(reserved))) return true;
  }
  // Only four-character stems can be ports: "COM1" matches, while "COM", "COM0" and "COM10" pass.
  if (stem.size() == 4) {
    const WideString prefix(stem.substr(0, 3));
    const char16_t digit = stem[3];
    // Windows also treats the superscript digits 1, 2 and 3 as port numbers.
    const bool portDigit =
        (digit >= u'1' && digit <= u'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    if (portDigit && (equalsIgnoringAsciiCase(prefix, u"COM") || equalsIgnoringAsciiCase(prefix, u"LPT"))) {
      return true;
    }
  }
  return false;
}

bool isSafeElement(std::u16string_view element) {
  if (element.empty()) return false;
  // This also rejects "." and "..", so no element can climb out of the folder.
  if (element.back() == u'.' || element.back() == u' ') return false;
  for (const char16_t c : element) {
    if (isForbiddenCharacter(c)) return false;
  }
  return !isReservedDeviceName(element);
}

}  // namespace

// Checks one element per turn: "a/b.txt" tests "a", then "b.txt", and ends there because no slash
// is left. A leading, trailing or doubled slash yields an empty element and fails.
bool isSafeEntryName(const WideString& name) {
  std::u16string_view rest = name;
  if (rest.empty()) return false;
  while (true) {
    const auto slash = rest.find(u'/');
    if (!isSafeElement(rest.substr(0, slash))) return false;
    if (slash == std::u16string_view::npos) return true;
    rest = rest.substr(slash + 1);
  }
}

// Judged by the first element of the relative path. Against base "C:/A", "C:/A/x/../b" gives "b"
// and passes, "C:/A" gives "." and "C:/B" gives "../B", which both fail.
bool liesStrictlyInside(const std::filesystem::path& path, const std::filesystem::path& base) {
  // Without this, a relative path such as "x" would count as inside an empty base.
  if (base.empty()) return false;
  const auto relative = path.lexically_normal().lexically_relative(base.lexically_normal());
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  const auto first = *relative.begin();
  return first != "." && first != ".." && !first.empty();
}

}  // namespace Tessaro::Installer
