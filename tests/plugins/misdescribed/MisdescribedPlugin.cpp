// A plug-in that describes three contexts, two of them wrongly: the filter context without
// a "Source" clip, the transition context without its "Transition" parameter. The general
// context, which needs only "Output", is described rightly with that clip alone.
#include "../common/FixturePixels.h"

namespace TessaroTest {
namespace {

class MisdescribedEffect : public OFX::ImageEffect {
 public:
  using OFX::ImageEffect::ImageEffect;
  void render(const OFX::RenderArguments& /*args*/) override {}
};

class MisdescribedFactory : public OFX::PluginFactoryHelper<MisdescribedFactory> {
 public:
  MisdescribedFactory() : PluginFactoryHelper("com.tessaro.test.misdescribed", 1, 0) {}
  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Misdescribed",
                    {OFX::eContextFilter, OFX::eContextTransition, OFX::eContextGeneral});
  }
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum context) override {
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    if (context == OFX::eContextTransition) {
      defineFixtureClip(desc, kOfxImageEffectTransitionSourceFromClipName);
      defineFixtureClip(desc, kOfxImageEffectTransitionSourceToClipName);
    }
  }
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new MisdescribedEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::MisdescribedFactory factory;
  ids.push_back(&factory);
}
