// Tests of describing the real test plug-in: identity and flags, clips, and the parameter
// page in order, in both contexts and for a host that offers only the general context.
#include "ofxhost/description.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"

namespace ofxhost {
namespace {

// Loads the invert test bundle into a fresh host for each description and checks the plain data
// that comes out. Control runs from the settings through load and describeInContext to
// describePlugin, and that order is fixed because each step needs the result of the one before.
// The host is gone once describeIn returns, so a description must own everything the tests read
// from it. A failed step is recorded and an empty description comes back when there is no
// descriptor. The remaining tests compare fields, page order, JSON text and refusals.
PluginDescription describeIn(const std::string& context, std::vector<std::string> offered) {
  HostSettings settings = test::quietSettings();
  settings.contexts = std::move(offered);
  Host host(settings);
  const Outcome loaded = host.load(test::invertBundle());
  EXPECT_TRUE(loaded.ok()) << loaded.message;
  EffectDescriptor* descriptor = nullptr;
  const Outcome described = host.describeInContext(context, &descriptor);
  EXPECT_TRUE(described.ok()) << described.message;
  // ASSERT macros can't be used in a function that returns a value, so the failed EXPECT above
  // doesn't stop it. This return keeps the null pointer from being dereferenced below.
  if (!descriptor) return {};
  EXPECT_TRUE(host.faults().empty());
  return describePlugin(host, *descriptor);
}

// Flattens the pages into one list so a single comparison checks both content and order. A
// parameter gives its name, such as "mode", and any other entry gives its kind, such as "skipRow".
std::vector<std::string> pageLayout(const PluginDescription& d) {
  std::vector<std::string> rows;
  for (const PageInfo& page : d.pages)
    for (const PageEntry& entry : page.entries)
      rows.push_back(entry.kind == "param" ? entry.param.name : entry.kind);
  return rows;
}

TEST(Description, IdentityAndFlagsOfTheTestPlugin) {
  const PluginDescription d = describeIn(kOfxImageEffectContextFilter, {kOfxImageEffectContextFilter});
  EXPECT_EQ(d.identifier, "com.tessaro.test.invert");
  EXPECT_EQ(d.versionMajor, 1u);
  EXPECT_EQ(d.versionMinor, 0u);
  EXPECT_EQ(d.label, "Test Invert");
  EXPECT_EQ(d.grouping, "Tessaro/Test");
  // Both contexts are expected although this host offers only the filter one: the list tells what
  // the plug-in supports and is not cut down to what the host offers.
  EXPECT_EQ(d.contexts, (std::vector<std::string>{"filter", "general"}));
  EXPECT_EQ(d.depths, (std::vector<std::string>{"byte", "short", "float"}));
  EXPECT_FALSE(d.singleInstance);
  EXPECT_FALSE(d.hostFrameThreading);
  EXPECT_FALSE(d.supportsTiles);
  EXPECT_FALSE(d.temporalClipAccess);
  EXPECT_FALSE(d.renderTwiceAlways);
  EXPECT_FALSE(d.multipleClipDepths);
  EXPECT_EQ(d.renderThreadSafety, "instanceSafe");
}

// One run of the parameterized test. The context must be among those offered, or describing fails.
// The name ends up in the test's name, so it may hold only letters, digits and underscores and
// must differ between cases.
struct ContextCase {
  const char* name;
  const char* context;
  std::vector<std::string> offered;
};

class DescriptionInContext : public ::testing::TestWithParam<ContextCase> {};

TEST_P(DescriptionInContext, SameClipsAndPageInEveryContext) {
  const ContextCase& c = GetParam();
  const PluginDescription d = describeIn(c.context, c.offered);
  // The case holds the full OFX constant while the description holds the short form, so the
  // expected value is converted first.
  EXPECT_EQ(d.context, shortContextName(c.context));
  // An assertion, because the checks after the loop index clips 0 and 1. The same holds for the
  // page count before pages[0] is read.
  ASSERT_EQ(d.clips.size(), 2u);
  for (const ClipInfo& clip : d.clips) {
    SCOPED_TRACE(clip.name);
    EXPECT_EQ(clip.components, (std::vector<std::string>{"rgba", "rgb"}));
    EXPECT_FALSE(clip.supportsTiles);
    EXPECT_FALSE(clip.optional);
    EXPECT_FALSE(clip.isMask);
  }
  EXPECT_EQ(d.clips[0].name, "Source");
  EXPECT_EQ(d.clips[1].name, "Output");
  ASSERT_EQ(d.pages.size(), 1u);
  EXPECT_EQ(d.pages[0].page.name, "Controls");
  // Groups and the skip row take places of their own in the page, so moving a parameter, a group
  // or the skip row in the plug-in changes this list.
  EXPECT_EQ(pageLayout(d), (std::vector<std::string>{"mainGroup", "enabled", "skipRow", "mode", "mix", "tint",
                                                     "toggle", "reset", "advancedGroup", "gain", "seed"}));
}

// The first two cases ask one host setup for each of its contexts. The third drops the filter
// context from the host, to show that the general description doesn't depend on it. The lambda
// replaces the numeric test suffix with the case name.
INSTANTIATE_TEST_SUITE_P(
    Contexts, DescriptionInContext,
    ::testing::Values(ContextCase{"Filter",
                                  kOfxImageEffectContextFilter,
                                  {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}},
                      ContextCase{"General",
                                  kOfxImageEffectContextGeneral,
                                  {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}},
                      ContextCase{
                          "GeneralOnlyHost", kOfxImageEffectContextGeneral, {kOfxImageEffectContextGeneral}}),
    [](const ::testing::TestParamInfo<ContextCase>& info) { return info.param.name; });

// What one parameter should look like. The values are vectors because a colour has three numbers
// where a plain number has one.
struct ParamCase {
  const char* name;
  ParamKind kind;
  const char* label;
  const char* parent;
  std::vector<double> defaults;
  // An empty min or displayMin means the range is not checked, not that none is expected. "seed",
  // for example, has its range 0 to 100 compared but its display range left alone.
  std::vector<double> min, max, displayMin, displayMax;
};

TEST(Description, ParametersCarryTheirDefaultsRangesAndParents) {
  const PluginDescription d = describeIn(kOfxImageEffectContextFilter, {kOfxImageEffectContextFilter});
  const ParamCase cases[] = {
      {"enabled", ParamKind::Boolean, "Enabled", "mainGroup", {1}, {}, {}, {}, {}},
      {"mode", ParamKind::Choice, "Mode", "mainGroup", {0}, {}, {}, {}, {}},
      {"mix", ParamKind::Double, "Mix", "mainGroup", {1}, {0}, {1}, {0}, {1}},
      {"tint", ParamKind::RGB, "Tint", "mainGroup", {1, 1, 1}, {}, {}, {}, {}},
      {"toggle", ParamKind::PushButton, "Toggle Enabled", "mainGroup", {}, {}, {}, {}, {}},
      {"reset", ParamKind::PushButton, "Reset", "mainGroup", {}, {}, {}, {}, {}},
      {"gain", ParamKind::Double, "Gain", "advancedGroup", {1}, {0}, {4}, {0}, {2}},
      {"seed", ParamKind::Integer, "Seed", "advancedGroup", {7}, {0}, {100}, {}, {}},
  };
  for (const ParamCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Looked up by name, so this test doesn't depend on the order of the parameters.
    const auto found =
        std::find_if(d.params.begin(), d.params.end(), [&](const ParamInfo& p) { return p.name == c.name; });
    ASSERT_NE(found, d.params.end());
    EXPECT_EQ(found->kind, c.kind);
    EXPECT_EQ(found->label, c.label);
    EXPECT_EQ(found->scriptName, c.name);
    EXPECT_EQ(found->parent, c.parent);
    // Compared even when empty: push buttons must have no default numbers. The default of "mode"
    // is the option's index, so 0 stands for "Invert".
    EXPECT_EQ(found->defaultValue.numbers, c.defaults);
    if (!c.min.empty()) {
      EXPECT_EQ(found->min, c.min);
      EXPECT_EQ(found->max, c.max);
    }
    if (!c.displayMin.empty()) {
      EXPECT_EQ(found->displayMin, c.displayMin);
      EXPECT_EQ(found->displayMax, c.displayMax);
    }
  }
  const auto mode =
      std::find_if(d.params.begin(), d.params.end(), [](const ParamInfo& p) { return p.name == "mode"; });
  ASSERT_NE(mode, d.params.end());
  EXPECT_EQ(mode->options, (std::vector<std::string>{"Invert", "Coordinates", "Pass Through"}));
  // Groups are listed among the parameters too. Both pairs deduce to the same type, a const char*
  // and a bool, although the names differ in length, which lets them share one braced list.
  for (const auto& [group, open] : {std::pair{"mainGroup", true}, std::pair{"advancedGroup", false}}) {
    SCOPED_TRACE(group);
    const auto g =
        std::find_if(d.params.begin(), d.params.end(), [&](const ParamInfo& p) { return p.name == group; });
    ASSERT_NE(g, d.params.end());
    EXPECT_EQ(g->kind, ParamKind::Group);
    EXPECT_EQ(g->open, open);
  }
}

TEST(Description, JsonListsThePageInOrderWithSkipRows) {
  const std::string json =
      formatDescriptionJson(describeIn(kOfxImageEffectContextFilter, {kOfxImageEffectContextFilter}));
  const std::vector<std::string> inOrder = {"\"identifier\": \"com.tessaro.test.invert\"",
                                            "\"pages\"",
                                            "\"name\": \"mainGroup\"",
                                            "\"type\": \"skipRow\"",
                                            "\"name\": \"mode\"",
                                            "\"options\": [\"Invert\", \"Coordinates\", \"Pass Through\"]",
                                            "\"name\": \"seed\"",
                                            "\"params\""};
  // Each search starts where the last match began, so a piece that occurs only earlier in the text
  // counts as missing. That is what proves the order.
  std::size_t at = 0;
  for (const std::string& piece : inOrder) {
    SCOPED_TRACE(piece);
    const std::size_t found = json.find(piece, at);
    ASSERT_NE(found, std::string::npos) << json;
    at = found;
  }
}

TEST(Description, ContextsTheHostDoesNotOfferOrThePluginLacksAreRefused) {
  {
    // The plug-in supports the filter context, but this host doesn't offer it, so the request
    // itself is at fault and the failure is Usage.
    HostSettings settings = test::quietSettings();
    settings.contexts = {kOfxImageEffectContextGeneral};
    Host host(settings);
    ASSERT_TRUE(host.load(test::invertBundle()).ok());
    EXPECT_EQ(host.defaultContext(), std::optional<std::string>(kOfxImageEffectContextGeneral));
    EXPECT_EQ(host.describeInContext(kOfxImageEffectContextFilter).failure, Failure::Usage);
  }
  {
    // The reverse case: the host offers a context the plug-in lacks. Loading still succeeds, there
    // is no default context, and only describing fails, this time as a Plugin failure.
    HostSettings settings = test::quietSettings();
    settings.contexts = {kOfxImageEffectContextGenerator};
    Host host(settings);
    ASSERT_TRUE(host.load(test::invertBundle()).ok());
    EXPECT_FALSE(host.defaultContext().has_value());
    const Outcome unsupported = host.describeInContext(kOfxImageEffectContextGenerator);
    EXPECT_EQ(unsupported.failure, Failure::Plugin);
    EXPECT_NE(unsupported.message.find("does not support context"), std::string::npos) << unsupported.message;
  }
}

}  // namespace
}  // namespace ofxhost
