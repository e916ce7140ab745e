// Tests of keyframed parameter values as the plug-in reads them through the parameter
// suite (the variadic get calls), of the key functions, and of a render at a time.
#include <gtest/gtest.h>

#include "ofxhost/render.h"
#include "test_support.h"

namespace ofxhost {
namespace {

using test::numbers;

// Changes keyed parameters with the host's setKey and setValue, then reads them back through the
// parameter suite's function table as a plug-in would. readAt turns a name into a handle with
// handleOf and picks the arguments of the get call by the parameter's kind. The later tests also
// move the instance's current time, which decides where a plain set lands and which value outlives
// the keys, while the last one passes its time in the frame request.
class Keyframes : public test::EffectFixture {
 protected:
  void SetUp() override {
    // Has to come first, because the host asked for the suite below is made ready by it.
    test::EffectFixture::SetUp();
    suite = static_cast<const OfxParameterSuiteV1*>(host->fetchSuite(kOfxParameterSuite, 1));
    ASSERT_NE(suite, nullptr);
  }

  OfxParamHandle handleOf(const char* name) {
    OfxParamHandle param = nullptr;
    OfxPropertySetHandle props = nullptr;
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. After a
    // failure the handle returned may be null.
    EXPECT_EQ(suite->paramGetHandle(instance->paramSet.handle(), name, &param, &props), kOfxStatOK);
    return param;
  }

  // The value the plug-in reads at a time, whatever the parameter's type.
  std::vector<double> readAt(const char* name, double t) {
    const OfxParamHandle p = handleOf(name);
    const Param* param = instance->findParam(name);
    // The get call is variadic, so the compiler cannot check the pointers: their number and type
    // must fit the kind. Doubles take one double and RGB takes three; what falls through is read
    // as one int, which suits integer, boolean and choice. Another kind needs its own branch.
    if (param->kind == ParamKind::Double) {
      // No case expects -1, so a value that was never written shows up as a mismatch.
      double v = -1;
      EXPECT_EQ(suite->paramGetValueAtTime(p, t, &v), kOfxStatOK);
      return {v};
    }
    if (param->kind == ParamKind::RGB) {
      double r = -1, g = -1, b = -1;
      EXPECT_EQ(suite->paramGetValueAtTime(p, t, &r, &g, &b), kOfxStatOK);
      return {r, g, b};
    }
    int v = -1;
    EXPECT_EQ(suite->paramGetValueAtTime(p, t, &v), kOfxStatOK);
    return {static_cast<double>(v)};
  }

  const OfxParameterSuiteV1* suite = nullptr;
};

struct KeyedCase {
  const char* name;
  const char* param;
  double time;
  std::vector<double> expected;
};

TEST_F(Keyframes, ThePluginReadsInterpolatedOrSteppedValues) {
  // Each entry lists pairs of a time and the value's components at that time.
  const std::pair<const char*, std::vector<std::pair<double, std::vector<double>>>> keys[] = {
      {"mix", {{10, {0}}, {20, {1}}}}, {"tint", {{0, {0, 0, 1}}, {10, {1, 0.5, 0}}}},
      {"seed", {{0, {0}}, {10, {5}}}}, {"enabled", {{5, {0}}, {15, {1}}}},
      {"mode", {{0, {1}}, {8, {2}}}},
  };
  for (const auto& [name, list] : keys)
    for (const auto& [time, value] : list)
      ASSERT_TRUE(setKey(*instance, name, time, numbers(value)).ok()) << name;
  // Mix at 12.5 is a quarter of the way from 10 to 20, hence 0.25. Seed at 3 gives 5 x 0.3 = 1.5,
  // rounded to 2, and at 1 it gives 0.5, rounded to 1. Booleans and choices hold the earlier key's
  // value until the next key's time is reached.
  const KeyedCase cases[] = {
      {"double before the first key", "mix", 0, {0}},
      {"double between keys", "mix", 12.5, {0.25}},
      {"double after the last key", "mix", 30, {1}},
      {"rgb between keys", "tint", 5, {0.5, 0.25, 0.5}},
      {"rgb after the last key", "tint", 11, {1, 0.5, 0}},
      {"integer between keys, rounded", "seed", 3, {2}},
      {"integer half way rounds up", "seed", 1, {1}},
      {"boolean before the first key", "enabled", 0, {0}},
      {"boolean between keys steps", "enabled", 14.9, {0}},
      {"boolean on the second key", "enabled", 15, {1}},
      {"choice between keys steps", "mode", 7, {1}},
      {"choice after the last key", "mode", 100, {2}},
  };
  for (const KeyedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readAt(c.param, c.time), c.expected);
  }
}

TEST_F(Keyframes, KeyFunctionsFindCountAndDeleteKeys) {
  // The keys are set out of order on purpose; indices follow time, so 1, 4 and 9 become 0, 1 and
  // 2.
  for (double t : {4.0, 1.0, 9.0}) ASSERT_TRUE(setKey(*instance, "gain", t, numbers({t})).ok());
  const OfxParamHandle gain = handleOf("gain");
  unsigned count = 0;
  ASSERT_EQ(suite->paramGetNumKeys(gain, &count), kOfxStatOK);
  EXPECT_EQ(count, 3u);
  OfxTime time = 0;
  ASSERT_EQ(suite->paramGetKeyTime(gain, 1, &time), kOfxStatOK);
  EXPECT_EQ(time, 4.0);
  // With three keys, index 3 is the first one out of range.
  EXPECT_EQ(suite->paramGetKeyTime(gain, 3, &time), kOfxStatErrBadIndex);

  struct IndexCase {
    const char* name;
    double time;
    // 0 looks for a key exactly at the time, 1 for the nearest later one and -1 for the nearest
    // earlier one.
    int direction;
    OfxStatus status;
    int index;
  };
  const IndexCase indexCases[] = {
      {"at a key", 4, 0, kOfxStatOK, 1},
      {"at no key", 5, 0, kOfxStatFailed, -1},
      {"next after a key", 4, 1, kOfxStatOK, 2},
      {"next after the last", 9, 1, kOfxStatFailed, -1},
      {"previous before a key", 4, -1, kOfxStatOK, 0},
      {"previous before the first", 1, -1, kOfxStatFailed, -1},
      {"previous between keys", 5, -1, kOfxStatOK, 1},
  };
  for (const IndexCase& c : indexCases) {
    SCOPED_TRACE(c.name);
    // Starting from 99 shows that a failed search writes -1 instead of leaving the variable alone.
    int index = 99;
    EXPECT_EQ(suite->paramGetKeyIndex(gain, c.time, c.direction, &index), c.status);
    EXPECT_EQ(index, c.index);
  }

  // Deleting where no key exists reports a bad index, whereas searching there reports a plain
  // failure.
  EXPECT_EQ(suite->paramDeleteKey(gain, 5), kOfxStatErrBadIndex);
  ASSERT_EQ(suite->paramDeleteKey(gain, 4), kOfxStatOK);
  ASSERT_EQ(suite->paramGetNumKeys(gain, &count), kOfxStatOK);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(instance->findParam("gain")->props.getInt(kOfxParamPropIsAnimating), 1);
  // Set before the keys go, since the value at this time is the one kept: gain has a key of 9 at
  // time 9.
  instance->time = 9;
  ASSERT_EQ(suite->paramDeleteAllKeys(gain), kOfxStatOK);
  ASSERT_EQ(suite->paramGetNumKeys(gain, &count), kOfxStatOK);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(instance->findParam("gain")->props.getInt(kOfxParamPropIsAnimating), 0);
  // Without keys the parameter keeps what it showed at the current time.
  EXPECT_EQ(readAt("gain", 0), (std::vector<double>{9}));
}

TEST_F(Keyframes, APlainSetOfAKeyedParameterKeysTheCurrentTime) {
  ASSERT_TRUE(setKey(*instance, "mix", 0, numbers({0})).ok());
  ASSERT_TRUE(setKey(*instance, "mix", 10, numbers({1})).ok());
  instance->time = 5;
  // Interpolation would give 0.5 at time 5, so reading 0.25 proves that a new key was made.
  ASSERT_TRUE(setValue(*instance, "mix", numbers({0.25})).ok());
  EXPECT_EQ(readAt("mix", 5), (std::vector<double>{0.25}));
  // The neighbouring key must keep its value; the set adds a third key and does not replace one.
  EXPECT_EQ(readAt("mix", 10), (std::vector<double>{1}));
  EXPECT_EQ(instance->findParam("mix")->keys.size(), 3u);
}

TEST_F(Keyframes, TheRenderReadsTheValuesAtItsTime) {
  // Mix keyed from 0 (the source) to 1 (inverted): at time 5 a half-and-half blend.
  ASSERT_TRUE(setKey(*instance, "mix", 0, numbers({0})).ok());
  ASSERT_TRUE(setKey(*instance, "mix", 10, numbers({1})).ok());
  ImageSpec imageSpec;
  imageSpec.bounds = {0, 0, 2, 1};
  HostImage source(imageSpec), output(imageSpec);
  source.setComponent(0, 0, 0, 0.2f);
  source.setComponent(1, 0, 0, 1.0f);
  FrameRequest request;
  // Halfway between the keys, mix is 0.5. Ignoring the keys' times would show: a mix of 0 gives
  // 0.2 and 1.0 for the two pixels, and a mix of 1 gives 0.8 and 0.
  request.time = 5;
  request.output = &output;
  request.source = &source;
  const Outcome rendered = renderFrame(*instance, request);
  ASSERT_TRUE(rendered.ok()) << rendered.message;
  // Written as the float blend itself, because the comparison is exact and rounding could differ
  // from a literal 0.5.
  EXPECT_EQ(output.component(0, 0, 0), 0.5f * (1.0f - 0.2f) + 0.5f * 0.2f);
  EXPECT_EQ(output.component(1, 0, 0), 0.5f);
}

}  // namespace
}  // namespace ofxhost
