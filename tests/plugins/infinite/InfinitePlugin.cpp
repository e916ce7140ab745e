// A generator with an infinite region of definition, as a noise or a colour field declares
// one: it can fill any part of the plane it is asked for. It paints its colour over the render
// window, opaque; a host clips the region to its project's extent before making the image.
#include "../common/FixturePixels.h"

namespace TessaroTest {
namespace {

constexpr const char* kColour = "colour";

class InfiniteEffect : public OFX::ImageEffect {
 public:
  explicit InfiniteEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _colour(fetchRGBParam(kColour)) {}

  bool getRegionOfDefinition(const OFX::RegionOfDefinitionArguments& /*args*/, OfxRectD& rod) override {
    rod = {kOfxFlagInfiniteMin, kOfxFlagInfiniteMin, kOfxFlagInfiniteMax, kOfxFlagInfiniteMax};
    return true;
  }

  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    if (!output) return;
    double rgb[3] = {};
    _colour->getValueAtTime(args.time, rgb[0], rgb[1], rgb[2]);
    const OfxRectI& w = args.renderWindow;
    for (int y = w.y1; y < w.y2; ++y)
      for (int x = w.x1; x < w.x2; ++x)
        for (int c = 0; c < 4; ++c)
          storeComponent(*output, x, y, c, c < 3 ? static_cast<float>(rgb[c]) : 1.0f);
  }

 private:
  OFX::Clip* _output;
  OFX::RGBParam* _colour;
};

class InfiniteFactory : public OFX::PluginFactoryHelper<InfiniteFactory> {
 public:
  InfiniteFactory() : PluginFactoryHelper("com.tessaro.test.infinite", 1, 0) {}

  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Infinite", {OFX::eContextGenerator, OFX::eContextGeneral});
  }

  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    desc.defineRGBParam(kColour)->setDefault(0.25, 0.5, 0.75);
  }

  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new InfiniteEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::InfiniteFactory factory;
  ids.push_back(&factory);
}
