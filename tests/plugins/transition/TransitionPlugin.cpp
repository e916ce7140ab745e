// A transition as the transition context defines it: clips "SourceFrom", "SourceTo" and
// "Output" and the host-driven double "Transition". Each component is the mix
// from * (1 - t) + to * t; a clip without an image counts as transparent black.
#include "../common/FixturePixels.h"

namespace TessaroTest {
namespace {

// Blends two clips into the output, component by component, with a weight read at the frame's
// time. The factory declares the clips and the parameter, and the effect's constructor fetches
// them by the same names, so the two lists must change together. Clip and parameter pointers are
// fetched once per instance and are not deleted here, while images are fetched anew for each
// render and released when it returns.
class TransitionEffect : public OFX::ImageEffect {
 public:
  explicit TransitionEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _from(fetchClip(kOfxImageEffectTransitionSourceFromClipName)),
        _to(fetchClip(kOfxImageEffectTransitionSourceToClipName)),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _transition(fetchDoubleParam(kOfxImageEffectTransitionParamName)) {}

  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    // With nothing to write to, render ends without an error and before either source is fetched.
    if (!output) return;
    std::unique_ptr<OFX::Image> from(_from->fetchImage(args.time));
    std::unique_ptr<OFX::Image> to(_to->fetchImage(args.time));
    const float t = static_cast<float>(_transition->getValueAtTime(args.time));
    const OfxRectI& b = output->getBounds();
    for (int y = b.y1; y < b.y2; ++y) {
      for (int x = b.x1; x < b.x2; ++x) {
        for (int c = 0; c < 4; ++c) {
          const float a = from ? loadComponent(*from, x, y, c) : 0.0f;
          const float z = to ? loadComponent(*to, x, y, c) : 0.0f;
          // With a = 0.8, z = 0.4 and t = 0.25 the result is 0.6 + 0.1 = 0.7. Alpha is mixed like
          // the colours, so a missing "from" image makes the other one fade in from transparency.
          storeComponent(*output, x, y, c, a * (1.0f - t) + z * t);
        }
      }
    }
  }

 private:
  OFX::Clip* _from;
  OFX::Clip* _to;
  OFX::Clip* _output;
  OFX::DoubleParam* _transition;
};

class TransitionFactory : public OFX::PluginFactoryHelper<TransitionFactory> {
 public:
  TransitionFactory() : PluginFactoryHelper("com.tessaro.test.transition", 1, 0) {}

  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Transition", {OFX::eContextTransition});
  }

  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectTransitionSourceFromClipName);
    defineFixtureClip(desc, kOfxImageEffectTransitionSourceToClipName);
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    OFX::DoubleParamDescriptor* transition = desc.defineDoubleParam(kOfxImageEffectTransitionParamName);
    transition->setDefault(0.0);
    // Render does not clamp t itself; within this range both weights stay between 0 and 1 and add
    // up to 1.
    transition->setRange(0.0, 1.0);
  }

  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new TransitionEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  // Static, because the array keeps the pointer after this function returns.
  static TessaroTest::TransitionFactory factory;
  ids.push_back(&factory);
}
