// One binary exporting two effects: a generator that fills the frame with a colour
// ("com.tessaro.test.pair.fill", version 1.0) and a filter that swaps red and blue
// ("com.tessaro.test.pair.swap", version 2.1), in that order.
#include "../common/FixturePixels.h"

namespace TessaroTest {
namespace {

// Holds two independent effects, each with its own factory, and registers both from one
// getPluginIDs. The fill effect has only an output clip and writes a constant colour; the swap
// effect reads its source and writes the channels in another order. Each factory defines the clips
// and parameters that its effect then fetches by the same names, so the two sides must change
// together.
constexpr const char* kColour = "colour";

class FillEffect : public OFX::ImageEffect {
 public:
  explicit FillEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _colour(fetchRGBParam(kColour)) {}

  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    if (!output) return;
    double rgb[3] = {};
    _colour->getValueAtTime(args.time, rgb[0], rgb[1], rgb[2]);
    const OfxRectI& b = output->getBounds();
    // Covers the output's whole bounds. The test on c keeps the index inside the three-element rgb
    // and makes alpha opaque.
    for (int y = b.y1; y < b.y2; ++y)
      for (int x = b.x1; x < b.x2; ++x)
        for (int c = 0; c < 4; ++c)
          storeComponent(*output, x, y, c, c < 3 ? static_cast<float>(rgb[c]) : 1.0f);
  }

 private:
  OFX::Clip* _output;
  OFX::RGBParam* _colour;
};

class SwapEffect : public OFX::ImageEffect {
 public:
  explicit SwapEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _source(fetchClip(kOfxImageEffectSimpleSourceClipName)),
        _output(fetchClip(kOfxImageEffectOutputClipName)) {}

  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    std::unique_ptr<OFX::Image> source(_source->fetchImage(args.time));
    // Without either image the render returns with nothing written.
    if (!output || !source) return;
    // Indexed by output channel, giving the source channel to read: output 0 takes source 2 and
    // output 2 takes source 0, while green and alpha map to themselves. (0.2, 0.4, 0.6, 1) becomes
    // (0.6, 0.4, 0.2, 1).
    constexpr int kFrom[4] = {2, 1, 0, 3};
    const OfxRectI& b = output->getBounds();
    for (int y = b.y1; y < b.y2; ++y)
      for (int x = b.x1; x < b.x2; ++x)
        for (int c = 0; c < 4; ++c) storeComponent(*output, x, y, c, loadComponent(*source, x, y, kFrom[c]));
  }

 private:
  OFX::Clip* _source;
  OFX::Clip* _output;
};

class FillFactory : public OFX::PluginFactoryHelper<FillFactory> {
 public:
  FillFactory() : PluginFactoryHelper("com.tessaro.test.pair.fill", 1, 0) {}
  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Pair Fill", {OFX::eContextGenerator});
  }
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    // The three values differ, so a swap of red and blue applied to this fill shows in the result.
    desc.defineRGBParam(kColour)->setDefault(0.2, 0.4, 0.6);
  }
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new FillEffect(handle);
  }
};

class SwapFactory : public OFX::PluginFactoryHelper<SwapFactory> {
 public:
  // The version belongs to this effect alone and is independent of the 1.0 that the fill declares.
  SwapFactory() : PluginFactoryHelper("com.tessaro.test.pair.swap", 2, 1) {}
  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Pair Swap", {OFX::eContextFilter});
  }
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectSimpleSourceClipName);
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
  }
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new SwapEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  // Both are static because the array keeps their addresses after this function returns.
  static TessaroTest::FillFactory fill;
  static TessaroTest::SwapFactory swap;
  // The push order is the order in which the binary lists its effects, so swapping these lines
  // would change which one comes first.
  ids.push_back(&fill);
  ids.push_back(&swap);
}
