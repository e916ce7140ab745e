// The scope's per-frame values.
#include "scope_frame.h"

#include "scope_modes.h"

namespace Tessaro::Scope {

// Derives the values that stay fixed while the rows run from the picture's size and the
// parameters. The order matters, since some later fields are built from earlier ones. The
// histogram's counts and columns are left for makeScopeFrame to add in mode 5.
ScopeFrame makeScopeFrameWithoutHistogram(int width, int height, const ScopeParams& params,
                                          bool rowsBottomUp) {
  ScopeFrame frame;
  frame.width = width;
  frame.height = height;
  frame.rowsBottomUp = rowsBottomUp;
  // The cap stops `keep` from going negative: 1.5 gives weights 1 and 0, and so does not a number.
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
  frame.signal = makeSignalZones(params.signal);

  frame.histogramDisplay.box = histogramBox(width, height);
  frame.histogramDisplay.highClip = params.highClip;
  frame.histogramDisplay.lowClip = params.lowClip;

  frame.drawScale = params.showScale && (frame.mode <= 1 || frame.mode == kSignalStopsMode);
  // Reads the clamped mode, falseColor and signal, so it must come after all three are set.
  frame.scaleBar = {scaleBarGeometry(width, height), width, scaleLegendOf(frame.mode), frame.falseColor,
                    frame.signal};
  if (frame.drawScale) frame.scaleBarTable = scaleBarColumnTable(frame.scaleBar);
  frame.modeSpan = bestModeSpan();
  return frame;
}

}  // namespace Tessaro::Scope
