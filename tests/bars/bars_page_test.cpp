// The VeyraBars parameter page as a host sees it: twenty entries in order with their types,
// labels, defaults, ranges, parents and group states, the same in both contexts; and the
// ofxhost tool's JSON listing shows exactly that description.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ofxhost/description.h"
#include "ofxhost/host.h"

namespace {

// Loads the plug-in bundle in a fresh host, takes its description for one context and compares it
// with tables written out by hand. kPage is the single list of expectations: expectPage walks it
// beside the page's entries, and the first test also derives the definition order from it. The
// second test runs the command-line tool as a child process and compares its text with the JSON
// formatted here from a description that has gone through expectPage, so the listing is tied to
// the same tables. A change to the page therefore has to be made in kPage, in the same position.
struct PageRow {
  const char* name;  // nullptr for a skip row
  const char* type;
  const char* label;
  const char* parent;
  // Empty means that the parameter must report no default at all, as for groups and push buttons.
  std::vector<double> defaultValue;
  std::vector<double> range;  // min, max: both the range and the display range
  bool open;                  // groups only
};

// A choice's value is the index into its options, so the order matters as much as the wording: the
// default of 1 in the aspectPreset row means the 2.39:1 entry. The number at the start of each
// label repeats that index.
const std::vector<std::string> kPresetOptions = {
    "00. Custom Aspect Ratio (Keyframeable)",
    "01. 2.39:1 Cinemascope Anamorphic",
    "02. 2.35:1 Classic Cinema Scope",
    "03. 2.76:1 Ultra-Wide 70mm Epic",
    "04. 2.20:1 65mm Large Format",
    "05. 2.00:1 Univisium / Streaming Cinema",
    "06. 1.85:1 Theatrical Flat",
    "07. 1.66:1 European Arthouse",
    "08. 1.43:1 Large Format Tall",
    "09. 1.33:1 Classic 4:3 Academy / Indie",
    "10. 1.00:1 Editorial Square",
    "11. 4:5 Portrait Commercial",
    "12. 9:16 Vertical Reels / Shorts",
};

const std::vector<std::string> kGuideOptions = {
    "None (Clean Output)",
    "Rule of Thirds",
    "Golden Ratio (Phi Grid)",
    "Center Crosshair",
    "Dynamic Symmetry Diagonals",
    "9:16 Vertical Safe Zone (Inside 16:9)",
    "Broadcast Action / Title Safe (90%/80%)",
};

// Row order is page order, and offsetY comes before offsetX. A row of type "double" must give both
// range numbers, because expectPage reads range[0] and range[1] without checking the size. In the
// first label the space after \x94 ends the hex escape; a C placed directly there would be taken
// as another hex digit.
const std::vector<PageRow> kPage = {
    {"mainGroup", "group", "VeyraBars \xE2\x80\x94 Cinema Aspect Ratios & Reframe", "", {}, {}, true},
    {"toggleMaster", "pushButton", "Before / After (Master)", "mainGroup", {}, {}, false},
    {"masterActive", "boolean", "VeyraBars Active", "mainGroup", {1}, {}, false},
    {nullptr, "skipRow", "", "", {}, {}, false},
    {"aspectPreset", "choice", "1. Cinema Aspect Ratio", "mainGroup", {1}, {}, false},
    {"customRatio", "double", "2. Custom Aspect Ratio", "mainGroup", {2.39}, {0.5, 3.2}, false},
    {"barOpacity", "double", "3. Bar Opacity (Preview)", "mainGroup", {1.0}, {0, 1}, false},
    {"offsetY", "double", "4. Reframe Vertical Y", "mainGroup", {0.0}, {-0.5, 0.5}, false},
    {"offsetX", "double", "5. Reframe Horizontal X", "mainGroup", {0.0}, {-0.5, 0.5}, false},
    {"splitWipe", "double", "6. Split Wipe", "mainGroup", {1.0}, {0, 1}, false},
    {nullptr, "skipRow", "", "", {}, {}, false},
    {"resetAll", "pushButton", "Reset to 2.39:1 Scope", "mainGroup", {}, {}, false},
    {"gateGroup", "group", "Optical Gate Corners & Matte Style", "", {}, {}, false},
    {"cornerRound", "double", "Rounded Film Gate Corners", "gateGroup", {0.0}, {0, 1}, false},
    {"edgeFeather", "double", "Optical Edge Softness", "gateGroup", {0.08}, {0, 1}, false},
    {"hairlineBorder", "boolean", "Gold Cinema Gallery Border", "gateGroup", {0}, {}, false},
    {"matteColor", "rgb", "Custom Matte Bar Color", "gateGroup", {0, 0, 0}, {}, false},
    {"guideGroup", "group", "Composition & 9:16 Social Safe Guides", "", {}, {}, false},
    {"guideOverlay", "choice", "Composition Guide Overlay", "guideGroup", {0}, {}, false},
    {"guideOpacity", "double", "Guide Line Opacity", "guideGroup", {0.45}, {0, 1}, false},
};

// The host is local and gone when this returns, so the description must not depend on it. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
ofxhost::PluginDescription describeIn(const std::string& context) {
  ofxhost::HostSettings settings;
  settings.echoMessages = false;
  ofxhost::Host host(settings);
  const ofxhost::Outcome loaded = host.load(VEYRABARS_BUNDLE);
  EXPECT_TRUE(loaded.ok()) << loaded.message;
  ofxhost::EffectDescriptor* descriptor = nullptr;
  const ofxhost::Outcome described = host.describeInContext(context, &descriptor);
  EXPECT_TRUE(described.ok()) << described.message;
  // With no descriptor the result is empty, and expectPage then stops at its page count.
  return descriptor ? ofxhost::describePlugin(host, *descriptor) : ofxhost::PluginDescription{};
}

void expectPage(const ofxhost::PluginDescription& d) {
  ASSERT_EQ(d.pages.size(), 1u);
  const ofxhost::PageInfo& page = d.pages[0];
  EXPECT_EQ(page.page.name, "Controls");
  // Must be fatal: the loop indexes both lists with the same i.
  ASSERT_EQ(page.entries.size(), kPage.size());
  for (std::size_t i = 0; i < kPage.size(); ++i) {
    const PageRow& row = kPage[i];
    const ofxhost::PageEntry& entry = page.entries[i];
    // Entries are numbered from 1 in messages, and the null name of a skip row is replaced before
    // it is streamed.
    SCOPED_TRACE(testing::Message() << "entry " << i + 1 << " " << (row.name ? row.name : "skip row"));
    if (!row.name) {
      EXPECT_EQ(entry.kind, "skipRow");
      continue;
    }
    // A wrong kind ends the walk here, leaving the later entries unchecked.
    ASSERT_EQ(entry.kind, "param");
    const ofxhost::ParamInfo& p = entry.param;
    EXPECT_EQ(p.name, row.name);
    EXPECT_EQ(ofxhost::paramKindName(p.kind), std::string(row.type));
    EXPECT_EQ(p.label, row.label);
    EXPECT_EQ(p.parent, row.parent);
    EXPECT_EQ(p.hint, "");
    // matteColor lists three numbers and so must have a default, black; resetAll lists none and
    // must have none.
    EXPECT_EQ(p.hasDefault, !row.defaultValue.empty());
    if (!row.defaultValue.empty()) {
      EXPECT_EQ(p.defaultValue.numbers, row.defaultValue);
    }
    if (p.kind == ofxhost::ParamKind::Group) {
      EXPECT_EQ(p.open, row.open);
    }
    // The one pair in the row is held against both limits: customRatio needs 0.5 and 3.2 as its
    // range and again as its display range.
    if (p.kind == ofxhost::ParamKind::Double) {
      EXPECT_EQ(p.min, std::vector<double>{row.range[0]});
      EXPECT_EQ(p.max, std::vector<double>{row.range[1]});
      EXPECT_EQ(p.displayMin, std::vector<double>{row.range[0]});
      EXPECT_EQ(p.displayMax, std::vector<double>{row.range[1]});
      EXPECT_TRUE(p.animates) << "doubles keep the animatable default";
    }
    if (p.name == "aspectPreset") {
      EXPECT_EQ(p.options, kPresetOptions);
    }
    if (p.name == "guideOverlay") {
      EXPECT_EQ(p.options, kGuideOptions);
    }
  }
}

TEST(BarsPage, EveryEntryInOrderInBothContexts) {
  for (const char* context : {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}) {
    SCOPED_TRACE(context);
    const ofxhost::PluginDescription d = describeIn(context);
    expectPage(d);
    // The page itself is defined first, then the parameters in page order.
    std::vector<std::string> defined;
    for (const ofxhost::ParamInfo& p : d.params) defined.push_back(p.name);
    std::vector<std::string> expected = {"Controls"};
    for (const PageRow& row : kPage) {
      // Skip rows are layout only and define no parameter, so the 20 rows give 18 names, 19 with
      // the page itself.
      if (row.name) expected.push_back(row.name);
    }
    EXPECT_EQ(defined, expected);
  }
}

// Runs the tool through the shell and returns its standard output. The quotes keep a path with
// spaces in one piece; the arguments must bring their own.
std::string runTool(const std::string& arguments) {
  const std::string command = std::string("\"") + OFXHOST_EXE + "\" " + arguments;
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // pclose waits for the child and returns its status, so zero means that the tool ended normally
  // with exit code 0.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

// The tool's listing is the description checked above, for either context.
TEST(BarsPage, ToolListsTheCheckedDescription) {
  const struct {
    // Goes straight in front of "--json", hence the space at the end. The empty option relies on
    // the tool describing the filter context when none is named.
    const char* option;
    const char* context;
  } cases[] = {{"", kOfxImageEffectContextFilter}, {"--context general ", kOfxImageEffectContextGeneral}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.context);
    const std::string listed =
        runTool(std::string("describe \"") + VEYRABARS_BUNDLE + "\" " + c.option + "--json --strict");
    const ofxhost::PluginDescription d = describeIn(c.context);
    expectPage(d);
    std::string expected = ofxhost::formatDescriptionJson(d);
    // The tool ends its output with a line break.
    if (!listed.empty() && listed.back() == '\n' && (expected.empty() || expected.back() != '\n'))
      expected += '\n';
    EXPECT_EQ(listed, expected);
  }
}

}  // namespace
