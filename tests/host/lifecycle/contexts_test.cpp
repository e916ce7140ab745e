// Tests of the contexts as the standard defines them: which clips and parameters each one
// requires (a description lacking them is refused, one having them accepted), and renders of
// a generator with only an "Output" clip and of a transition through the production sequence.
#include <gtest/gtest.h>

#include "ofxhost/pattern.h"
#include "ofxhost/production.h"
#include "test_support.h"

namespace ofxhost {
namespace {

struct ContextCase {
  const char* bundle;
  const char* context;
  const char* refusal;  // nullptr: described
};

TEST(Contexts, EachContextRequiresItsClipsAndNothingMore) {
  const ContextCase cases[] = {
      {"Generator", kOfxImageEffectContextGenerator, nullptr},
      {"Generator", kOfxImageEffectContextGeneral, nullptr},
      {"Transition", kOfxImageEffectContextTransition, nullptr},
      {"Misdescribed", kOfxImageEffectContextGeneral, nullptr},
      {"Misdescribed", kOfxImageEffectContextFilter, "defines no 'Source' clip in context"},
      {"Misdescribed", kOfxImageEffectContextTransition, "defines no 'Transition' double parameter"},
  };
  for (const ContextCase& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + " in " + c.context);
    Host host(test::quietSettings());
    ASSERT_TRUE(host.load(test::fixtureBundle(c.bundle)).ok());
    const Outcome described = host.describeInContext(c.context);
    if (!c.refusal) {
      EXPECT_TRUE(described.ok()) << described.message;
      continue;
    }
    EXPECT_EQ(described.failure, Failure::Plugin);
    EXPECT_NE(described.message.find(c.refusal), std::string::npos) << described.message;
  }
}

TEST(Contexts, TheInvertFilterStillNeedsItsSource) {
  Host host(test::quietSettings());
  ASSERT_TRUE(host.load(test::invertBundle()).ok());
  EXPECT_TRUE(host.describeInContext(kOfxImageEffectContextFilter).ok());
  EXPECT_TRUE(host.describeInContext(kOfxImageEffectContextGeneral).ok());
}

// One production frame of an instance; fails the test on any problem.
std::unique_ptr<HostImage> produce(Instance& instance, std::vector<ProductionInput> inputs,
                                   double scale = 1.0, BitDepth depth = BitDepth::Float) {
  ProductionSettings settings;
  settings.depth = depth;
  settings.scale = scale;
  ProductionRender production(instance, settings, std::move(inputs));
  ProducedFrame frame;
  const Outcome begun = production.begin(0, 0);
  EXPECT_TRUE(begun.ok()) << begun.message;
  const Outcome rendered = production.render(0, frame);
  EXPECT_TRUE(rendered.ok()) << rendered.message;
  EXPECT_TRUE(production.end().ok());
  return std::move(frame.output);
}

struct CheckerCase {
  const char* name;
  double scale;
  double pixelAspect;
  int width;     // of the output in pixels
  int boundary;  // the first column of the second square (8 canonical units)
};

// The generator draws squares of 8 canonical units: at half scale they are 4 pixels wide,
// on pixels twice as wide as high 4 as well, and the frame is the project at that scale.
TEST(Contexts, AGeneratorRendersTheProjectWithoutAnyInput) {
  const CheckerCase cases[] = {{"full scale", 1.0, 1.0, 32, 8},
                               {"half scale", 0.5, 1.0, 16, 4},
                               {"anamorphic", 1.0, 2.0, 32, 4},
                               {"anamorphic at half scale", 0.5, 2.0, 16, 2}};
  for (const CheckerCase& c : cases) {
    SCOPED_TRACE(c.name);
    HostSettings settings = test::quietSettings();
    settings.pixelAspect = c.pixelAspect;
    settings.projectWidth = 32 * c.pixelAspect;
    settings.projectHeight = 16;
    Host host(settings);
    ASSERT_TRUE(host.load(test::fixtureBundle("Generator")).ok());
    Instance* instance = nullptr;
    ASSERT_TRUE(host.createInstance(kOfxImageEffectContextGenerator, &instance).ok());
    const std::unique_ptr<HostImage> out = produce(*instance, {}, c.scale);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width(), c.width);
    EXPECT_EQ(out->height(), static_cast<int>(16 * c.scale));
    EXPECT_EQ(out->component(c.boundary - 1, 0, 0), 0.25f);
    EXPECT_EQ(out->component(c.boundary, 0, 0), 0.75f);
    EXPECT_TRUE(host.faults().empty());
  }
}

TEST(Contexts, ATransitionMixesItsTwoClipsByTheTransitionParameter) {
  Host host(test::quietSettings());
  ASSERT_TRUE(host.load(test::fixtureBundle("Transition")).ok());
  Instance* instance = nullptr;
  ASSERT_TRUE(host.createInstance(kOfxImageEffectContextTransition, &instance).ok());
  ASSERT_TRUE(setValue(*instance, kOfxImageEffectTransitionParamName, test::numbers({0.25})).ok());
  const PixelBuffer from = makePattern(12, 6);
  PixelBuffer to = makePattern(12, 6);
  for (float& v : to.rgba) v = 1.0f - v;
  const std::unique_ptr<HostImage> out = produce(
      *instance,
      {{kOfxImageEffectTransitionSourceFromClipName, from}, {kOfxImageEffectTransitionSourceToClipName, to}});
  ASSERT_TRUE(out);
  for (int r = 0; r < 6; ++r)
    for (int x = 0; x < 12; ++x)
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(out->component(x, 5 - r, c), from.pixel(x, r)[c] * 0.75f + to.pixel(x, r)[c] * 0.25f);
  EXPECT_TRUE(host.faults().empty());
}

TEST(Contexts, ARequiredInputLeftOutIsAUsageError) {
  Host host(test::quietSettings());
  ASSERT_TRUE(host.load(test::fixtureBundle("Transition")).ok());
  Instance* instance = nullptr;
  ASSERT_TRUE(host.createInstance(kOfxImageEffectContextTransition, &instance).ok());
  ProductionRender production(*instance, {},
                              {{kOfxImageEffectTransitionSourceFromClipName, makePattern(4, 4)}});
  const Outcome begun = production.begin(0, 0);
  EXPECT_EQ(begun.failure, Failure::Usage);
  EXPECT_NE(begun.message.find("'SourceTo'"), std::string::npos) << begun.message;
}

}  // namespace
}  // namespace ofxhost
