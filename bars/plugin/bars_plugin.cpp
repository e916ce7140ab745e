// VeyraBarsPlugin: fetches its handles, takes the snapshot at the render time and renders
// through the shared pipeline, or on the host's OpenCL queue when the host enables it.
#include "bars_plugin.h"

#include "bars_kernel.h"
#include "bars_names.h"
#include "bars_opencl.h"
#include "bars_process.h"
#include "render_pipeline.h"

using Tessaro::Bars::BarsParams;
namespace Names = Tessaro::Bars::Names;

namespace {

// A missing choice reads as the first option.
int choiceAt(OFX::ChoiceParam* param, double time) {
  int index = 0;
  if (param) param->getValueAtTime(time, index);
  return index;
}

// The clip's pixel aspect ratio, or 1 where it is no finite positive number a float holds;
// the geometry clamps the rest.
float pixelAspectOf(OFX::Clip* clip) {
  const double aspect = clip->getPixelAspectRatio();
  return aspect > 0.0 && aspect <= 1e30 ? static_cast<float>(aspect) : 1.0f;
}

}  // namespace

VeyraBarsPlugin::VeyraBarsPlugin(OfxImageEffectHandle handle) : OFX::ImageEffect(handle) {
  // The fetch order, unlike the declaration order, follows the page's main group first.
  sourceClip_ = fetchClip(kOfxImageEffectSimpleSourceClipName);
  outputClip_ = fetchClip(kOfxImageEffectOutputClipName);
  masterActive_ = fetchBooleanParam(Names::kMasterActive);
  aspectPreset_ = fetchChoiceParam(Names::kAspectPreset);
  customRatio_ = fetchDoubleParam(Names::kCustomRatio);
  barOpacity_ = fetchDoubleParam(Names::kBarOpacity);
  offsetX_ = fetchDoubleParam(Names::kOffsetX);
  offsetY_ = fetchDoubleParam(Names::kOffsetY);
  splitWipe_ = fetchDoubleParam(Names::kSplitWipe);
  cornerRound_ = fetchDoubleParam(Names::kCornerRound);
  edgeFeather_ = fetchDoubleParam(Names::kEdgeFeather);
  matteColor_ = fetchRGBParam(Names::kMatteColor);
  hairlineBorder_ = fetchBooleanParam(Names::kHairlineBorder);
  guideOverlay_ = fetchChoiceParam(Names::kGuideOverlay);
  guideOpacity_ = fetchDoubleParam(Names::kGuideOpacity);
}

VeyraBarsPlugin::~VeyraBarsPlugin() = default;

BarsParams VeyraBarsPlugin::snapshotAt(double time) {
  BarsParams params;
  params.active = masterActive_->getValueAtTime(time);
  params.preset = choiceAt(aspectPreset_, time);
  params.customRatio = static_cast<float>(customRatio_->getValueAtTime(time));
  params.barOpacity = static_cast<float>(barOpacity_->getValueAtTime(time));
  params.cornerRound = static_cast<float>(cornerRound_->getValueAtTime(time));
  params.edgeFeather = static_cast<float>(edgeFeather_->getValueAtTime(time));
  params.offsetX = static_cast<float>(offsetX_->getValueAtTime(time));
  params.offsetY = static_cast<float>(offsetY_->getValueAtTime(time));
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  matteColor_->getValueAtTime(time, red, green, blue);
  params.matteColor[0] = static_cast<float>(red);
  params.matteColor[1] = static_cast<float>(green);
  params.matteColor[2] = static_cast<float>(blue);
  params.hairlineBorder = hairlineBorder_->getValueAtTime(time);
  params.guideOverlay = choiceAt(guideOverlay_, time);
  params.guideOpacity = static_cast<float>(guideOpacity_->getValueAtTime(time));
  params.splitWipe = static_cast<float>(splitWipe_->getValueAtTime(time));
  params.pixelAspect = pixelAspectOf(sourceClip_);
  return params;
}

void VeyraBarsPlugin::render(const OFX::RenderArguments& args) {
  // The host keeps the frame on its device: the same picture, framed there.
  if (args.isEnabledOpenCLRender) {
    Tessaro::Bars::renderOnOpenCL(*sourceClip_, *outputClip_, args, snapshotAt(args.time));
    return;
  }
  // The bars' part of the shared pipeline: the kernel is the frame, its row the row.
  struct BarsRender {
    VeyraBarsPlugin& plugin;
    BarsParams snapshot(double time) { return plugin.snapshotAt(time); }
    Tessaro::Composition composition(const BarsParams& params) { return {params.splitWipe, params.active}; }
    Tessaro::Bars::BarsKernel frame(const BarsParams& params, Tessaro::FrameSource& source) {
      return Tessaro::Bars::BarsKernel(source.width(), source.height(), params);
    }
    const float* row(const Tessaro::Bars::BarsKernel& kernel, Tessaro::SourceRows& rows, int y,
                     float* out) const {
      kernel.row(rows, y, out);
      return out;
    }
  };
  BarsRender effect{*this};
  Tessaro::renderPipeline<Tessaro::Bars::kBarsSourceRows>(*sourceClip_, *outputClip_, args.time, rowScratch_,
                                                          effect);
}
