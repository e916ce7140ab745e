// The per-frame geometry of the bars.
#include "bars_geometry.h"

#include <algorithm>

#include "bars_clamp.h"
#include "bars_presets.h"

namespace Tessaro::Bars {

namespace {

float usablePixelAspect(float pixelAspect) {
  if (!(pixelAspect > 0.0f)) return 1.0f;  // NaN too
  return std::min(std::max(pixelAspect, kMinPixelAspect), kMaxPixelAspect);
}

}  // namespace

FrameGeometry frameGeometry(int width, int height, const BarsParams& params) {
  FrameGeometry g;
  g.width = width > 0 ? width : 0;
  g.height = height > 0 ? height : 0;
  const float w = static_cast<float>(g.width);
  const float h = static_cast<float>(g.height);
  // The larger on-screen side of a pixel is one display unit.
  const float pixelAspect = usablePixelAspect(params.pixelAspect);
  // With pixelAspect 2 the unit is 2, giving 1 unit per column and 0.5 per row; with 0.5 the unit
  // stays 1, giving 0.5 and 1.
  const float unit = std::max(pixelAspect, 1.0f);
  g.unitsPerColumn = pixelAspect / unit;
  g.unitsPerRow = 1.0f / unit;
  const float displayW = w * g.unitsPerColumn;
  const float displayH = h * g.unitsPerRow;

  g.ratio = targetRatio(params);
  g.frameAspect = displayW / (static_cast<float>(std::max(g.height, 1)) * g.unitsPerRow);
  // On a 1920 x 1080 frame with square pixels, ratio 2.39 exceeds 1.778, so the window is 1920
  // wide and about 803.3 high, with bars of about 138.3 rows.
  if (g.ratio > g.frameAspect) {  // wider than the frame: bars above and below
    g.displayWinW = displayW;
    g.displayWinH = displayW / g.ratio;
    g.winW = w;
    g.winH = g.displayWinH / g.unitsPerRow;
  } else if (g.ratio == g.frameAspect) {
    g.displayWinW = displayW;
    g.displayWinH = displayH;
    g.winW = w;
    g.winH = h;
  } else {  // narrower: bars left and right
    g.displayWinW = displayH * g.ratio;
    g.displayWinH = displayH;
    g.winW = g.displayWinW / g.unitsPerColumn;
    g.winH = h;
  }
  g.cx = w * 0.5f;
  g.cy = h * 0.5f;
  g.hw = g.winW * 0.5f;
  g.hh = g.winH * 0.5f;
  g.minSide = std::min(g.displayWinW, g.displayWinH);
  g.radius = g.minSide * clamp01(params.cornerRound) * kRadiusPerRound;
  // The floor is added, not taken as a maximum: a shorter side of 1000 at softness 0.5 gives 9 +
  // 0.75 = 9.75.
  g.feather = g.minSide * kFeatherPerSoftness * clamp01(params.edgeFeather) + kMinFeather;
  g.opacity = clamp01(params.barOpacity);
  g.dx = w * clampOffset(params.offsetX);
  g.dy = h * clampOffset(params.offsetY);
  // A shift on either axis turns reframing on for both, so the kernel then resamples rows and
  // columns alike.
  g.reframing = std::fabs(g.dx) > kReframeThreshold || std::fabs(g.dy) > kReframeThreshold;
  for (int c = 0; c < 3; ++c) g.matte[c] = clamp01(params.matteColor[c]);
  g.lineWidth = std::max(displayH * kLineWidthPerRow, kMinLineWidth);
  g.border = params.hairlineBorder;

  const float halfW = g.displayWinW * 0.5f;
  const float halfH = g.displayWinH * 0.5f;
  // The cap at the shorter half side keeps straightX and straightY from going negative.
  g.cornerRadius = std::min(std::min(halfW, halfH), g.radius);
  g.straightX = halfW - g.cornerRadius;
  g.straightY = halfH - g.cornerRadius;
  g.halfFeather = g.feather / 2.0f;
  g.featherDivisor = std::max(g.feather, kMinFeatherDivisor);
  return g;
}

}  // namespace Tessaro::Bars
