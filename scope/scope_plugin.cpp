// VeyraScopePlugin: fetches its handles and renders through the shared pipeline.
#include "scope_plugin.h"

#include "render_pipeline.h"
#include "scope_params.h"
#include "scope_process.h"

using Tessaro::Scope::ScopeParams;

// The support library owns the fetched clips, so the pointers are not deleted here.
VeyraScopePlugin::VeyraScopePlugin(OfxImageEffectHandle handle)
    : OFX::ImageEffect(handle),
      sourceClip_(fetchClip(kOfxImageEffectSimpleSourceClipName)),
      outputClip_(fetchClip(kOfxImageEffectOutputClipName)) {}

VeyraScopePlugin::~VeyraScopePlugin() = default;

// The pipeline gets three callables: one makes the parameters for a time, one fills the processed
// image from the source, and one passes on the wipe and master switch for composition.
void VeyraScopePlugin::render(const OFX::RenderArguments& args) {
  Tessaro::renderPipeline(
      *sourceClip_, *outputClip_, args.time,
      [](double time) {
        ScopeParams params;
        params.time = time;
        return params;
      },
      [](const Tessaro::FloatImage& source, Tessaro::FloatImage& processed, const ScopeParams& params) {
        // The last argument says that row 0 is the bottom of the picture.
        Tessaro::Scope::processVeyraScope(source, processed, params, true);
      },
      [](const ScopeParams& params) {
        return Tessaro::Composition{params.wipe, params.active};
      });
}
