// Tests of the manifest parser's line, key and value rules.
#include "installer/manifest.h"

#include <gtest/gtest.h>

namespace Tessaro::Installer {
namespace {

// Feeds raw manifest bytes to the parser and compares the fields of the result with an expected
// manifest. A row lists title, summary, hint, external LUT path and host check, in that order, so
// a value that lands in the wrong field is noticed. Odd input is expected to leave defaults in
// place rather than to fail.
struct ManifestCase {
  const char* name;
  std::string bytes;
  Manifest expected;
};

TEST(ParseManifest, AppliesTheLineAndKeyRules) {
  // Rows borrow untouched texts from here, so rewording a default does not disturb the line and
  // key rules.
  const Manifest d;  // the defaults
  // In "TITLE = X" the key is "TITLE" plus a space, which matches nothing, so the title keeps its
  // default. The first equals sign splits the line: HINT=a=b gives "a=b". One CR before the line
  // feed is dropped, so X\r\r\n keeps "X\r".
  const std::vector<ManifestCase> cases = {
      {"empty manifest gives the defaults", "", d},
      {"unknown keys only give the defaults", "NAME=x\n#TITLE=y\nnothing here\n", d},
      {"every key",
       "TITLE=T\nSUMMARY=S\nHINT=H\nEXTERNAL_LUTS=L\nCHECK_RESOLVE=0\n",
       {"T", "S", "H", "L", false}},
      {"spaces around the equals sign belong to key and value",
       "TITLE = X\nHINT= y \n",
       {d.title, d.summary, " y ", "", true}},
      {"keys are case-sensitive", "title=X\nTitle=Y\n", d},
      {"a value keeps further equals signs", "HINT=a=b\n", {d.title, d.summary, "a=b", "", true}},
      {"an empty value is a value", "TITLE=\n", {"", d.summary, d.hint, "", true}},
      {"CR LF line ends read like LF", "TITLE=X\r\nSUMMARY=Y\r\n", {"X", "Y", d.hint, "", true}},
      {"a double CR keeps one", "TITLE=X\r\r\n", {"X\r", d.summary, d.hint, "", true}},
      {"last line without a line feed", "SUMMARY=a\nTITLE=last", {"last", "a", d.hint, "", true}},
      {"a key given twice takes the last value",
       "TITLE=one\nTITLE=two\n",
       {"two", d.summary, d.hint, "", true}},
      {"empty lines and a lone CR are skipped", "\n\r\n\nTITLE=X\n\n", {"X", d.summary, d.hint, "", true}},
      {"UTF-8 bytes are kept unconverted",
       "TITLE=Tessaro \xE2\x80\x94 \xFF\n",
       {"Tessaro \xE2\x80\x94 \xFF", d.summary, d.hint, "", true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Manifest parsed = parseManifest(c.bytes);
    EXPECT_EQ(parsed.title, c.expected.title);
    EXPECT_EQ(parsed.summary, c.expected.summary);
    EXPECT_EQ(parsed.hint, c.expected.hint);
    EXPECT_EQ(parsed.externalLuts, c.expected.externalLuts);
    EXPECT_EQ(parsed.checkResolve, c.expected.checkResolve);
  }
}

TEST(ParseManifest, OnlyZeroAndFalseTurnTheHostCheckOff) {
  // The match is exact: spaces, capitals, a second zero or an empty value all leave the check on,
  // so a mistyped value cannot switch it off.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"0", false}, {"false", false}, {"1", true},  {"", true},   {"False", true},
      {"no", true}, {"FALSE", true},  {" 0", true}, {"0 ", true}, {"00", true},
  };
  for (const auto& [value, expected] : cases) {
    // Appended step by step: g++ 12 warns falsely (-Wrestrict) on chained string sums.
    std::string line = "CHECK_RESOLVE=";
    line += value;
    SCOPED_TRACE(line);
    line += '\n';
    EXPECT_EQ(parseManifest(line).checkResolve, expected);
  }
}

TEST(ParseManifest, TheDefaultsAreTheDocumentedOnes) {
  // Compared with literal texts below, because a comparison with Manifest{} would still pass after
  // a default had changed.
  const Manifest defaults = parseManifest("");
  EXPECT_EQ(defaults.title, "Tessaro Cinema Suite");
  EXPECT_EQ(defaults.summary, "DaVinci Resolve OpenFX Plugins");
  EXPECT_EQ(defaults.hint, "Color Page -> Effects -> OpenFX -> Tessaro");
  EXPECT_EQ(defaults.externalLuts, "");
  EXPECT_TRUE(defaults.checkResolve);
}

}  // namespace
}  // namespace Tessaro::Installer
