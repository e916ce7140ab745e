// The zone look-ups: the plain formulas and the per-frame false-colour thresholds.
#include "scope_zones.h"

#include <cmath>

namespace Tessaro::Scope {

namespace {
constexpr float kInverseMiddleGrey = 1.0f / 0.18f;  // the float 5.5555553
constexpr float kGammaCurve = 2.2f;
constexpr float kBlackFloor = 0.00001f;  // keeps the logarithm finite at black
constexpr float kFixedEdges[] = {0.10f, 0.22f, 0.38f, 0.46f, 0.54f, 0.68f, 0.82f};
constexpr float kHighlightBand = 0.05f;  // width of the orange warning band below highClip
}  // namespace

Rgb falseColorZone(float v, float highClip, float lowClip) {
  if (v <= lowClip) return kFalseColors[0];
  for (int i = 0; i < 7; ++i) {
    if (v < kFixedEdges[i]) return kFalseColors[i + 1];
  }
  if (v < highClip - kHighlightBand) return kFalseColors[8];
  if (v < highClip) return kFalseColors[9];
  return kFalseColors[10];
}

// Not a number stays not a number, so it lands in the last band as in the classifier.
float stopsFromMiddleGrey(float v) {
  const float floored = v < kBlackFloor ? kBlackFloor : v;
  return std::log2(std::pow(floored, kGammaCurve) * kInverseMiddleGrey);
}

Rgb stopZone(float v) {
  const float stops = stopsFromMiddleGrey(v);
  for (int i = 0; i < kStopBands - 1; ++i) {
    if (stops < kStopEdges[i]) return kStopColors[i];
  }
  return kStopColors[kStopBands - 1];
}

// The fixed edges are ascending and all below the highlight edges, which never start below
// the last fixed edge: from 0.82 up the formula tests highClip - 0.05 and highClip, and
// below 0.82 it never reaches them. A not-a-number edge also becomes 0.82, which the
// formula passes over just as it fails every comparison with not a number.
FalseColorBands makeFalseColorBands(float highClip, float lowClip) {
  FalseColorBands bands{};
  bands.low = lowClip;
  for (int i = 0; i < 7; ++i) bands.upper[i] = kFixedEdges[i];
  const float last = kFixedEdges[6];
  const float orange = highClip - kHighlightBand;
  bands.upper[7] = orange > last ? orange : last;
  bands.upper[8] = highClip > last ? highClip : last;
  return bands;
}

}  // namespace Tessaro::Scope
