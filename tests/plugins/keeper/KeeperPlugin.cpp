// A filter that keeps images it fetched: it copies its source to its output, then fetches
// the source `keep` more times and holds those images until the instance goes, never
// releasing them before render returns, as a plug-in with a forgotten release does. A strict
// host fails such a render; a production host frees the images and goes on.
#include <vector>

#include "../common/FixturePixels.h"

namespace TessaroTest {
namespace {

constexpr const char* kKeep = "keep";

class KeeperEffect : public OFX::ImageEffect {
 public:
  explicit KeeperEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _source(fetchClip(kOfxImageEffectSimpleSourceClipName)),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _keep(fetchIntParam(kKeep)) {}

  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    std::unique_ptr<OFX::Image> source(_source->fetchImage(args.time));
    if (!output || !source) return;
    const OfxRectI& b = output->getBounds();
    for (int y = b.y1; y < b.y2; ++y)
      for (int x = b.x1; x < b.x2; ++x)
        for (int c = 0; c < 4; ++c) storeComponent(*output, x, y, c, loadComponent(*source, x, y, c));
    // Kept, never read again: the host has freed them once render returns.
    for (int i = _keep->getValueAtTime(args.time); i > 0; --i)
      _kept.emplace_back(_source->fetchImage(args.time));
  }

 private:
  OFX::Clip* _source;
  OFX::Clip* _output;
  OFX::IntParam* _keep;
  std::vector<std::unique_ptr<OFX::Image>> _kept;
};

class KeeperFactory : public OFX::PluginFactoryHelper<KeeperFactory> {
 public:
  KeeperFactory() : PluginFactoryHelper("com.tessaro.test.keeper", 1, 0) {}

  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Keeper", {OFX::eContextFilter});
  }

  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectSimpleSourceClipName);
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    OFX::IntParamDescriptor* keep = desc.defineIntParam(kKeep);
    keep->setDefault(1);
    keep->setRange(0, 16);
  }

  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new KeeperEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::KeeperFactory factory;
  ids.push_back(&factory);
}
