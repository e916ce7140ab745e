// VeyraScopePlugin's render: the shared pipeline with the scope's snapshot and image function.
#include <cmath>
#include <limits>
#include <vector>

#include "render_pipeline.h"
#include "scope_plugin.h"
#include "scope_opencl.h"
#include "scope_process.h"

using Tessaro::Scope::LumaCounts;
using Tessaro::Scope::LumaHistogram;
using Tessaro::Scope::LumaSampler;
using Tessaro::Scope::ScopeParams;
using Tessaro::Scope::ScopePass;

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

// The luma histogram with its sampled rows counted in blocks on the host's threads. The
// counts are whole numbers, so their sum is that of one thread counting every row.
LumaHistogram sampleOnThreads(Tessaro::FrameSource& source, float highClip, float lowClip) {
  const LumaSampler sampler(source.width(), source.height(), highClip, lowClip);
  std::vector<LumaCounts> perThread(source.threads());
  source.forRowBlocks(sampler.sampledRows(),
                      [&](Tessaro::RowBlock block, unsigned int thread, Tessaro::SourceRows& rows) {
                        for (int i = block.first; i < block.last; ++i)
                          sampler.addRow(perThread[thread], rows.row(sampler.sampledRow(i)));
                      });
  LumaCounts counts;
  for (const LumaCounts& part : perThread) counts += part;
  return sampler.finish(counts);
}

}  // namespace

ScopeParams VeyraScopePlugin::snapshotAt(double time) {
  ScopeParams params;
  params.active = masterActive_->getValueAtTime(time);
  scopeMode_->getValueAtTime(time, params.mode);
  params.showScale = showLegendBar_->getValueAtTime(time);
  params.opacity = narrow(overlayOpacity_->getValueAtTime(time));
  params.wipe = narrow(splitWipe_->getValueAtTime(time));
  inputSignal_->getValueAtTime(time, params.signal);
  params.highClip = narrow(highClipIRE_->getValueAtTime(time));
  params.lowClip = narrow(lowClipIRE_->getValueAtTime(time));
  params.skinTarget = narrow(skinTargetIRE_->getValueAtTime(time));
  params.gamutCeiling = narrow(gamutLimit_->getValueAtTime(time));
  params.time = time;
  return params;
}

void VeyraScopePlugin::render(const OFX::RenderArguments& args) {
  // The host keeps the frame on its device: the same picture, painted there.
  if (args.isEnabledOpenCLRender) {
    Tessaro::Scope::renderOnOpenCL(*sourceClip_, *outputClip_, args, snapshotAt(args.time));
    return;
  }
  // The scope's part of the shared pipeline. A row reads its own source row only. OFX rows
  // run bottom-up.
  constexpr int kSourceRows = 1;
  struct ScopeRender {
    VeyraScopePlugin& plugin;
    ScopeParams snapshot(double time) { return plugin.snapshotAt(time); }
    Tessaro::Composition composition(const ScopeParams& params) { return {params.wipe, params.active}; }
    ScopePass frame(const ScopeParams& params, Tessaro::FrameSource& source) {
      return Tessaro::Scope::makeScopePass(
          source.width(), source.height(), params, true,
          [&source](float highClip, float lowClip) { return sampleOnThreads(source, highClip, lowClip); });
    }
    const float* row(const ScopePass& pass, Tessaro::SourceRows& rows, int y, float* out) const {
      return Tessaro::Scope::scopePassRow(pass, rows.row(y), out, y);
    }
  };
  ScopeRender effect{*this};
  Tessaro::renderPipeline<kSourceRows>(*sourceClip_, *outputClip_, args.time, rowScratch_, effect);
}
