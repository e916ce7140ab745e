// A plug-in that misbehaves on request, so the host tests can prove each fault reaches
// them as an error instead of passing silently. The choice "fault" picks what its render
// does wrong; the buttons provoke faults in parameter changes. Its label carries an em
// dash to prove UTF-8 text comes through the host unchanged.
#include <cstring>
#include <memory>
#include <vector>

#include "ofxsImageEffect.h"

namespace TessaroTest {
namespace {

// The options of "fault", in order.
enum class Fault { None, LeakImage, WritePastRows, WriteSource, FailRender, BadProperty };

constexpr const char* kFault = "fault";
constexpr const char* kCounter = "counter";
constexpr const char* kBadChoice = "badChoice";
constexpr const char* kLoop = "loop";

class FaultyEffect : public OFX::ImageEffect {
 public:
  explicit FaultyEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _source(fetchClip(kOfxImageEffectSimpleSourceClipName)),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _fault(fetchChoiceParam(kFault)),
        _counter(fetchIntParam(kCounter)) {}

  void render(const OFX::RenderArguments& args) override {
    int chosen = 0;
    _fault->getValueAtTime(args.time, chosen);
    const auto fault = static_cast<Fault>(chosen);
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    std::unique_ptr<OFX::Image> sourceOwner(_source->fetchImage(args.time));
    OFX::Image* source = sourceOwner.get();
    // A leaked image stays unreleased until the instance goes, long after the render.
    if (fault == Fault::LeakImage && sourceOwner) _leaked.push_back(std::move(sourceOwner));
    if (!output || !source) return;
    copyRows(*source, *output);
    switch (fault) {
      case Fault::WritePastRows: {
        // One byte before the row lowest in memory: outside every row, whatever the layout.
        const OfxRectI& b = output->getBounds();
        auto* lowest = static_cast<unsigned char*>(
            output->getPixelAddress(b.x1, output->getRowBytes() > 0 ? b.y1 : b.y2 - 1));
        lowest[-1] ^= 0xFF;
        break;
      }
      case Fault::WriteSource:
        *static_cast<unsigned char*>(source->getPixelData()) ^= 0xFF;
        break;
      case Fault::FailRender:
        OFX::throwSuiteStatusException(kOfxStatFailed);
        break;
      case Fault::BadProperty:
        // A property no image has: the host's refusal becomes the render's status.
        static_cast<void>(output->getPropertySet().propGetInt("TessaroNoSuchProperty"));
        break;
      default:
        break;
    }
  }

  void changedParam(const OFX::InstanceChangedArgs&, const std::string& name) override {
    if (name == kBadChoice) _fault->setValue(99);
    // Every change of the counter changes it again: a loop only the host can stop.
    if (name == kLoop || name == kCounter) _counter->setValue(_counter->getValue() + 1);
  }

 private:
  static void copyRows(const OFX::Image& from, OFX::Image& to) {
    const OfxRectI& b = to.getBounds();
    const auto bytes = static_cast<std::size_t>(b.x2 - b.x1) * static_cast<std::size_t>(to.getPixelBytes());
    for (int y = b.y1; y < b.y2; ++y) {
      const void* in = from.getPixelAddress(b.x1, y);
      if (in && from.getPixelBytes() == to.getPixelBytes())
        std::memcpy(to.getPixelAddress(b.x1, y), in, bytes);
    }
  }

  OFX::Clip* _source;
  OFX::Clip* _output;
  OFX::ChoiceParam* _fault;
  OFX::IntParam* _counter;
  std::vector<std::unique_ptr<OFX::Image>> _leaked;
};

class FaultyFactory : public OFX::PluginFactoryHelper<FaultyFactory> {
 public:
  FaultyFactory() : PluginFactoryHelper("com.tessaro.test.faulty", 1, 0) {}

  void describe(OFX::ImageEffectDescriptor& desc) override {
    desc.setLabel("Test Faulty \xE2\x80\x94 host checks");
    desc.setPluginGrouping("Tessaro/Test");
    desc.addSupportedContext(OFX::eContextFilter);
    desc.addSupportedBitDepth(OFX::eBitDepthUByte);
    desc.addSupportedBitDepth(OFX::eBitDepthUShort);
    desc.addSupportedBitDepth(OFX::eBitDepthFloat);
    desc.setSupportsTiles(false);
    desc.setHostFrameThreading(false);
  }

  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum) override {
    for (const char* name : {kOfxImageEffectSimpleSourceClipName, kOfxImageEffectOutputClipName}) {
      OFX::ClipDescriptor* clip = desc.defineClip(name);
      clip->addSupportedComponent(OFX::ePixelComponentRGBA);
      clip->addSupportedComponent(OFX::ePixelComponentRGB);
    }
    OFX::ChoiceParamDescriptor* fault = desc.defineChoiceParam(kFault);
    fault->setLabel("Fault \xE2\x80\x94 render");
    for (const char* option :
         {"None", "Leak Image", "Write Past Rows", "Write Source", "Fail Render", "Bad Property"})
      fault->appendOption(option);
    desc.defineIntParam(kCounter)->setLabel("Counter");
    desc.definePushButtonParam(kBadChoice)->setLabel("Set Bad Choice");
    desc.definePushButtonParam(kLoop)->setLabel("Loop");
  }

  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum) override {
    return new FaultyEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::FaultyFactory factory;
  ids.push_back(&factory);
}
