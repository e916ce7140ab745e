// ScopeFrame: everything the scope's row function reads, computed once per frame before the
// rows run and only read while they run.
#pragma once

#include "float_image.h"
#include "scope_geometry.h"
#include "scope_histogram.h"
#include "scope_mode_span.h"
#include "scope_overlays.h"
#include "scope_params.h"
#include "scope_signal_zones.h"
#include "scope_zones.h"

namespace Tessaro::Scope {

struct ScopeFrame {
  int width = 0;
  int height = 0;
  bool rowsBottomUp = true;
  int mode = 0;          // 0..6
  float opacity = 1.0f;  // weight of the scope colour, at most 1
  float keep = 0.0f;     // 1 - opacity, the weight of the source
  int zebraPhase = 0;    // 0..31
  float highClip = 0.0f;
  float lowClip = 0.0f;
  float skinTarget = 0.0f;
  float gamutCeiling = 0.0f;
  float gamutDivisor = 0.0f;
  FalseColorBands falseColor{};
  SignalZones signal{};    // the stop views of the input signal (modes 1 and 6)
  bool drawScale = false;  // the scale bar is on and the mode is 0, 1 or 6
  ScaleBar scaleBar{};
  std::vector<ScaleBarColumn> scaleBarTable;  // the bar's columns, when drawScale
  HistogramDisplay histogramDisplay{};        // the histogram is sampled in mode 5 only
  ModeSpan modeSpan = modeSpanBaseline;       // the build of the mode loops this processor runs
};

inline constexpr int kHistogramMode = 5;
inline constexpr int kSignalStopsMode = 6;

// The frame's values for a `width` x `height` source and a snapshot whose opacity passed the
// early exit, without the histogram.
ScopeFrame makeScopeFrameWithoutHistogram(int width, int height, const ScopeParams& params,
                                          bool rowsBottomUp);

// The frame's values; in mode 5 the histogram is sampleHistogram(highClip, lowClip), the
// LumaHistogram of the source.
template <typename SampleHistogram>
ScopeFrame makeScopeFrame(int width, int height, const ScopeParams& params, bool rowsBottomUp,
                          SampleHistogram&& sampleHistogram) {
  ScopeFrame frame = makeScopeFrameWithoutHistogram(width, height, params, rowsBottomUp);
  if (frame.mode == kHistogramMode) {
    frame.histogramDisplay.histogram = sampleHistogram(params.highClip, params.lowClip);
    frame.histogramDisplay.columns = histogramColumns(frame.histogramDisplay);
    frame.histogramDisplay.columnTables = histogramColumnTables(frame.histogramDisplay.columns);
  }
  return frame;
}

inline ScopeFrame makeScopeFrame(const FloatImage& source, const ScopeParams& params, bool rowsBottomUp) {
  return makeScopeFrame(
      source.width, source.height, params, rowsBottomUp,
      [&source](float highClip, float lowClip) { return buildLumaHistogram(source, highClip, lowClip); });
}

}  // namespace Tessaro::Scope
