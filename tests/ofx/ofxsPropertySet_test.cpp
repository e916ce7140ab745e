// Tests of the property-set wrapper over a fake property suite: what throwing and
// tolerant reads do on each failure, copying of host strings, appends.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "FakeSuites.h"
#include "ofxsCore.h"

namespace {

using OfxTest::FakePropertySet;

// Exercises OFX::PropertySet against a fake store whose values and failures each test sets
// directly. A read or write goes from the wrapper through the fake suite to the store, and the
// status that comes back is either turned into an exception or, when the caller passes false,
// replaced by an empty value. The fixture's members depend on their order: the suites are
// installed first, and the wrapper comes last because it takes the store's handle. The final test
// does without the fixture, since it needs the suites to be absent.
class PropertySetTest : public ::testing::Test {
 protected:
  OfxTest::ScopedFakeSuites suites;
  FakePropertySet store;
  OFX::PropertySet props{store.handle()};
};

TEST_F(PropertySetTest, ThrowingReadsMapTheHostsRefusal) {
  store.values["OfxPropTime"] = {2.5};
  EXPECT_EQ(props.propGetDouble("OfxPropTime"), 2.5);
  EXPECT_THROW(props.propGetDouble("OfxPropMissing"), OFX::Exception::PropertyUnknownToHost);
  EXPECT_THROW(props.propGetInt("OfxPropTime"), OFX::Exception::PropertyValueIllegalToHost)
      << "the fake answers ErrValue for a wrong type";
  try {
    // The property holds one value, so index 1 is past the end. This refusal has no property
    // exception of its own and arrives as a Suite exception with its status.
    props.propGetDouble("OfxPropTime", 1);
    ADD_FAILURE() << "an index past the end must throw";
  } catch (const OFX::Exception::Suite& e) {
    EXPECT_EQ(e.status(), kOfxStatErrBadIndex);
  }
  // The value is still stored, but a status entered in failures takes precedence over it.
  store.failures["OfxPropTime"] = kOfxStatErrMemory;
  EXPECT_THROW(props.propGetDouble("OfxPropTime"), std::bad_alloc);
}

// The last argument turns throwing off. A property that is missing and one that fails with a bad
// handle are treated alike, and the caller cannot tell the result from a real zero.
TEST_F(PropertySetTest, TolerantReadsFallBackToEmptyValues) {
  store.failures["OfxPropFailing"] = kOfxStatErrBadHandle;
  EXPECT_EQ(props.propGetInt("OfxPropMissing", 0, false), 0);
  EXPECT_EQ(props.propGetDouble("OfxPropMissing", 0, false), 0.0);
  EXPECT_EQ(props.propGetString("OfxPropFailing", 0, false), "");
  EXPECT_EQ(props.propGetPointer("OfxPropFailing", 0, false), nullptr);
  EXPECT_EQ(props.propGetDimension("OfxPropMissing", false), 0);
}

TEST_F(PropertySetTest, TolerantWritesIgnoreRefusals) {
  store.failures["OfxPropRefused"] = kOfxStatErrValue;
  EXPECT_NO_THROW(props.propSetString("OfxPropRefused", "x", 0, false));
  // The same refusal throws when the last argument is left out, so tolerance has to be asked for
  // on each call.
  EXPECT_THROW(props.propSetString("OfxPropRefused", "x", 0), OFX::Exception::PropertyValueIllegalToHost);
}

TEST_F(PropertySetTest, StringsAreCopiedOutOfHostStorage) {
  store.values["OfxPropLabel"] = {std::string("first")};
  const std::string label = props.propGetString("OfxPropLabel");
  // Replaces the stored text after the read. A result that still pointed into the host's storage
  // would change or dangle here.
  store.values["OfxPropLabel"] = {std::string("second, and longer")};
  EXPECT_EQ(label, "first");
}

// Each append goes to the index equal to the current length: the first string to 0, the second to
// 1.
TEST_F(PropertySetTest, AppendsGrowVariableLengthProperties) {
  store.values["OfxImageEffectPropSupportedContexts"] = {};
  props.propAppendString("OfxImageEffectPropSupportedContexts", "OfxImageEffectContextFilter");
  props.propAppendString("OfxImageEffectPropSupportedContexts", "OfxImageEffectContextGeneral");
  EXPECT_EQ(props.propGetDimension("OfxImageEffectPropSupportedContexts"), 2);
  EXPECT_EQ(props.propGetString("OfxImageEffectPropSupportedContexts", 1), "OfxImageEffectContextGeneral");
}

// With none of the suites installed and a null handle, a tolerant read still gives 0, while a
// throwing one raises a Suite exception, not a property exception.
TEST(PropertySetWithoutHost, CallsBeforeLoadThrowOrFallBack) {
  OfxTest::ScopedFakeSuites suites(OfxTest::ScopedFakeSuites::Options{false, false, false});
  OFX::PropertySet props(nullptr);
  EXPECT_EQ(props.propGetInt("OfxPropTime", 0, false), 0);
  EXPECT_THROW(props.propGetInt("OfxPropTime"), OFX::Exception::Suite);
}

}  // namespace
