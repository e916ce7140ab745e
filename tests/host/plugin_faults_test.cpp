// Tests that a plug-in's faults reach the host's user as errors: a failing load, and a
// plug-in that leaks images, writes outside the output's rows or into its source, fails
// its render, asks for unknown properties, sets a bad value or edits itself in a loop.
#include <gtest/gtest.h>

#include "ofxhost/pattern.h"
#include "ofxhost/render.h"
#include "test_support.h"

namespace ofxhost {
namespace {

using test::numbers;

// The first test covers a plug-in whose load action fails; the others drive a second plug-in that
// misbehaves on request, through its fault parameter during a render or through its buttons.
// Faults come back in the Outcome of the call that caused them, with a failure kind and a message
// naming the cause, and the host also keeps a list of faults. Tests that provoke faults on purpose
// clear expectNoFaults first.
TEST(FailingLoad, IsReportedWithItsStatusAndNeverUnloaded) {
  // Declared outside the block so that the outcome can still be checked after the host is gone.
  Outcome loaded;
  std::vector<std::string> actions;
  {
    Host host(test::quietSettings());
    loaded = host.load(test::failLoadBundle());
    EXPECT_FALSE(host.loaded());
    EXPECT_FALSE(host.createInstance(kOfxImageEffectContextFilter, nullptr).ok());
    // Destroying the host sends nothing more: the plug-in was never loaded.
  }
  EXPECT_EQ(loaded.failure, Failure::Plugin);
  EXPECT_NE(loaded.message.find("com.tessaro.test.failload"), std::string::npos) << loaded.message;
  EXPECT_NE(loaded.message.find("kOfxStatFailed (1)"), std::string::npos) << loaded.message;
  Host host(test::quietSettings());
  ASSERT_FALSE(host.load(test::failLoadBundle()).ok());
  // Load is the only action sent, with no describe or unload after it.
  EXPECT_EQ(test::actionLines(host), (std::vector<std::string>{kOfxActionLoad}));
}

// The base supplies the host and the instance; this class chooses the bundle and adds a pair of
// images to render with.
class FaultyPlugin : public test::EffectFixture {
 protected:
  std::filesystem::path bundle() const override { return test::faultyBundle(); }

  // The fault stays set on the instance until another value replaces it. The check is an EXPECT
  // because a gtest ASSERT cannot be used in a function that returns a value.
  Outcome renderWithFault(int fault) {
    EXPECT_TRUE(setValue(*instance, "fault", numbers({static_cast<double>(fault)})).ok());
    FrameRequest request;
    request.output = &output;
    request.source = &source;
    return renderFrame(*instance, request);
  }

  HostImage source{ImageSpec{BitDepth::Byte, Components::RGBA, {0, 0, 6, 4}, RowLayout::Negative}};
  // Must stay below source: members are initialised in the order they are declared, and this one
  // reads the source's specification.
  HostImage output{source.imageSpec()};
};

struct FaultCase {
  const char* name;
  int fault;  // the plug-in's "fault" option
  const char* problem;
};

TEST_F(FaultyPlugin, RenderFaultsFailTheRenderWithTheirCause) {
  expectNoFaults = false;
  ASSERT_TRUE(copyIntoImage(makePattern(6, 4), source));
  // Fault 0 is a plain copy of the source. Passing first, it shows that the failures below come
  // from the faults and not from the setup.
  const Outcome clean = renderWithFault(0);
  ASSERT_TRUE(clean.ok()) << clean.message;
  EXPECT_EQ(packedRowsTopDown(output), packedRowsTopDown(source));
  const FaultCase cases[] = {
      {"an image never released", 1, "did not release 1 image"},
      {"a write before the first row", 2, "wrote outside the rows of the output image"},
      {"a write into the source", 3, "wrote into the source image"},
      {"a failed render", 4, "returned kOfxStatFailed (1)"},
      {"an unknown property", 5, "returned kOfxStatErrMissingHostFeature (4)"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // New images for each row, because some faults write into the source or outside the output,
    // and that damage must not reach the next case.
    HostImage freshSource(source.imageSpec());
    ASSERT_TRUE(copyIntoImage(makePattern(6, 4), freshSource));
    HostImage freshOutput(source.imageSpec());
    ASSERT_TRUE(setValue(*instance, "fault", numbers({static_cast<double>(c.fault)})).ok());
    FrameRequest request;
    request.output = &freshOutput;
    request.source = &freshSource;
    const Outcome rendered = renderFrame(*instance, request);
    // However different the cause, each of these is a render failure; only the message tells them
    // apart.
    EXPECT_EQ(rendered.failure, Failure::Render);
    EXPECT_NE(rendered.message.find(c.problem), std::string::npos) << rendered.message;
    EXPECT_NE(rendered.message.find("com.tessaro.test.faulty"), std::string::npos) << rendered.message;
  }
}

TEST_F(FaultyPlugin, ABadValueSetByThePluginFailsTheChangeThatCausedIt) {
  // The press sends the plug-in a change action, and it sets the bad value while handling that.
  // The error therefore comes back from the press and names the action.
  const Outcome pressed = pressButton(*instance, "badChoice");
  EXPECT_EQ(pressed.failure, Failure::Plugin);
  EXPECT_NE(pressed.message.find("OfxActionInstanceChanged"), std::string::npos) << pressed.message;
  EXPECT_EQ(valueNow("fault").numbers, (std::vector<double>{0})) << "the refused value was not stored";
}

TEST_F(FaultyPlugin, APluginChangingItselfForeverIsStopped) {
  expectNoFaults = false;
  // The press returns only because the host cuts the chain of changes short.
  const Outcome pressed = pressButton(*instance, "loop");
  EXPECT_EQ(pressed.failure, Failure::Plugin);
  EXPECT_FALSE(host->faults().empty());
  EXPECT_NE(host->faults().front().find("kept changing parameters"), std::string::npos)
      << host->faults().front();
  // Every bracket the host opened was closed again.
  int open = 0;
  // Zero at the end means as many closing actions as opening ones, even though the chain was
  // broken off.
  for (const ActionRecord& a : host->actions()) {
    if (a.action == kOfxActionBeginInstanceChanged) ++open;
    if (a.action == kOfxActionEndInstanceChanged) --open;
  }
  EXPECT_EQ(open, 0);
  // The instance's own nesting count has to be unwound as well.
  EXPECT_EQ(instance->changeDepth, 0);
}

}  // namespace
}  // namespace ofxhost
