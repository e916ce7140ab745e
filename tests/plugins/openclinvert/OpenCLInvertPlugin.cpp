// A test effect that renders on OpenCL buffers when the host enables OpenCL, and on the CPU
// otherwise: it inverts colour and keeps alpha, in every depth and both component layouts, and
// gives the same bytes both ways. Parameters make it fail or misbehave on OpenCL on request, for
// the host's tests: "failure" (a GPU status, or a program that does not build), a temporary
// device buffer per render ("scratchBytes", kept when "leakScratch"), "hostRoundTrip" (the
// frame carried through host memory instead of a kernel) and "deviceFault" (a byte written past
// the output's rows or into the source on the device).
#include <cstdint>
#include <memory>

#include "../common/FixturePixels.h"
#include "OpenCLInvertKernel.h"
#include "OpenCLInvertPixels.h"

namespace TessaroTest {
namespace {

constexpr const char* kIdentifier = "com.tessaro.test.openclinvert";
constexpr const char* kFailure = "failure";
constexpr const char* kScratchBytes = "scratchBytes";
constexpr const char* kLeakScratch = "leakScratch";
constexpr const char* kHostRoundTrip = "hostRoundTrip";
constexpr const char* kDeviceFault = "deviceFault";

// The options of "failure", in order; the CPU path ignores them.
enum class Failure { None, RenderFailed, OutOfMemory, BuildFails };

SampleDepth depthOf(const OFX::Image& image) {
  switch (image.getPixelDepth()) {
    case OFX::eBitDepthUByte:
      return SampleDepth::Byte;
    case OFX::eBitDepthUShort:
      return SampleDepth::Short;
    default:
      return SampleDepth::Float;
  }
}

// The CPU path: the output's rows from the source's, pixel by pixel.
void renderOnCpu(const OFX::Image& source, OFX::Image& output) {
  const SampleDepth depth = depthOf(output);
  const int bytes = sampleBytes(depth);
  const int sourceChannels = source.getPixelComponentCount();
  const int outputChannels = output.getPixelComponentCount();
  const OfxRectI& bounds = output.getBounds();
  for (int y = bounds.y1; y < bounds.y2; ++y) {
    for (int x = bounds.x1; x < bounds.x2; ++x) {
      auto* out = static_cast<unsigned char*>(output.getPixelAddress(x, y));
      const auto* in = static_cast<const unsigned char*>(source.getPixelAddress(x, y));
      for (int c = 0; c < outputChannels; ++c) {
        float v = 0.0f;
        if (in) v = c < sourceChannels ? loadSample(in + c * bytes, depth) : 1.0f;
        storeSample(out + c * bytes, depth, invertChannel(v, c));
      }
    }
  }
}

class OpenCLInvertEffect : public OFX::ImageEffect {
 public:
  explicit OpenCLInvertEffect(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        _source(fetchClip(kOfxImageEffectSimpleSourceClipName)),
        _output(fetchClip(kOfxImageEffectOutputClipName)),
        _failure(fetchChoiceParam(kFailure)),
        _scratchBytes(fetchIntParam(kScratchBytes)),
        _leakScratch(fetchBooleanParam(kLeakScratch)),
        _hostRoundTrip(fetchBooleanParam(kHostRoundTrip)),
        _deviceFault(fetchChoiceParam(kDeviceFault)) {}

  // The sequence bracket must announce the OpenCL of the renders inside it, queue and all: the
  // fixture refuses a render or an end that differs (kOfxStatErrValue), so the host's tests
  // prove that begin and end sequence render carry it.
  void beginSequenceRender(const OFX::BeginSequenceRenderArguments& args) override {
    _sequenceOpenCL = args.isEnabledOpenCLRender;
    _sequenceQueue = args.pOpenCLCmdQ;
  }

  void endSequenceRender(const OFX::EndSequenceRenderArguments& args) override {
    if (args.isEnabledOpenCLRender != _sequenceOpenCL || args.pOpenCLCmdQ != _sequenceQueue)
      throw OFX::Exception::Suite(kOfxStatErrValue);
  }

  void render(const OFX::RenderArguments& args) override {
    if (args.isEnabledOpenCLRender && (!_sequenceOpenCL || args.pOpenCLCmdQ != _sequenceQueue))
      throw OFX::Exception::Suite(kOfxStatErrValue);
    std::unique_ptr<OFX::Image> output(_output->fetchImage(args.time));
    std::unique_ptr<OFX::Image> source(_source->fetchImage(args.time));
    if (!output || !source) return;
    if (!args.isEnabledOpenCLRender) {
      renderOnCpu(*source, *output);
      return;
    }
    int chosen = 0;
    _failure->getValueAtTime(args.time, chosen);
    const auto failure = static_cast<Failure>(chosen);
    if (failure == Failure::RenderFailed) throw OFX::Exception::Suite(kOfxStatGPURenderFailed);
    if (failure == Failure::OutOfMemory) throw OFX::Exception::Suite(kOfxStatGPUOutOfMemory);

    const OfxRectI& out = output->getBounds();
    const OfxRectI& in = source->getBounds();
    OpenCLInvertJob job;
    job.queue = args.pOpenCLCmdQ;
    job.source = source->getOpenCLMem();
    job.output = output->getOpenCLMem();
    job.sourceRowBytes = source->getOpenCLRowBytes();
    job.outputRowBytes = output->getOpenCLRowBytes();
    job.width = out.x2 - out.x1;
    job.height = out.y2 - out.y1;
    job.sourceWidth = in.x2 - in.x1;
    job.sourceHeight = in.y2 - in.y1;
    job.sourceX = out.x1 - in.x1;
    job.sourceY = out.y1 - in.y1;
    job.depth = depthOf(*output);
    job.sourceChannels = source->getPixelComponentCount();
    job.outputChannels = output->getPixelComponentCount();
    job.breakBuild = failure == Failure::BuildFails;
    job.scratchBytes = static_cast<std::size_t>(_scratchBytes->getValueAtTime(args.time));
    job.leakScratch = _leakScratch->getValueAtTime(args.time);
    job.hostRoundTrip = _hostRoundTrip->getValueAtTime(args.time);
    int fault = 0;
    _deviceFault->getValueAtTime(args.time, fault);
    job.fault = static_cast<OpenCLInvertJob::Fault>(fault);
    renderOnOpenCL(job);
  }

 private:
  OFX::Clip* _source;
  OFX::Clip* _output;
  OFX::ChoiceParam* _failure;
  OFX::IntParam* _scratchBytes;
  OFX::BooleanParam* _leakScratch;
  OFX::BooleanParam* _hostRoundTrip;
  OFX::ChoiceParam* _deviceFault;
  bool _sequenceOpenCL = false;
  void* _sequenceQueue = nullptr;
};

class OpenCLInvertFactory : public OFX::PluginFactoryHelper<OpenCLInvertFactory> {
 public:
  OpenCLInvertFactory() : PluginFactoryHelper(kIdentifier, 1, 0) {}

  // The programs and the OpenCL library are kept from the first OpenCL render to here.
  void unload() override { releaseOpenCL(); }

  void describe(OFX::ImageEffectDescriptor& desc) override {
    describeFixture(desc, "Test OpenCL Invert", {OFX::eContextFilter});
    desc.setSupportsOpenCLBuffersRender(true);
  }

  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum) override {
    defineFixtureClip(desc, kOfxImageEffectSimpleSourceClipName);
    defineFixtureClip(desc, kOfxImageEffectOutputClipName);
    OFX::ChoiceParamDescriptor* failure = desc.defineChoiceParam(kFailure);
    failure->setLabel("Failure on OpenCL");
    failure->appendOption("None");
    failure->appendOption("GPU render failed");
    failure->appendOption("GPU out of memory");
    failure->appendOption("Program does not build");
    failure->setDefault(0);
    OFX::IntParamDescriptor* scratch = desc.defineIntParam(kScratchBytes);
    scratch->setLabel("Scratch buffer bytes");
    scratch->setDefault(0);
    scratch->setRange(0, 1 << 24);
    OFX::BooleanParamDescriptor* leak = desc.defineBooleanParam(kLeakScratch);
    leak->setLabel("Keep the scratch buffer");
    leak->setDefault(false);
    OFX::BooleanParamDescriptor* roundTrip = desc.defineBooleanParam(kHostRoundTrip);
    roundTrip->setLabel("Through host memory");
    roundTrip->setDefault(false);
    OFX::ChoiceParamDescriptor* fault = desc.defineChoiceParam(kDeviceFault);
    fault->setLabel("Fault on the device");
    fault->appendOption("None");
    fault->appendOption("Write past the output");
    fault->appendOption("Write into the source");
    fault->setDefault(0);
  }

  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum) override {
    return new OpenCLInvertEffect(handle);
  }
};

}  // namespace
}  // namespace TessaroTest

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& ids) {
  static TessaroTest::OpenCLInvertFactory factory;
  ids.push_back(&factory);
}
