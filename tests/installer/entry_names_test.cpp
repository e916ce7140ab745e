// Tests of the entry name safety rules and the lexical containment test.
#include "installer/entry_names.h"

#include <gtest/gtest.h>

namespace Tessaro::Installer {
namespace {

// Two rules are pinned here by example: which entry names a package may use, and which paths count
// as lying below a base folder. Both checks get plain text or path values and nothing is created
// beforehand, so the folders named need not exist on disk.
TEST(IsSafeEntryName, AcceptsPlainRelativePathsOnly) {
  // Some accepted rows sit right beside a rejection: a..b has dots inside a longer name, and
  // CONSOLE and COM10 only begin like device names. CON stays rejected with a space and an
  // extension added.
  const std::vector<std::pair<WideString, bool>> cases = {
      {u"VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", true},
      {u"TESSARO_READERS_MANUAL.html", true},
      {u"Tessaro — Pack/x.cube", true},
      {u".hidden/file", true},
      {u"a..b", true},
      {u"CONSOLE.txt", true},
      {u"COM10", true},
      {u"", false},
      {u"/etc/passwd", false},
      {u"\\server\\share", false},
      {u"C:/Windows/x", false},
      {u"C:x", false},
      {u"a/../../x", false},
      {u"..", false},
      {u"a/..", false},
      {u"./a", false},
      {u"a/./b", false},
      {u"a//b", false},
      {u"a/", false},
      {u"a\\b", false},
      {u"file.txt:stream", false},
      {u"trailing.", false},
      {u"trailing ", false},
      {u".. ", false},
      {u"...", false},
      {u"a/b?", false},
      {u"a<b", false},
      {u"tab\there", false},
      {u"CON", false},
      {u"bundle/nul.txt", false},
      {u"Aux", false},
      {u"com1.ofx", false},
      {u"LPT9/x", false},
      {u"COM\u00B9", false},
      {u"CON .txt", false},
      {u"conin$", false},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(encodeUtf8(name));
    EXPECT_EQ(isSafeEntryName(name), expected);
  }
}

TEST(LiesStrictlyInside, RejectsTheBaseItselfAndEverythingOutside) {
  const std::filesystem::path base = "/srv/base";
  EXPECT_TRUE(liesStrictlyInside("/srv/base/a", base));
  // The path resolves to /srv/base/a/c, still below the base, so a parent step alone is no reason
  // to refuse.
  EXPECT_TRUE(liesStrictlyInside("/srv/base/a/b/../c", base));
  EXPECT_FALSE(liesStrictlyInside("/srv/base", base));
  EXPECT_FALSE(liesStrictlyInside("/srv/base/", base));
  EXPECT_FALSE(liesStrictlyInside("/srv/base/a/..", base));
  EXPECT_FALSE(liesStrictlyInside("/srv/base/../other", base));
  // Comparison must go by whole components, because "/srv/base" is also a textual prefix of
  // "/srv/basement/x".
  EXPECT_FALSE(liesStrictlyInside("/srv/basement/x", base));
  EXPECT_FALSE(liesStrictlyInside("/etc", base));
  EXPECT_FALSE(liesStrictlyInside("a", ""));
}

}  // namespace
}  // namespace Tessaro::Installer
