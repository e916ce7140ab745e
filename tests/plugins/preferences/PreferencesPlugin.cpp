// A filter that changes its clip preferences, all of them clip-preferences slaves:
//   sourceComponents  0 keeps the host's, 1 asks RGBA, 2 asks RGB, 3 asks alpha alone
//                     (which the clip does not list: a host must refuse it) on "Source";
//   depth             0 keeps the host's, 1 byte, 2 short, 3 float on every clip;
//   outputAspect      0 keeps the host's, else the output's pixel aspect ratio;
//   premultiplied     the output is premultiplied rather than straight;
//   varying           the output is frame varying.
// Its render checks that the images it gets are what it asked for (any other image fails
// the render) and draws the source with the frame time, whether it declared varying or not,
// in the blue of every pixel (time / 100).
#include "../common/FixturePixels.h"

namespace TessaroTest {
namespace {

constexpr const char* kSourceComponents = "sourceComponents";
constexpr const char* kDepth = "depth";
constexpr const char* kOutputAspect = "outputAspect";
constexpr const char* kPremultiplied = "premultiplied";
constexpr const char* kVarying = "varying";

constexpr OFX::BitDepthEnum kDepths[] = {OFX::eBitDepthNone, OFX::eBitDepthUByte, OFX::eBitDepthUShort,
                                         OFX::eBitDepthFloat};
constexpr OFX::PixelComponentEnum kComponents[] = {OFX::ePixelComponentNone, OFX::ePixelComponentRGBA,
                                                   OFX::ePixelComponentRGB, OFX::ePixelComponentAlpha};

class PreferencesEffect : public OFX::ImageEffect {
 public:
  explicit PreferencesEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _source(fetchClip(kOfxImageEffectSimpleSourceClipName)),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _sourceComponents(fetchChoiceParam(kSourceComponents)),
        _depth(fetchChoiceParam(kDepth)),
        _outputAspect(fetchDoubleParam(kOutputAspect)),
        _premultiplied(fetchBooleanParam(kPremultiplied)),
        _varying(fetchBooleanParam(kVarying)) {}

  void getClipPreferences(OFX::ClipPreferencesSetter& preferences) override {
    int components = 0;
    _sourceComponents->getValue(components);
    if (components > 0) preferences.setClipComponents(*_source, kComponents[components]);
    int depth = 0;
    _depth->getValue(depth);
    if (depth > 0) {
      preferences.setClipBitDepth(*_source, kDepths[depth]);
      preferences.setClipBitDepth(*_output, kDepths[depth]);
    }
    const double aspect = _outputAspect->getValue();
    if (aspect > 0.0) preferences.setPixelAspectRatio(*_output, aspect);
    if (_premultiplied->getValue()) preferences.setOutputPremultiplication(OFX::eImagePreMultiplied);
    if (_varying->getValue()) preferences.setOutputFrameVarying(true);
  }

  void render(const OFX::RenderArguments& args) override {
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    std::unique_ptr<OFX::Image> source(_source->fetchImage(args.time));
    if (!output || !source) return;
    int components = 0;
    int depth = 0;
    _sourceComponents->getValueAtTime(args.time, components);
    _depth->getValueAtTime(args.time, depth);
    const double aspect = _outputAspect->getValueAtTime(args.time);
    const bool premultiplied = _premultiplied->getValueAtTime(args.time);
    const bool asked = (components == 0 || source->getPixelComponents() == kComponents[components]) &&
                       (depth == 0 || (source->getPixelDepth() == kDepths[depth] &&
                                       output->getPixelDepth() == kDepths[depth])) &&
                       (aspect <= 0.0 || output->getPixelAspectRatio() == aspect) &&
                       (!premultiplied || output->getPreMultiplication() == OFX::eImagePreMultiplied);
    if (!asked) throw OFX::Exception::Suite(kOfxStatFailed);
    const OfxRectI& b = output->getBounds();
    for (int y = b.y1; y < b.y2; ++y)
      for (int x = b.x1; x < b.x2; ++x)
        for (int c = 0; c < 4; ++c)
          storeComponent(*output, x, y, c,
                         c == 2 ? static_cast<float>(args.time / 100.0) : loadComponent(*source, x, y, c));
  }

 private:
  OFX::Clip* _source;
  OFX::Clip* _output;
  OFX::ChoiceParam* _sourceComponents;
  OFX::ChoiceParam* _depth;
  OFX::DoubleParam* _outputAspect;
  OFX::BooleanParam* _premultiplied;
  OFX::BooleanParam* _varying;
};

class PreferencesFactory : public OFX::PluginFactoryHelper<PreferencesFactory> {
 public:
  PreferencesFactory() : PluginFactoryHelper("com.tessaro.test.preferences", 1, 0) {}
  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test Preferences", {OFX::eContextFilter});
  }
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum /*context*/) override {
    defineFixtureClip(desc, kOfxImageEffectSimpleSourceClipName);
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    OFX::PageParamDescriptor* page = desc.definePageParam("Controls");
    OFX::ChoiceParamDescriptor* components = desc.defineChoiceParam(kSourceComponents);
    for (const char* option : {"Host", "RGBA", "RGB", "Alpha"}) components->appendOption(option);
    OFX::ChoiceParamDescriptor* depth = desc.defineChoiceParam(kDepth);
    for (const char* option : {"Host", "Byte", "Short", "Float"}) depth->appendOption(option);
    OFX::DoubleParamDescriptor* aspect = desc.defineDoubleParam(kOutputAspect);
    OFX::BooleanParamDescriptor* premultiplied = desc.defineBooleanParam(kPremultiplied);
    OFX::BooleanParamDescriptor* varying = desc.defineBooleanParam(kVarying);
    for (OFX::ParamDescriptor* param :
         std::initializer_list<OFX::ParamDescriptor*>{components, depth, aspect, premultiplied, varying}) {
      page->addChild(*param);
      desc.addClipPreferencesSlaveParam(*param);
    }
  }
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum /*context*/) override {
    return new PreferencesEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::PreferencesFactory factory;
  ids.push_back(&factory);
}
