// A filter whose version is set when it is built (VERSIONED_MAJOR, VERSIONED_MINOR), so that
// one identifier, "com.tessaro.test.versioned", can be built in several versions: the copies
// a host's scan meets, of which it must take the right one. It passes its source through.
#include "../common/FixturePixels.h"

#ifndef VERSIONED_MAJOR
#error "VERSIONED_MAJOR must be defined by the build"
#endif
#ifndef VERSIONED_MINOR
#error "VERSIONED_MINOR must be defined by the build"
#endif

namespace TessaroTest {
namespace {

class VersionedEffect : public OFX::ImageEffect {
 public:
  explicit VersionedEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _source(fetchClip(kOfxImageEffectSimpleSourceClipName)),
        _output(fetchClip(kOfxImageEffectOutputClipName)) {}

  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    std::unique_ptr<OFX::Image> source(_source->fetchImage(args.time));
    if (!output || !source) return;
    const OfxRectI& b = output->getBounds();
    for (int y = b.y1; y < b.y2; ++y)
      for (int x = b.x1; x < b.x2; ++x)
        for (int c = 0; c < 4; ++c) storeComponent(*output, x, y, c, loadComponent(*source, x, y, c));
  }

 private:
  OFX::Clip* _source;
  OFX::Clip* _output;
};

class VersionedFactory : public OFX::PluginFactoryHelper<VersionedFactory> {
 public:
  VersionedFactory() : PluginFactoryHelper("com.tessaro.test.versioned", VERSIONED_MAJOR, VERSIONED_MINOR) {}
  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Versioned", {OFX::eContextFilter});
  }
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectSimpleSourceClipName);
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
  }
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new VersionedEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::VersionedFactory factory;
  ids.push_back(&factory);
}
