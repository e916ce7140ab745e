// The per-frame geometry of the bars.
#include "bars_geometry.h"

#include <algorithm>

#include "bars_clamp.h"
#include "bars_presets.h"

namespace Tessaro::Bars {

// Fits a centred window of the target ratio into the frame and derives from it the lengths used to
// shade the rows. The window size comes first, since the half sizes, corner radius and feather all
// build on it. Negative frame sizes count as 0.
FrameGeometry frameGeometry(int width, int height, const BarsParams& params) {
  FrameGeometry g;
  g.width = width > 0 ? width : 0;
  g.height = height > 0 ? height : 0;
  const float w = static_cast<float>(g.width);
  const float h = static_cast<float>(g.height);

  g.ratio = targetRatio(params);
  // An empty frame divides by 1 here, not by 0.
  g.frameAspect = w / static_cast<float>(std::max(g.height, 1));
  // At 1920 x 1080 a ratio of 2.4 gives a 1920 x 800 window, which leaves 140 rows of bar at each
  // end.
  if (g.ratio > g.frameAspect) {  // wider than the frame: bars above and below
    g.winW = w;
    g.winH = w / g.ratio;
  } else if (g.ratio == g.frameAspect) {
    g.winW = w;
    g.winH = h;
  } else {  // narrower: bars left and right
    g.winW = h * g.ratio;
    g.winH = h;
  }
  g.cx = w * 0.5f;
  g.cy = h * 0.5f;
  g.hw = g.winW * 0.5f;
  g.hh = g.winH * 0.5f;
  g.minSide = std::min(g.winW, g.winH);
  g.radius = g.minSide * clamp01(params.cornerRound) * kRadiusPerRound;
  g.feather = g.minSide * kFeatherPerSoftness * clamp01(params.edgeFeather) + kMinFeather;
  g.opacity = clamp01(params.barOpacity);
  g.dx = w * clampOffset(params.offsetX);
  g.dy = h * clampOffset(params.offsetY);
  g.reframing = std::fabs(g.dx) > kReframeThreshold || std::fabs(g.dy) > kReframeThreshold;
  for (int c = 0; c < 3; ++c) g.matte[c] = clamp01(params.matteColor[c]);
  g.lineWidth = std::max(h * kLineWidthPerRow, kMinLineWidth);
  g.border = params.hairlineBorder;

  // Capped at the smaller half side, so that straightX and straightY do not go below 0.
  g.cornerRadius = std::min(std::min(g.hw, g.hh), g.radius);
  g.straightX = g.hw - g.cornerRadius;
  g.straightY = g.hh - g.cornerRadius;
  g.halfFeather = g.feather / 2.0f;
  g.featherDivisor = std::max(g.feather, kMinFeatherDivisor);
  return g;
}

}  // namespace Tessaro::Bars
