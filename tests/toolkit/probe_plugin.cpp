// A plug-in that exists only to test the toolkit through the host. "Invert" renders through
// the shared pipeline with an image function that inverts red, green and blue (alpha kept), so
// the output shows the transfers and which columns the split/master composition took from
// the processed picture; "Rows" traces how parallelForRows ran the rows; "Copy" renders
// through the pipeline with a copying image function, for timing the transfers.
#include <algorithm>
#include <atomic>
#include <memory>

#include "describe.h"
#include "ofxsImageEffect.h"
#include "parallel_rows.h"
#include "render_pipeline.h"

namespace {

constexpr const char* kIdentifier = "com.tessaro.test.toolkitprobe";

struct ProbeSnapshot {
  bool active = true;
  float splitWipe = 1.0f;
};

enum Probe { kProbeInvert = 0, kProbeRows = 1, kProbeCopy = 2 };

class ToolkitProbePlugin : public OFX::ImageEffect {
 public:
  explicit ToolkitProbePlugin(OfxImageEffectHandle handle)
      : OFX::ImageEffect(handle),
        source_(fetchClip(kOfxImageEffectSimpleSourceClipName)),
        output_(fetchClip(kOfxImageEffectOutputClipName)),
        masterActive_(fetchBooleanParam("masterActive")),
        splitWipe_(fetchDoubleParam("splitWipe")),
        probe_(fetchChoiceParam("probe")) {}

  void render(const OFX::RenderArguments& args) override {
    int probe = 0;
    probe_->getValueAtTime(args.time, probe);
    if (probe == kProbeRows) {
      traceRows(args.time);
      return;
    }
    // The image function: per row, the source inverted (alpha kept) or copied.
    struct ProbeRender {
      ToolkitProbePlugin& plugin;
      bool copy;
      ProbeSnapshot snapshot(double time) {
        ProbeSnapshot snapshot;
        snapshot.active = plugin.masterActive_->getValueAtTime(time);
        snapshot.splitWipe = static_cast<float>(plugin.splitWipe_->getValueAtTime(time));
        return snapshot;
      }
      Tessaro::Composition composition(const ProbeSnapshot& snapshot) {
        return {snapshot.splitWipe, snapshot.active};
      }
      int frame(const ProbeSnapshot&, Tessaro::FrameSource& source) { return source.width(); }
      const float* row(const int& width, Tessaro::SourceRows& rows, int y, float* out) const {
        const float* in = rows.row(y);
        if (copy) {
          std::copy_n(in, width * 4, out);
          return out;
        }
        for (int i = 0; i < width * 4; i += 4) {
          out[i] = 1.0f - in[i];
          out[i + 1] = 1.0f - in[i + 1];
          out[i + 2] = 1.0f - in[i + 2];
          out[i + 3] = in[i + 3];
        }
        return out;
      }
    };
    ProbeRender effect{*this, probe == kProbeCopy};
    Tessaro::renderPipeline<1>(*source_, *output_, args.time, rowScratch_, effect);
  }

 private:
  // Writes, into the first pixel of each output row, which host thread ran the row and in
  // which order the rows ran: (thread index, sequence number, spawned, 1). Float RGBA only.
  void traceRows(double time) {
    const std::unique_ptr<OFX::Image> output(output_->fetchImage(time));
    if (!output || output->getPixelDepth() != OFX::eBitDepthFloat ||
        output->getPixelComponents() != OFX::ePixelComponentRGBA)
      return;
    const OfxRectI bounds = output->getBounds();
    std::atomic<int> sequence{0};
    Tessaro::parallelForRows(bounds.y2 - bounds.y1, [&](int y) {
      auto* pixel = static_cast<float*>(output->getPixelAddress(bounds.x1, bounds.y1 + y));
      pixel[0] = static_cast<float>(OFX::MultiThread::getThreadIndex());
      pixel[1] = static_cast<float>(sequence.fetch_add(1));
      pixel[2] = OFX::MultiThread::isSpawnedThread() ? 1.0f : 0.0f;
      pixel[3] = 1.0f;
    });
  }

  OFX::Clip* source_;
  OFX::Clip* output_;
  OFX::BooleanParam* masterActive_;
  OFX::DoubleParam* splitWipe_;
  OFX::ChoiceParam* probe_;
  Tessaro::RowScratch rowScratch_;
};

class ToolkitProbeFactory : public OFX::PluginFactoryHelper<ToolkitProbeFactory> {
 public:
  ToolkitProbeFactory() : OFX::PluginFactoryHelper<ToolkitProbeFactory>(kIdentifier, 1, 0) {}

  void describe(OFX::ImageEffectDescriptor& desc) override {
    Tessaro::describeCommon(desc, "Toolkit Probe", "Tessaro/Test",
                            "Exercises the shared toolkit; a test fixture.");
    desc.setRenderThreadSafety(OFX::eRenderInstanceSafe);
  }

  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum) override {
    Tessaro::defineClips(desc);
    OFX::PageParamDescriptor* page = desc.definePageParam("Controls");
    OFX::BooleanParamDescriptor* active = desc.defineBooleanParam("masterActive");
    active->setDefault(true);
    page->addChild(*active);
    OFX::DoubleParamDescriptor* split = desc.defineDoubleParam("splitWipe");
    split->setDefault(1.0);
    split->setRange(0.0, 1.0);
    split->setDisplayRange(0.0, 1.0);
    page->addChild(*split);
    OFX::ChoiceParamDescriptor* probe = desc.defineChoiceParam("probe");
    probe->appendOption("Invert");
    probe->appendOption("Rows");
    probe->appendOption("Copy");
    probe->setDefault(kProbeInvert);
    page->addChild(*probe);
  }

  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum) override {
    return new ToolkitProbePlugin(handle);
  }
};

}  // namespace

namespace OFX::Plugin {
void getPluginIDs(PluginFactoryArray& ids) {
  static ToolkitProbeFactory factory;
  ids.push_back(&factory);
}
}  // namespace OFX::Plugin
