// Tests of scope/scope_page: the page that `ofxhost describe --json` lists for the built
// bundle, in both contexts, against the table of the page.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "json_reader.h"

namespace Tessaro::Scope {
namespace {

using Testing::JsonValue;

// Runs the host tool's describe command on the built bundle, once for each context, and compares
// the JSON it prints with the tables below. describeJson captures the text, parseJson turns it
// into a tree, and checkEntry compares page rows with table rows pairwise by index, so order
// counts as much as content. The option lists of the two choice rows are checked separately, and
// the expected parameter list is derived from the same page table.
struct Range {
  double min;
  double max;
};

// An empty optional means something different in each field: an empty byDefault requires that the
// entry has no readable default, an empty range requires only that "min" is absent, and an empty
// open leaves that key unchecked.
struct ExpectedEntry {
  const char* name;  // nullptr for a skip row
  const char* type;
  const char* label;
  const char* parent;
  std::optional<double> byDefault;  // booleans as 1 and 0
  std::optional<Range> range;       // hard and display range alike
  std::optional<bool> open;         // groups
};

// Skip rows take a position on the page but are not parameters: these 16 rows yield 14 parameter
// names.
const ExpectedEntry kPage[] = {
    {"mainGroup", "group", "VeyraScope \u2014 Cinema Exposure & Colorimetry", "", {}, {}, true},
    {"toggleMaster", "pushButton", "Before / After (Master)", "mainGroup", {}, {}, {}},
    {"masterActive", "boolean", "VeyraScope Active", "mainGroup", 1.0, {}, {}},
    {nullptr, "skipRow", "", "", {}, {}, {}},
    {"scopeMode", "choice", "1. Monitoring Mode", "mainGroup", 0.0, {}, {}},
    {"showLegendBar", "boolean", "2. On-Screen IRE / Stop Scale Bar", "mainGroup", 1.0, {}, {}},
    {"overlayOpacity", "double", "3. Overlay Opacity", "mainGroup", 1.0, Range{0.0, 1.0}, {}},
    {"splitWipe", "double", "4. Split Wipe", "mainGroup", 1.0, Range{0.0, 1.0}, {}},
    {"inputSignal", "choice", "5. Input Signal", "mainGroup", 0.0, {}, {}},
    {nullptr, "skipRow", "", "", {}, {}, {}},
    {"resetAll", "pushButton", "Reset to Cinema Defaults", "mainGroup", {}, {}, {}},
    {"calibGroup", "group", "Thresholds & Skin Target Calibration", "", {}, {}, false},
    {"highClipIRE", "double", "Highlight Clip / Zebra IRE", "calibGroup", 0.95, Range{0.7, 1.0}, {}},
    {"lowClipIRE", "double", "Shadow Crush / Zebra IRE", "calibGroup", 0.03, Range{0.0, 0.2}, {}},
    {"skinTargetIRE", "double", "Ideal Skin Exposure Target", "calibGroup", 0.62, Range{0.4, 0.8}, {}},
    {"gamutLimit", "double", "Gamut Saturation Ceiling", "calibGroup", 0.82, Range{0.45, 1.0}, {}},
};

const char* const kModeOptions[] = {
    "01. Cinema False Color (10-Zone IRE)",   "02. Stop Exposure Zones (-5 to +2.5 Stops)",
    "03. Skin-Tone I-Line Exposure Check",    "04. Highlight & Shadow Clipping Zebras",
    "05. Broadcast Saturation Gamut Guard",   "06. Live On-Screen Luma Histogram HUD",
    "07. Signal Stops (-6 to +6, Log & HDR)",
};

const char* const kSignalOptions[] = {
    "01. Video (Rec.709 / Gamma 2.2)",
    "02. DaVinci Intermediate (DaVinci Wide Gamut)",
    "03. ACEScct (AP1)",
    "04. ARRI LogC3 (EI 800, ARRI Wide Gamut 3)",
    "05. ARRI LogC4 (ARRI Wide Gamut 4)",
    "06. Sony S-Log3 (S-Gamut3 / S-Gamut3.Cine)",
    "07. Panasonic V-Log (V-Gamut)",
    "08. RED Log3G10 (REDWideGamutRGB)",
    "09. Blackmagic Film Gen 5 (Blackmagic Wide Gamut)",
    "10. HDR PQ (SMPTE ST 2084)",
    "11. HDR HLG (BT.2100, 1000-nit display, system gamma 1.2)",
};

void checkOptions(const JsonValue& entry, const char* const* expected, std::size_t count) {
  const JsonValue* options = entry.find("options");
  ASSERT_NE(options, nullptr);
  // Keeps the indexing below in range. A failed ASSERT leaves only this function, so the caller
  // goes on to its next check.
  ASSERT_EQ(options->items.size(), count);
  for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(options->items[i].text, expected[i]);
}

// Runs the host tool and returns what it printed, or nullopt if it failed.
std::optional<std::string> describeJson(const std::string& context) {
  // The shell splits this line, so both paths are quoted in case they contain spaces; the context
  // is a single bare word.
  const std::string command = std::string("\"") + OFXHOST_BINARY + "\" describe \"" + VEYRASCOPE_BUNDLE +
                              "\" --json --strict --context " + context;
  // Only standard output is captured, so whatever the tool writes to standard error cannot mix
  // with the JSON.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // A tool that cannot be started shows up here, not at popen, because the shell itself starts and
  // then exits with a non-zero status. Text already read is dropped in that case.
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

std::string textOf(const JsonValue& object, const char* key) {
  const JsonValue* value = object.find(key);
  // The marker covers both an absent key and a value of another kind, so an entry without a "hint"
  // fails the comparison with "" instead of passing.
  return value && value->kind == JsonValue::Kind::String ? value->text : std::string("<missing>");
}

std::optional<double> numberOf(const JsonValue& object, const char* key) {
  const JsonValue* value = object.find(key);
  if (!value) return std::nullopt;
  // Lets boolean and numeric defaults share one table column; the "type" comparison tells them
  // apart.
  if (value->kind == JsonValue::Kind::Boolean) return value->boolean ? 1.0 : 0.0;
  if (value->kind == JsonValue::Kind::Number) return value->number;
  return std::nullopt;
}

void checkEntry(const JsonValue& entry, const ExpectedEntry& expected) {
  EXPECT_EQ(textOf(entry, "type"), expected.type);
  if (!expected.name) {
    EXPECT_EQ(entry.find("name"), nullptr);
    // Must return before the comparisons below, which would build a string comparison on a null
    // name.
    return;
  }
  EXPECT_EQ(textOf(entry, "name"), expected.name);
  EXPECT_EQ(textOf(entry, "scriptName"), expected.name);
  EXPECT_EQ(textOf(entry, "label"), expected.label);
  EXPECT_EQ(textOf(entry, "parent"), expected.parent);
  EXPECT_EQ(textOf(entry, "hint"), "") << "no hint is set";
  // Two empty optionals compare equal, so a button that lists a default fails. Numbers must match
  // exactly, with no tolerance.
  EXPECT_EQ(numberOf(entry, "default"), expected.byDefault);
  if (expected.range) {
    EXPECT_EQ(numberOf(entry, "min"), expected.range->min);
    EXPECT_EQ(numberOf(entry, "max"), expected.range->max);
    EXPECT_EQ(numberOf(entry, "displayMin"), expected.range->min);
    EXPECT_EQ(numberOf(entry, "displayMax"), expected.range->max);
  } else {
    EXPECT_EQ(entry.find("min"), nullptr);
  }
  if (expected.open) {
    const JsonValue* open = entry.find("open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->boolean, *expected.open);
  }
}

class ScopePage : public ::testing::TestWithParam<const char*> {};

TEST_P(ScopePage, MatchesTheTable) {
  const std::optional<std::string> listing = describeJson(GetParam());
  ASSERT_TRUE(listing) << "ofxhost describe failed";
  std::string problem;
  const std::optional<JsonValue> root = Testing::parseJson(*listing, problem);
  ASSERT_TRUE(root) << problem;

  const JsonValue* pages = root->find("pages");
  ASSERT_TRUE(pages && pages->items.size() == 1) << "one page";
  const JsonValue& page = pages->items[0];
  EXPECT_EQ(textOf(page, "name"), "Controls");
  const JsonValue* entries = page.find("entries");
  ASSERT_NE(entries, nullptr);
  // Guards the loop and the fixed indices after it against a short page.
  ASSERT_EQ(entries->items.size(), std::size(kPage));
  for (std::size_t i = 0; i < std::size(kPage); ++i) {
    SCOPED_TRACE(::testing::Message()
                 << "page row " << i + 1 << " " << (kPage[i].name ? kPage[i].name : "skip row"));
    checkEntry(entries->items[i], kPage[i]);
  }

  // Rows count from 0 and include the skip row at 3, so scopeMode is 4 and inputSignal is 8.
  // Inserting a row above either one means changing these indices.
  checkOptions(entries->items[4], kModeOptions, std::size(kModeOptions));
  checkOptions(entries->items[8], kSignalOptions, std::size(kSignalOptions));

  // The parameters in definition order: the page, then the page's rows without the skips.
  const JsonValue* params = root->find("params");
  ASSERT_NE(params, nullptr);
  std::vector<std::string> defined;
  for (const JsonValue& param : params->items) defined.push_back(textOf(param, "name"));
  // The page is itself listed as a parameter, ahead of its rows, which makes 15 names in all.
  std::vector<std::string> expected{"Controls"};
  for (const auto& row : kPage) {
    if (row.name) expected.emplace_back(row.name);
  }
  EXPECT_EQ(defined, expected);
}

// Each context runs the tool afresh and must match the same tables.
INSTANTIATE_TEST_SUITE_P(BothContexts, ScopePage, ::testing::Values("filter", "general"));

}  // namespace
}  // namespace Tessaro::Scope
