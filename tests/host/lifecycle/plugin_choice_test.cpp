// Tests of a binary exporting two effects: the host lists both, loads either by identifier
// or by its OfxGetPlugin index, names what the binary holds when asked for something else,
// and renders each.
#include <gtest/gtest.h>

#include "ofxhost/pattern.h"
#include "ofxhost/production.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// Loads one binary that holds two effects and checks how the settings' plugin string selects
// between them. An empty string takes the first, an index or a full identifier takes the one it
// names, and anything else fails the load with a list of the contents. The last test renders both,
// one as a generator without input and one as a filter.
constexpr const char* kFill = "com.tessaro.test.pair.fill";
constexpr const char* kSwap = "com.tessaro.test.pair.swap";

HostSettings choosing(const std::string& plugin) {
  HostSettings settings = test::quietSettings();
  settings.plugin = plugin;
  // The project has the size of the 6 by 3 test picture, so the generator, which has no input to
  // take a size from, gives a frame that the same loops can check.
  settings.projectWidth = 6;
  settings.projectHeight = 3;
  return settings;
}

TEST(PluginChoice, TheHostListsEveryEffectOfTheBinary) {
  Host host(choosing(""));
  ASSERT_TRUE(host.load(test::fixtureBundle("Pair")).ok());
  const std::vector<BinaryPlugin>& plugins = host.binaryPlugins();
  ASSERT_EQ(plugins.size(), 2u);
  EXPECT_EQ(plugins[0].index, 0);
  EXPECT_EQ(plugins[0].identifier, kFill);
  EXPECT_EQ(plugins[0].versionMajor, 1u);
  EXPECT_EQ(plugins[1].index, 1);
  EXPECT_EQ(plugins[1].identifier, kSwap);
  EXPECT_EQ(plugins[1].versionMajor, 2u);
  EXPECT_EQ(plugins[1].versionMinor, 1u);
  EXPECT_EQ(host.pluginIdentifier(), kFill);  // the first without a choice
}

TEST(PluginChoice, ByIdentifierOrIndex) {
  const struct {
    const char* choice;
    const char* loaded;
  } cases[] = {{"0", kFill}, {"1", kSwap}, {kFill, kFill}, {kSwap, kSwap}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    Host host(choosing(c.choice));
    const Outcome loaded = host.load(test::fixtureBundle("Pair"));
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    EXPECT_EQ(host.pluginIdentifier(), c.loaded);
  }
}

TEST(PluginChoice, AChoiceTheBinaryDoesNotHoldNamesWhatItHolds) {
  // One past the last index, a negative index, and a prefix shared by both identifiers, which must
  // not count as a match.
  for (const char* choice : {"2", "-1", "com.tessaro.test.pair"}) {
    SCOPED_TRACE(choice);
    Host host(choosing(choice));
    const Outcome loaded = host.load(test::fixtureBundle("Pair"));
    EXPECT_EQ(loaded.failure, Failure::Usage);
    EXPECT_NE(loaded.message.find(std::string("'") + choice + "'"), std::string::npos) << loaded.message;
    EXPECT_NE(loaded.message.find("0 com.tessaro.test.pair.fill, 1 com.tessaro.test.pair.swap"),
              std::string::npos)
        << loaded.message;
    // A failed choice leaves the host without a plug-in; it does not fall back to the first.
    EXPECT_FALSE(host.loaded());
  }
}

TEST(PluginChoice, EachEffectOfThePairRenders) {
  const PixelBuffer picture = makePattern(6, 3);
  for (const char* choice : {kFill, kSwap}) {
    SCOPED_TRACE(choice);
    Host host(choosing(choice));
    ASSERT_TRUE(host.load(test::fixtureBundle("Pair")).ok());
    // Compares the text, not the pointers.
    const bool fill = std::string(choice) == kFill;
    Instance* instance = nullptr;
    ASSERT_TRUE(
        host.createInstance(fill ? kOfxImageEffectContextGenerator : kOfxImageEffectContextFilter, &instance)
            .ok());
    std::vector<ProductionInput> inputs;
    if (!fill) inputs.push_back({kOfxImageEffectSimpleSourceClipName, picture});
    ProductionRender production(*instance, {}, std::move(inputs));
    ProducedFrame frame;
    ASSERT_TRUE(production.begin(0, 0).ok());
    const Outcome rendered = production.render(0, frame);
    ASSERT_TRUE(rendered.ok()) << rendered.message;
    ASSERT_EQ(frame.output->width(), 6);
    for (int r = 0; r < 3; ++r) {
      for (int x = 0; x < 6; ++x) {
        const float* p = picture.pixel(x, r);
        // The fill gives one constant colour, while the swap exchanges red and blue and keeps
        // green and alpha.
        const float expected[4] = {fill ? 0.2f : p[2], fill ? 0.4f : p[1], fill ? 0.6f : p[0],
                                   fill ? 1.0f : p[3]};
        // Picture rows count from the top and image rows from the bottom, so row 0 is compared
        // with y = 2.
        for (int c = 0; c < 4; ++c) EXPECT_EQ(frame.output->component(x, 2 - r, c), expected[c]);
      }
    }
  }
}

}  // namespace
}  // namespace ofxhost
