// VeyraBarsPlugin: fetches its handles and renders through the shared pipeline.
#include "bars_plugin.h"

#include "bars_params.h"
#include "bars_process.h"
#include "render_pipeline.h"

using Tessaro::Bars::BarsParams;

// Fetches the source and output clips once per instance and hands each render to the shared
// pipeline with three callbacks: one supplies the parameters, one fills the processed image and
// one returns the split wipe and active values.
VeyraBarsPlugin::VeyraBarsPlugin(OfxImageEffectHandle handle)
    : OFX::ImageEffect(handle),
      sourceClip_(fetchClip(kOfxImageEffectSimpleSourceClipName)),
      outputClip_(fetchClip(kOfxImageEffectOutputClipName)) {}

VeyraBarsPlugin::~VeyraBarsPlugin() = default;

void VeyraBarsPlugin::render(const OFX::RenderArguments& args) {
  // Both clips are dereferenced here, so neither pointer may be null.
  Tessaro::renderPipeline(
      *sourceClip_, *outputClip_, args.time, [](double) { return BarsParams{}; },
      [](const Tessaro::FloatImage& source, Tessaro::FloatImage& processed, const BarsParams& params) {
        Tessaro::Bars::processVeyraBars(source, processed, params);
      },
      [](const BarsParams& params) {
        return Tessaro::Composition{params.splitWipe, params.active};
      });
}
