// A filter whose page lists a name that is not one of its parameters ("ghost"), as some
// plug-ins written for hosts that skip such entries do. It multiplies colour by "gain".
#include "../common/FixturePixels.h"

namespace TessaroTest {
namespace {

// Implements a gain filter together with its factory, whose page deliberately holds one unknown
// entry. The factory describes the clips, the page and the parameter, then creates the effect,
// which fetches them by the same names and scales colour in render.
constexpr const char* kGain = "gain";

class LoosePageEffect : public OFX::ImageEffect {
 public:
  explicit LoosePageEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _source(fetchClip(kOfxImageEffectSimpleSourceClipName)),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _gain(fetchDoubleParam(kGain)) {}

  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    std::unique_ptr<OFX::Image> source(_source->fetchImage(args.time));
    if (!output || !source) return;
    // Read once at the frame time, since one gain applies to the whole frame.
    const float gain = static_cast<float>(_gain->getValueAtTime(args.time));
    const OfxRectI& b = output->getBounds();
    for (int y = b.y1; y < b.y2; ++y)
      for (int x = b.x1; x < b.x2; ++x)
        for (int c = 0; c < 4; ++c) {
          const float v = loadComponent(*source, x, y, c);
          // Only channels 0 to 2 are scaled; alpha passes through, so with the default gain (0.8,
          // 0.4, 0.2, 1) becomes (0.4, 0.2, 0.1, 1).
          storeComponent(*output, x, y, c, c < 3 ? v * gain : v);
        }
  }

 private:
  OFX::Clip* _source;
  OFX::Clip* _output;
  OFX::DoubleParam* _gain;
};

class LoosePageFactory : public OFX::PluginFactoryHelper<LoosePageFactory> {
 public:
  LoosePageFactory() : PluginFactoryHelper("com.tessaro.test.loosepage", 1, 0) {}
  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Loose Page", {OFX::eContextFilter});
  }
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectSimpleSourceClipName);
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    OFX::PageParamDescriptor* page = desc.definePageParam("Controls");
    OFX::DoubleParamDescriptor* gain = desc.defineDoubleParam(kGain);
    gain->setDefault(0.5);
    // Takes index 0 of the page's child list. The raw write below uses the fixed index 1, so
    // another child added between the two would be overwritten.
    page->addChild(*gain);
    // A page child that names nothing this plug-in defines.
    page->getPropertySet().propSetString(kOfxParamPropPageChild, "ghost", 1);
    // Puts a valid entry behind the unknown one, so a host has to read on past "ghost" to reach
    // it.
    page->addChild(OFX::PageParamDescriptor::gSkipRow);
  }
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new LoosePageEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

// The array stores a pointer, so the factory is static and outlives this call.
void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::LoosePageFactory factory;
  ids.push_back(&factory);
}
