// VeyraScopePlugin's render: the shared pipeline with the scope's snapshot and image function.
#include <cmath>
#include <limits>

#include "render_pipeline.h"
#include "scope_plugin.h"
#include "scope_process.h"

using Tessaro::Scope::ScopeParams;

namespace {

// A double from the host to float by ordinary rounding (to nearest, ties to even). Beyond
// the float range the cast alone would be undefined; there the rounding gives an infinity
// of the value's sign, from FLT_MAX plus half its last step on. NaN stays NaN.
float narrow(double value) {
  constexpr double kOverflow = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
  if (value >= kOverflow) return std::numeric_limits<float>::infinity();
  if (value <= -kOverflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace

ScopeParams VeyraScopePlugin::snapshotAt(double time) {
  ScopeParams params;
  params.active = masterActive_->getValueAtTime(time);
  scopeMode_->getValueAtTime(time, params.mode);
  params.showScale = showLegendBar_->getValueAtTime(time);
  params.opacity = narrow(overlayOpacity_->getValueAtTime(time));
  params.wipe = narrow(splitWipe_->getValueAtTime(time));
  params.highClip = narrow(highClipIRE_->getValueAtTime(time));
  params.lowClip = narrow(lowClipIRE_->getValueAtTime(time));
  params.skinTarget = narrow(skinTargetIRE_->getValueAtTime(time));
  params.gamutCeiling = narrow(gamutLimit_->getValueAtTime(time));
  params.time = time;
  return params;
}

void VeyraScopePlugin::render(const OFX::RenderArguments& args) {
  Tessaro::renderPipeline(
      *sourceClip_, *outputClip_, args.time, [this](double time) { return snapshotAt(time); },
      [](const Tessaro::FloatImage& source, Tessaro::FloatImage& processed, const ScopeParams& params) {
        Tessaro::Scope::processVeyraScope(source, processed, params, true);
      },
      [](const ScopeParams& params) {
        return Tessaro::Composition{params.wipe, params.active};
      });
}
