// Tests of the production sequence: the actions around each render in the standard's order,
// is-identity replacing the render by a copy, the regions of definition and interest
// shaping the images, the clip preferences honoured (and asked again after a slave
// parameter changes), the render scale, and the caching host's reuse of frames.
#include "ofxhost/production.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ofxhost/pattern.h"
#include "ofxhost/picture.h"
#include "ofxhost/render.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// A fixture loaded with one instance; renders through the production sequence.
struct Production {
  // Checks with EXPECT rather than ASSERT, because a fatal assertion returns from its function and
  // cannot be used in a constructor. After a failed load or creation the test therefore carries
  // on, and instance may still be null.
  explicit Production(const std::string& bundle, const std::string& context = kOfxImageEffectContextFilter)
      : host(test::quietSettings()) {
    // "Invert" is the one name that selects the real test plug-in; other names are looked up among
    // the test fixtures.
    const Outcome loaded = host.load(bundle == "Invert" ? test::invertBundle() : test::fixtureBundle(bundle));
    EXPECT_TRUE(loaded.ok()) << loaded.message;
    const Outcome created = host.createInstance(context, &instance);
    EXPECT_TRUE(created.ok()) << created.message;
  }

  void set(const std::string& name, std::vector<double> value) {
    const Outcome set = setValue(*instance, name, test::numbers(std::move(value)));
    EXPECT_TRUE(set.ok()) << set.message;
  }

  // One frame at `time`; the output, or null when the sequence fails (with `problem`).
  ProducedFrame frame(const PixelBuffer& source, double time = 0, ProductionSettings settings = {}) {
    // A new ProductionRender is built per call, so settings last for one frame, while parameter
    // values and the action log persist in the host and instance between calls.
    ProductionRender production(*instance, settings, {{kOfxImageEffectSimpleSourceClipName, source}});
    ProducedFrame produced;
    Outcome outcome = production.begin(time, time);
    // A step runs if the one before it succeeded, so end() is not reached after a failed render.
    // The first failure is thus the outcome kept in problem; after a success, problem holds the
    // outcome of end().
    if (outcome.ok()) outcome = production.render(time, produced);
    if (outcome.ok()) outcome = production.end();
    problem = outcome;
    preferences = production.preferences();
    // A failed end() can follow a render that did fill the output, so it is dropped here; callers
    // need to test output alone to know that the whole sequence succeeded.
    if (!outcome.ok()) produced.output.reset();
    return produced;
  }

  // Must be initialised before the constructor's body runs, since that body loads the bundle and
  // creates the instance through it.
  Host host;
  // Filled by createInstance; this fixture never deletes it.
  Instance* instance = nullptr;
  // Outcome of the latest frame() call, overwritten by the next one, so it has to be read before
  // another frame is produced.
  Outcome problem;
  ClipPreferences preferences;
};

// Filters the host's log to the top-level actions that follow the first instance creation. Nested
// actions (depth above 0) are skipped, and without a creation in the log the result is empty.
std::vector<std::string> actionsSinceCreate(const Host& host) {
  std::vector<std::string> lines;
  bool created = false;
  for (const ActionRecord& a : host.actions()) {
    if (created && a.depth == 0) lines.push_back(a.action);
    // Updated after the push above, so the creation itself is left out: a log of load, create,
    // preferences gives just preferences.
    created = created || a.action == kOfxActionCreateInstance;
  }
  return lines;
}

TEST(ProductionSequence, TheActionsAroundARenderInTheStandardsOrder) {
  const struct {
    const char* context;
    std::vector<std::string> actions;
  } cases[] = {
      {kOfxImageEffectContextFilter,
       {kOfxImageEffectActionGetClipPreferences, kOfxImageEffectActionBeginSequenceRender,
        kOfxImageEffectActionGetRegionOfDefinition, kOfxImageEffectActionIsIdentity,
        kOfxImageEffectActionGetRegionsOfInterest, kOfxImageEffectActionRender,
        kOfxImageEffectActionEndSequenceRender}},
      {kOfxImageEffectContextGeneral,
       {kOfxImageEffectActionGetClipPreferences, kOfxImageEffectActionGetTimeDomain,
        kOfxImageEffectActionBeginSequenceRender, kOfxImageEffectActionGetRegionOfDefinition,
        kOfxImageEffectActionIsIdentity, kOfxImageEffectActionGetRegionsOfInterest,
        kOfxImageEffectActionRender, kOfxImageEffectActionEndSequenceRender}},
  };
  // A new Production per context gives each case its own log, so the expected list is compared
  // with one frame's actions and nothing left over from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.context);
    Production p("Invert", c.context);
    ASSERT_TRUE(p.frame(makePattern(8, 5)).output) << p.problem.message;
    EXPECT_EQ(actionsSinceCreate(p.host), c.actions);
    EXPECT_TRUE(p.host.faults().empty());
  }
}

TEST(ProductionSequence, AnIdentityIsTheNamedClipCopiedInsteadOfARender) {
  const PixelBuffer picture = makePattern(10, 6);
  const struct {
    const char* name;
    double amount;
    bool identity;
  } cases[] = {{"amount 0: identity", 0.0, true}, {"amount 0.25: rendered", 0.25, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is asked for time 2 with an offset of 3, so an identity should name the source
    // at time 2 + 3 = 5. The offset is set in the rendered case too, where it must not affect the
    // pixels.
    Production p("Identity");
    p.set("amount", {c.amount});
    p.set("offset", {3});
    const ProducedFrame frame = p.frame(picture, 2);
    ASSERT_TRUE(frame.output) << p.problem.message;
    const std::vector<std::string> actions = actionsSinceCreate(p.host);
    // The output alone cannot prove that the render was skipped, since rendering with amount 0
    // would give the same pixels; the action log can.
    const bool rendered =
        std::find(actions.begin(), actions.end(), kOfxImageEffectActionRender) != actions.end();
    EXPECT_EQ(rendered, !c.identity);
    EXPECT_EQ(frame.identityClip, c.identity ? kOfxImageEffectSimpleSourceClipName : "");
    if (c.identity) {
      EXPECT_EQ(frame.identityTime, 5.0);
    }
    // Picture rows count from the top and image y from the bottom, so with 6 rows, row 0 is
    // compared with y = 5. One formula serves both cases: the amount is added to the three colour
    // channels, alpha stays as it was, and amount 0 leaves a plain copy.
    for (int r = 0; r < 6; ++r)
      for (int x = 0; x < 10; ++x)
        for (int ch = 0; ch < 4; ++ch)
          EXPECT_EQ(frame.output->component(x, 5 - r, ch),
                    picture.pixel(x, r)[ch] + (ch < 3 ? static_cast<float>(c.amount) : 0.0f));
  }
}

// The identity fixture paints magenta where its source image has no pixel.
int magentaPixels(const HostImage& image) {
  // Sums the comparison as 0 or 1 per pixel. Alpha is ignored, and the exact float comparison
  // works because the colour looked for consists of 0 and 1.
  int count = 0;
  // x2 and y2 are exclusive, and the bounds need not start at (0, 0), so the loops use absolute
  // coordinates. Empty bounds give 0.
  const OfxRectI& b = image.imageSpec().bounds;
  for (int y = b.y1; y < b.y2; ++y)
    for (int x = b.x1; x < b.x2; ++x)
      count += image.component(x, y, 0) == 1.0f && image.component(x, y, 1) == 0.0f &&
               image.component(x, y, 2) == 1.0f;
  return count;
}

// The cases fill this by position, so a field moved or added here changes the meaning of the rows
// below.
struct RegionCase {
  const char* name;
  double margin;  // region of interest inset, canonical
  double grow;    // region of definition outset, canonical
  double scale;
  // In pixels after scaling, not canonical units: a width of 20 grown by 4 is 24 canonical units,
  // or 12 pixels at half scale.
  OfxRectI outputBounds;
  int uncovered;  // output pixels outside the source image
};

// A 20 x 12 source in the host's 1920 x 1080 project: the output covers the region of
// definition within the project (whose extent starts at the origin), the source image exactly
// the region of interest (rounded outwards to pixels, within the source).
TEST(ProductionSequence, RegionsOfDefinitionAndInterestShapeTheImages) {
  // The uncovered count is output area minus source area. Inset by 3, the source is 14 x 6,
  // leaving 240 - 84 = 156. At half scale the inset region runs from 1.5 to 8.5 across and 1.5 to
  // 4.5 up, which rounds outwards to 1..9 and 1..5, so 8 x 4 of the 10 x 6 pixels are covered.
  const RegionCase cases[] = {
      {"defaults", 0, 0, 1.0, {0, 0, 20, 12}, 0},
      {"region of interest inset by 3", 3, 0, 1.0, {0, 0, 20, 12}, 20 * 12 - 14 * 6},
      {"inset by 3 at half scale: 1.5 pixels, rounded out", 3, 0, 0.5, {0, 0, 10, 6}, 10 * 6 - 8 * 4},
      {"region of definition grown by 4, clipped at the origin",
       0,
       4,
       1.0,
       {0, 0, 24, 16},
       24 * 16 - 20 * 12},
      {"grown by 4 at half scale", 0, 4, 0.5, {0, 0, 12, 8}, 12 * 8 - 10 * 6},
  };
  for (const RegionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Production p("Identity");
    // A non-zero amount keeps the fixture from declaring an identity, which would replace the
    // render by a copy and paint no magenta.
    p.set("amount", {0.5});
    p.set("margin", {c.margin});
    p.set("grow", {c.grow});
    ProductionSettings settings;
    settings.scale = c.scale;
    const ProducedFrame frame = p.frame(makePattern(20, 12), 0, settings);
    ASSERT_TRUE(frame.output) << p.problem.message;
    const OfxRectI& b = frame.output->imageSpec().bounds;
    EXPECT_EQ(b.x1, c.outputBounds.x1);
    EXPECT_EQ(b.y1, c.outputBounds.y1);
    EXPECT_EQ(b.x2, c.outputBounds.x2);
    EXPECT_EQ(b.y2, c.outputBounds.y2);
    // Equality catches both errors: a source image larger than the region of interest lowers the
    // count, a smaller one raises it.
    EXPECT_EQ(magentaPixels(*frame.output), c.uncovered);
    EXPECT_TRUE(p.host.faults().empty());
  }
}

struct PreferenceCase {
  const char* name;
  // Parameter names and values, set before the frame is produced; empty leaves the fixture at its
  // defaults.
  std::vector<std::pair<std::string, double>> settings;
  // The depth the host is set to work in; the fixture's preferences may turn it into a different
  // outputDepth.
  BitDepth hostDepth;
  BitDepth outputDepth;
  Components outputComponents;
  double outputAspect;
  const char* premultiplication;
  bool frameVarying;
};

// The fixture fails its render unless its images are what it asked for.
TEST(ProductionSequence, ClipPreferencesAreHonoured) {
  const PreferenceCase cases[] = {
      {"host's own",
       {},
       BitDepth::Byte,
       BitDepth::Byte,
       Components::RGBA,
       1.0,
       kOfxImageUnPreMultiplied,
       false},
      {"RGB source",
       {{"sourceComponents", 2}},
       BitDepth::Float,
       BitDepth::Float,
       Components::RGBA,
       1.0,
       kOfxImageUnPreMultiplied,
       false},
      {"float from bytes",
       {{"depth", 3}},
       BitDepth::Byte,
       BitDepth::Float,
       Components::RGBA,
       1.0,
       kOfxImageUnPreMultiplied,
       false},
      {"short from floats",
       {{"depth", 2}},
       BitDepth::Float,
       BitDepth::Short,
       Components::RGBA,
       1.0,
       kOfxImageUnPreMultiplied,
       false},
      {"anamorphic output",
       {{"outputAspect", 2}},
       BitDepth::Float,
       BitDepth::Float,
       Components::RGBA,
       2.0,
       kOfxImageUnPreMultiplied,
       false},
      {"premultiplied",
       {{"premultiplied", 1}},
       BitDepth::Float,
       BitDepth::Float,
       Components::RGBA,
       1.0,
       kOfxImagePreMultiplied,
       false},
      {"frame varying",
       {{"varying", 1}},
       BitDepth::Float,
       BitDepth::Float,
       Components::RGBA,
       1.0,
       kOfxImageUnPreMultiplied,
       true},
  };
  for (const PreferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Production p("Preferences");
    // Has to come before frame(), because the preferences are asked at the start of the sequence
    // and decide the format of the images.
    for (const auto& [name, value] : c.settings) p.set(name, {value});
    ProductionSettings settings;
    settings.depth = c.hostDepth;
    const ProducedFrame frame = p.frame(makePattern(8, 4), 0, settings);
    ASSERT_TRUE(frame.output) << p.problem.message;
    EXPECT_EQ(frame.output->imageSpec().depth, c.outputDepth);
    EXPECT_EQ(frame.output->imageSpec().components, c.outputComponents);
    const ClipFormat& output = p.preferences.clips.at(kOfxImageEffectOutputClipName);
    EXPECT_EQ(output.pixelAspect, c.outputAspect);
    EXPECT_EQ(p.preferences.premultiplication, c.premultiplication);
    EXPECT_EQ(p.preferences.frameVarying, c.frameVarying);
    // The output spans the source's canonical width in its own pixel aspect ratio.
    EXPECT_EQ(frame.output->width(), static_cast<int>(8 / c.outputAspect));
    EXPECT_TRUE(p.host.faults().empty());
  }
}

// The refusal has to count as the plug-in's failure, with a message that names both the component
// type and the clip.
TEST(ProductionSequence, PreferencesTheHostCannotDeliverAreRefused) {
  Production p("Preferences");
  p.set("sourceComponents", {3});
  EXPECT_FALSE(p.frame(makePattern(8, 4)).output);
  EXPECT_EQ(p.problem.failure, Failure::Plugin);
  EXPECT_NE(p.problem.message.find("OfxImageComponentAlpha on clip 'Source'"), std::string::npos)
      << p.problem.message;
}

TEST(ProductionSequence, AChangedSlaveParameterHasThePreferencesAskedAgain) {
  Production p("Preferences");
  // Drives the sequence directly instead of through frame(), because the edit has to fall between
  // two renders of one sequence.
  ProductionRender production(*p.instance, {}, {{kOfxImageEffectSimpleSourceClipName, makePattern(4, 4)}});
  ASSERT_TRUE(production.begin(0, 3).ok());
  ProducedFrame frame;
  ASSERT_TRUE(production.render(0, frame).ok());
  EXPECT_FALSE(production.preferences().frameVarying);
  // The edit is made after the frame at time 0 and must show in the preferences once time 1 has
  // been rendered.
  ASSERT_TRUE(userEdit(*p.instance, "varying", test::numbers({1})).ok());
  ASSERT_TRUE(production.render(1, frame).ok());
  EXPECT_TRUE(production.preferences().frameVarying);
  // Nothing changed since the previous frame, so this render must not ask again; it is what makes
  // the count of 2 below meaningful.
  ASSERT_TRUE(production.render(2, frame).ok());
  ASSERT_TRUE(production.end().ok());
  const std::vector<std::string> actions = actionsSinceCreate(p.host);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), kOfxImageEffectActionGetClipPreferences), 2);
}

// At a render scale the host hands over the picture scaled, and the invert fixture, which
// computes every pixel from the one it is given, gives what a full-scale render of the
// scaled picture gives, bit for bit.
TEST(ProductionSequence, ARenderScaleRendersTheScaledPicture) {
  // Neither 37 nor 23 divides evenly by 2 or 4, so the scaled sizes have to be rounded and a
  // disagreement about rounding would show.
  const PixelBuffer picture = makePattern(37, 23);
  for (double scale : {1.0, 0.5, 0.25}) {
    for (BitDepth depth : {BitDepth::Byte, BitDepth::Float}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", " << depthName(depth));
      Production p("Invert");
      p.set("mix", {0.75});
      ProductionSettings settings;
      settings.scale = scale;
      settings.depth = depth;
      const ProducedFrame frame = p.frame(picture, 0, settings);
      ASSERT_TRUE(frame.output) << p.problem.message;

      // The reference render uses its own host and instance, bypassing the production sequence:
      // renderFrame gets ready-made images at full scale.
      Production minimal("Invert");
      minimal.set("mix", {0.75});
      // The image size comes from the scaled picture itself, so the test does not repeat the
      // rounding rule.
      const PixelBuffer scaled = scaledPicture(picture, scale);
      const ImageSpec imageSpec{
          depth, Components::RGBA, {0, 0, scaled.width, scaled.height}, RowLayout::Packed};
      HostImage source(imageSpec), output(imageSpec);
      copyIntoImage(scaled, source);
      // The request holds plain pointers, so both images must stay alive until renderFrame
      // returns.
      FrameRequest request;
      request.output = &output;
      request.source = &source;
      ASSERT_TRUE(renderFrame(*minimal.instance, request).ok());
      EXPECT_EQ(packedRowsTopDown(*frame.output), packedRowsTopDown(output));
    }
  }
}

TEST(CachingHost, ReusesAFrameOnlyWhenNothingMovesIt) {
  Production p("Preferences");
  ClipPreferences still;
  EXPECT_TRUE(mayReuseFrame(*p.instance, still, 0, 1));
  ClipPreferences varying;
  varying.frameVarying = true;
  EXPECT_FALSE(mayReuseFrame(*p.instance, varying, 0, 1));
  // A key moves a parameter between the frames; beyond the last key nothing changes.
  ASSERT_TRUE(setKey(*p.instance, "outputAspect", 0, test::numbers({0})).ok());
  ASSERT_TRUE(setKey(*p.instance, "outputAspect", 2, test::numbers({1})).ok());
  EXPECT_FALSE(mayReuseFrame(*p.instance, still, 0, 1));
  EXPECT_TRUE(mayReuseFrame(*p.instance, still, 2, 3));
}

}  // namespace
}  // namespace ofxhost
