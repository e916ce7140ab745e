// A generator with only an "Output" clip, as the generator and general contexts allow: a
// checkerboard laid out in canonical coordinates, so its squares keep their size on screen
// at any render scale and pixel aspect ratio, with the frame time in blue.
#include <algorithm>
#include <cmath>

#include "../common/FixturePixels.h"

namespace TessaroTest {
namespace {

constexpr const char* kLevel = "level";
constexpr const char* kSquare = "square";

class GeneratorEffect : public OFX::ImageEffect {
 public:
  explicit GeneratorEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _level(fetchDoubleParam(kLevel)),
        _square(fetchDoubleParam(kSquare)) {}

  // Square (i, j) in canonical units is `level` when i + j is even, 1 - level when odd.
  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    if (!output) return;
    const float level = static_cast<float>(_level->getValueAtTime(args.time));
    // The host may not enforce the range; a square below a unit would not fit the arithmetic.
    const double square = std::max(_square->getValueAtTime(args.time), 1.0);
    const double pixelAspect = output->getPixelAspectRatio();
    const OfxRectI& b = output->getBounds();
    for (int y = b.y1; y < b.y2; ++y) {
      for (int x = b.x1; x < b.x2; ++x) {
        const double cx = (x + 0.5) * pixelAspect / args.renderScale.x;
        const double cy = (y + 0.5) / args.renderScale.y;
        const long long cell = static_cast<long long>(std::floor(cx / square) + std::floor(cy / square));
        const float value = cell % 2 == 0 ? level : 1.0f - level;
        storeComponent(*output, x, y, 0, value);
        storeComponent(*output, x, y, 1, value);
        storeComponent(*output, x, y, 2, static_cast<float>(args.time / 100.0));
        storeComponent(*output, x, y, 3, 1.0f);
      }
    }
  }

 private:
  OFX::Clip* _output;
  OFX::DoubleParam* _level;
  OFX::DoubleParam* _square;
};

class GeneratorFactory : public OFX::PluginFactoryHelper<GeneratorFactory> {
 public:
  GeneratorFactory() : PluginFactoryHelper("com.tessaro.test.generator", 1, 0) {}

  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Generator", {OFX::eContextGenerator, OFX::eContextGeneral});
  }

  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    OFX::PageParamDescriptor* page = desc.definePageParam("Controls");
    OFX::DoubleParamDescriptor* level = desc.defineDoubleParam(kLevel);
    level->setDefault(0.25);
    level->setRange(0.0, 1.0);
    page->addChild(*level);
    OFX::DoubleParamDescriptor* square = desc.defineDoubleParam(kSquare);
    square->setDefault(8.0);
    square->setRange(1.0, 1000.0);
    page->addChild(*square);
  }

  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new GeneratorEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::GeneratorFactory factory;
  ids.push_back(&factory);
}
