// A filter that answers is-identity for some parameter values and asks for its own regions:
//   amount   colour offset; at 0 (and grow 0) the effect is the source at time + offset,
//            which it says through is-identity instead of rendering;
//   offset   frames between the render time and the identity time;
//   margin   the region of interest is the render window inset by this many canonical
//            units on every side;
//   grow     the region of definition is the source's grown by this many canonical units.
// Output pixels the source image does not cover are magenta, so an image larger or smaller
// than the region asked for shows.
#include "../common/FixturePixels.h"

namespace TessaroTest {
namespace {

constexpr const char* kAmount = "amount";
constexpr const char* kOffset = "offset";
constexpr const char* kMargin = "margin";
constexpr const char* kGrow = "grow";
constexpr float kUncovered[4] = {1.0f, 0.0f, 1.0f, 1.0f};

class IdentityEffect : public OFX::ImageEffect {
 public:
  explicit IdentityEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _source(fetchClip(kOfxImageEffectSimpleSourceClipName)),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _amount(fetchDoubleParam(kAmount)),
        _offset(fetchDoubleParam(kOffset)),
        _margin(fetchDoubleParam(kMargin)),
        _grow(fetchDoubleParam(kGrow)) {}

  bool isIdentity(const OFX::IsIdentityArguments& args, OFX::Clip*& clip, double& time) override {
    if (_amount->getValueAtTime(args.time) != 0.0 || _grow->getValueAtTime(args.time) != 0.0) return false;
    clip = _source;
    time = args.time + _offset->getValueAtTime(args.time);
    return true;
  }

  bool getRegionOfDefinition(const OFX::RegionOfDefinitionArguments& args, OfxRectD& rod) override {
    const double grow = _grow->getValueAtTime(args.time);
    if (grow == 0.0) return false;
    rod = _source->getRegionOfDefinition(args.time);
    rod = {rod.x1 - grow, rod.y1 - grow, rod.x2 + grow, rod.y2 + grow};
    return true;
  }

  void getRegionsOfInterest(const OFX::RegionsOfInterestArguments& args,
                            OFX::RegionOfInterestSetter& rois) override {
    const double margin = _margin->getValueAtTime(args.time);
    if (margin == 0.0) return;
    const OfxRectD& r = args.regionOfInterest;
    rois.setRegionOfInterest(*_source, {r.x1 + margin, r.y1 + margin, r.x2 - margin, r.y2 - margin});
  }

  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    std::unique_ptr<OFX::Image> source(_source->fetchImage(args.time));
    if (!output) return;
    const float amount = static_cast<float>(_amount->getValueAtTime(args.time));
    const OfxRectI& b = output->getBounds();
    for (int y = b.y1; y < b.y2; ++y) {
      for (int x = b.x1; x < b.x2; ++x) {
        const bool covered = source && source->getPixelAddress(x, y);
        for (int c = 0; c < 4; ++c) {
          const float v = covered ? loadComponent(*source, x, y, c) + (c < 3 ? amount : 0.0f) : kUncovered[c];
          storeComponent(*output, x, y, c, v);
        }
      }
    }
  }

 private:
  OFX::Clip* _source;
  OFX::Clip* _output;
  OFX::DoubleParam* _amount;
  OFX::DoubleParam* _offset;
  OFX::DoubleParam* _margin;
  OFX::DoubleParam* _grow;
};

class IdentityFactory : public OFX::PluginFactoryHelper<IdentityFactory> {
 public:
  IdentityFactory() : PluginFactoryHelper("com.tessaro.test.identity", 1, 0) {}
  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Identity", {OFX::eContextFilter, OFX::eContextGeneral});
  }
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectSimpleSourceClipName);
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    OFX::PageParamDescriptor* page = desc.definePageParam("Controls");
    for (const char* name : {kAmount, kOffset, kMargin, kGrow}) page->addChild(*desc.defineDoubleParam(name));
  }
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new IdentityEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::IdentityFactory factory;
  ids.push_back(&factory);
}
