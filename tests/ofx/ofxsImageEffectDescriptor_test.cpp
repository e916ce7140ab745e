// Tests of the effect descriptor's GPU render flags over a fake property suite: each flag lands
// in its own property (buffers and images are not swapped) as the standard's strings, and a
// host that does not know the GPU extension does not fail the description.
#include <gtest/gtest.h>

#include <string>

#include "FakeSuites.h"
#include "ofxsImageEffect.h"

namespace {

using OfxTest::FakePropertySet;

void setFlag(OFX::ImageEffectDescriptor& desc, bool images, bool enabled) {
  if (images)
    desc.setSupportsOpenCLImagesRender(enabled);
  else
    desc.setSupportsOpenCLBuffersRender(enabled);
}

TEST(ImageEffectDescriptor, OpenCLFlagsWriteTheirOwnPropertyAsTrueOrFalse) {
  struct Case {
    const char* name;
    bool images;
    bool enabled;
    const char* property;
    const char* untouched;
    const char* expected;
  };
  const Case cases[] = {
      {"buffers on", false, true, kOfxImageEffectPropOpenCLRenderSupported,
       kOfxImageEffectPropOpenCLSupported, "true"},
      {"buffers off", false, false, kOfxImageEffectPropOpenCLRenderSupported,
       kOfxImageEffectPropOpenCLSupported, "false"},
      {"images on", true, true, kOfxImageEffectPropOpenCLSupported, kOfxImageEffectPropOpenCLRenderSupported,
       "true"},
      {"images off", true, false, kOfxImageEffectPropOpenCLSupported,
       kOfxImageEffectPropOpenCLRenderSupported, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfxTest::ScopedFakeSuites suites;
    FakePropertySet store;
    OFX::ImageEffectDescriptor desc(store.effect());
    setFlag(desc, c.images, c.enabled);
    ASSERT_EQ(store.values[c.property].size(), 1u);
    EXPECT_EQ(std::get<std::string>(store.values[c.property][0]), c.expected);
    EXPECT_EQ(store.values.count(c.untouched), 0u);
  }
}

TEST(ImageEffectDescriptor, AHostWithoutTheGpuExtensionMayRefuseTheFlags) {
  for (const bool images : {false, true}) {
    SCOPED_TRACE(images ? "images" : "buffers");
    OfxTest::ScopedFakeSuites suites;
    FakePropertySet store;
    for (const char* property :
         {kOfxImageEffectPropOpenCLRenderSupported, kOfxImageEffectPropOpenCLSupported})
      store.failures[property] = kOfxStatErrUnknown;
    OFX::ImageEffectDescriptor desc(store.effect());
    EXPECT_NO_THROW(setFlag(desc, images, true));
  }
}

}  // namespace
