// The manual's parameter tables cover exactly the plug-in's page: a parameter without an
// explanation, or an explanation of a parameter the plug-in lacks, stops the build of the
// manual instead of leaving it behind the plug-in. Labels and options are escaped.
#include <gtest/gtest.h>

#include <string>

#include "html_text.h"
#include "manual_notes.h"
#include "parameter_table.h"

namespace {

using ofxhost::ParamInfo;
using ofxhost::ParamKind;
using Tessaro::Manual::ParameterNotes;
using Tessaro::Manual::parameterTable;

// Leaves defaults, ranges and options unset, so each caller fills in what its kind needs.
ParamInfo param(const std::string& name, ParamKind kind, const std::string& label) {
  ParamInfo info;
  info.name = info.scriptName = name;
  info.kind = kind;
  info.label = label;
  return info;
}

// Builds the description that the notes below match exactly: one page holding a closed group, a
// choice and a number. The tests take a fresh copy and change one thing, so a refusal can have
// only one cause.
ofxhost::PluginDescription page() {
  ofxhost::PluginDescription description;
  description.label = "Probe";
  ParamInfo group = param("looks", ParamKind::Group, "Looks & Feel");
  group.open = false;
  ParamInfo choice = param("mode", ParamKind::Choice, "1. Mode <A>");
  choice.options = {"01. First & best", "02. Second"};
  choice.hasDefault = true;
  // The default of a choice is an index counted from zero, so 1 means "02. Second".
  choice.defaultValue.numbers = {1};
  ParamInfo amount = param("amount", ParamKind::Double, "2. Amount");
  amount.hasDefault = true;
  amount.defaultValue.numbers = {0.82};
  amount.min = amount.displayMin = {0.45};
  amount.max = amount.displayMax = {1.0};
  description.params = {param("Controls", ParamKind::Page, ""), group, choice, amount};
  ofxhost::PageInfo controls;
  controls.page = description.params[0];
  // The entries hold copies of the parameters, so every field must be set before this loop. A
  // later change to choice or amount would not reach the page.
  for (const ParamInfo& p : {group, choice, amount}) controls.entries.push_back({"param", p});
  // Goes in at index 1, giving looks, skipRow, mode, amount: a layout entry between real ones,
  // with no parameter behind it.
  controls.entries.insert(controls.entries.begin() + 1, ofxhost::PageEntry{"skipRow", {}});
  description.pages = {controls};
  return description;
}

// One note for each parameter except the page itself, which needs none.
const ParameterNotes kNotes = {{"looks", "how it looks"}, {"mode", "what it shows"}, {"amount", "how much"}};

TEST(ParameterTable, OneRowPerGroupAndParameterWithEscapedLabelsDefaultsAndRanges) {
  std::string problem;
  const std::string html = parameterTable(page(), kNotes, problem);
  ASSERT_TRUE(problem.empty()) << problem;
  EXPECT_NE(html.find("<b>Looks &amp; Feel</b> (section, closed at first)"), std::string::npos) << html;
  EXPECT_NE(html.find("<b>1. Mode &lt;A&gt;</b>"), std::string::npos) << html;
  EXPECT_NE(html.find("<td>02. Second</td>"), std::string::npos) << "the default option by name: " << html;
  EXPECT_NE(html.find("<li>01. First &amp; best</li>"), std::string::npos) << html;
  // Numbers print without trailing zeros, so the maximum 1.0 appears as "1".
  EXPECT_NE(html.find("<td>0.82</td><td>0.45 to 1</td>"), std::string::npos) << html;
  EXPECT_EQ(html.find("skipRow"), std::string::npos);
}

// Each case differs from the matching notes by a single key. The refusal must return no table at
// all and name that key in the problem.
TEST(ParameterTable, RefusesAPageItsNotesDoNotMatch) {
  struct Case {
    const char* what;
    ParameterNotes notes;
    const char* named;
  };
  ParameterNotes missing = kNotes;
  missing.erase("amount");
  ParameterNotes extra = kNotes;
  extra["gone"] = "a control the plug-in no longer has";
  for (const Case& c : {Case{"a parameter without an explanation", missing, "amount"},
                        Case{"an explanation of no parameter", extra, "gone"}}) {
    std::string problem;
    EXPECT_EQ(parameterTable(page(), c.notes, problem), "") << c.what;
    EXPECT_NE(problem.find(c.named), std::string::npos) << c.what << ": " << problem;
  }
}

TEST(ParameterTable, RefusesAParameterThatIsOnNoPage) {
  ofxhost::PluginDescription description = page();
  description.params.push_back(param("hidden", ParamKind::Boolean, "Hidden"));
  // The note is added so that the missing page entry is the only mismatch left. Without it the
  // table could be refused for the lack of an explanation instead.
  ParameterNotes notes = kNotes;
  notes["hidden"] = "not shown";
  std::string problem;
  EXPECT_EQ(parameterTable(description, notes, problem), "");
  EXPECT_NE(problem.find("hidden"), std::string::npos) << problem;
}

TEST(HtmlText, Base64AndColoursAsAn8BitPictureShowsThem) {
  using Tessaro::Manual::base64;
  using Tessaro::Manual::hexColour;
  // The inputs cover each remainder of three bytes: one byte left over pads with "==", two with
  // "=". The last case takes an explicit length because its zero byte would end a plain literal,
  // and its 6-bit groups 63, 48, 3 and 62 reach both "/" and "+".
  const struct {
    std::string in, out;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
               {std::string("\xff\x00\xfe", 3), "/wD+"}};
  for (const auto& c : cases) EXPECT_EQ(base64(c.in), c.out) << c.in;
  EXPECT_EQ(hexColour(0.24f, 0.04f, 0.46f), "#3d0a75");  // 61.2, 10.2 and 117.3, rounded
  // Out-of-range channels clamp to 00 and ff, and 0.5 scales to 127.5, which rounds up to 128, or
  // 80 in hex.
  EXPECT_EQ(hexColour(-1.0f, 2.0f, 0.5f), "#00ff80");
  EXPECT_EQ(Tessaro::Manual::dataUri("image/png", "foo"), "data:image/png;base64,Zm9v");
}

}  // namespace
