// The scope's per-frame values.
#include "scope_frame.h"

#include "scope_modes.h"

namespace Tessaro::Scope {

namespace {
constexpr int kHistogramMode = 5;
}

ScopeFrame makeScopeFrame(const FloatImage& source, const ScopeParams& params, bool rowsBottomUp) {
  ScopeFrame frame;
  frame.width = source.width;
  frame.height = source.height;
  frame.rowsBottomUp = rowsBottomUp;
  // Caps the opacity at 1: 1.5 becomes 1 and leaves a keep of 0. NaN fails the comparison and
  // becomes 1 too, while a negative value passes through.
  frame.opacity = params.opacity < 1.0f ? params.opacity : 1.0f;
  frame.keep = 1.0f - frame.opacity;
  frame.mode = clampMode(params.mode);
  frame.zebraPhase = zebraPhase(params.time);
  frame.highClip = params.highClip;
  frame.lowClip = params.lowClip;
  frame.skinTarget = params.skinTarget;
  frame.gamutCeiling = params.gamutCeiling;
  frame.gamutDivisor = gamutDivisor(params.gamutCeiling);
  frame.falseColor = makeFalseColorBands(params.highClip, params.lowClip);

  frame.histogramDisplay.box = histogramBox(source.width, source.height);
  // Only this mode pays for reading the source's pixels. The box and the clip levels are filled in
  // every mode.
  if (frame.mode == kHistogramMode) {
    frame.histogramDisplay.histogram = buildLumaHistogram(source, params.highClip, params.lowClip);
  }
  frame.histogramDisplay.highClip = params.highClip;
  frame.histogramDisplay.lowClip = params.lowClip;

  // Tests the clamped mode, not the raw parameter, so the mode must be set first. Only modes 0 and
  // 1 have a bar.
  frame.drawScale = params.showScale && frame.mode <= 1;
  frame.scaleBar = {scaleBarGeometry(source.width, source.height), source.width, frame.mode == 1,
                    frame.falseColor};
  frame.modeSpan = bestModeSpan();
  return frame;
}

}  // namespace Tessaro::Scope
