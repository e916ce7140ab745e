// A plug-in whose load always fails: proves that an exception in a factory's load()
// reaches the host as kOfxStatFailed and nothing worse. Its description is minimal.
#include <stdexcept>

#include "ofxsImageEffect.h"

namespace TessaroTest {
namespace {

class FailLoadEffect : public OFX::ImageEffect {
 public:
  using OFX::ImageEffect::ImageEffect;
  void render(const OFX::RenderArguments& /*args*/) override {}
};

class FailLoadFactory : public OFX::PluginFactoryHelper<FailLoadFactory> {
 public:
  FailLoadFactory() : PluginFactoryHelper("com.tessaro.test.failload", 1, 0) {}

  void load() override { throw std::runtime_error("this plug-in refuses to load"); }

  void describe(OFX::ImageEffectDescriptor& desc) override {
    desc.setLabel("Test Fail Load");
    desc.setPluginGrouping("Tessaro/Test");
    desc.addSupportedContext(OFX::eContextFilter);
    desc.addSupportedBitDepth(OFX::eBitDepthFloat);
  }

  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    desc.defineClip(kOfxImageEffectSimpleSourceClipName)->addSupportedComponent(OFX::ePixelComponentRGBA);
    desc.defineClip(kOfxImageEffectOutputClipName)->addSupportedComponent(OFX::ePixelComponentRGBA);
  }

  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new FailLoadEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::FailLoadFactory factory;
  ids.push_back(&factory);
}
