// The scope's per-frame geometry and the zebra phase.
#include "scope_geometry.h"

#include <cmath>

namespace Tessaro::Scope {

namespace {
// trunc(length x fraction), formed in single precision.
int scaled(int length, float fraction) { return static_cast<int>(static_cast<float>(length) * fraction); }
int atLeast(int minimum, int value) { return value > minimum ? value : minimum; }
}  // namespace

ScaleBarGeometry scaleBarGeometry(int width, int height) {
  ScaleBarGeometry bar{};
  bar.thickness = atLeast(12, scaled(height, 0.036f));
  bar.margin = atLeast(10, scaled(height, 0.024f));
  bar.side = scaled(width, 0.14f);
  bar.bottom = height - bar.margin;
  bar.top = bar.bottom - bar.thickness;
  return bar;
}

HistogramBox histogramBox(int width, int height) {
  HistogramBox box{};
  box.width = atLeast(160, scaled(width, 0.28f));
  box.height = atLeast(84, scaled(height, 0.18f));
  box.left = width - atLeast(16, scaled(width, 0.025f)) - box.width;
  box.top = height - atLeast(16, scaled(height, 0.032f)) - box.height;
  return box;
}

// Bitwise-and 31 of an integer is its remainder modulo 32 taken as 0..31; fmod keeps that
// exact for every finite time, however large, without converting out of the int range.
int zebraPhase(double time) {
  const double steps = std::floor(time * 1.5);
  if (!std::isfinite(steps)) return 0;
  double phase = std::fmod(steps, 32.0);
  if (phase < 0.0) phase += 32.0;
  return static_cast<int>(phase);
}

}  // namespace Tessaro::Scope
