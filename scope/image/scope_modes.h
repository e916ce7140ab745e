// The per-pixel colours of the picture-wide monitoring views: skin-tone check, clipping
// zebras and gamut guard (false colour and stop zones are the zone look-ups). Each takes the
// unclamped source channels, their luma and the clamped luma v, and returns the scope colour.
//
// Not-a-number policy: a pixel with a not-a-number channel has a not-a-number luma and v = 0,
// so it fails the skin gate and is never a zebra highlight; the gamut guard's largest and
// smallest channel pass over it. Whatever colour results, the blend with the source keeps
// that channel not a number. Infinite channels follow the same comparisons.
#pragma once

#include <cmath>

#include "scope_pixel.h"

namespace Tessaro::Scope {

template <FloatLanes Value>
inline Value atMostOne(Value value) {
  return value < 1.0f ? value : 1.0f;
}

// Skin-tone check, in steps so a loop can skip the later ones for pixels that are not
// skin: the place (where the pixel lies against the skin-tone line, and whether it is a
// candidate), the gate (how near, and whether it is tinted), then the tint by its exposure
// against skinTarget (blue under, red over, green on target) mixed with the dim grey.
// Written without branches, for one pixel or eight: every candidate value is computed,
// then selected.
template <FloatLanes Value>
struct SkinPlaceOf {
  Value along;
  Value across;
  MaskOf<Value> candidate;
};

template <FloatLanes Value>
struct SkinGateOf {
  Value weight;  // 0..1, how close to the skin-tone line
  MaskOf<Value> tinted;
};

using SkinGate = SkinGateOf<float>;

template <FloatLanes Value>
inline SkinPlaceOf<Value> skinPlace(Value r, Value g, Value b, Value luma) {
  // BT.601 colour difference, projected on the skin-tone line (120 degrees from +Cb) and
  // across it; the coefficients are pre-multiplied, the order of the sums is part of the
  // result. Only comparisons and a clamped product read `across`, so the sign its
  // magnitude leaves on a zero or a not-a-number changes nothing.
  const Value along =
      0.433f * r - 0.362583816f * g - 0.0704161897f * b - (0.25f * b - (0.084368f * r + 0.165632f * g));
  const Value across = magnitude(0.433f * b - (0.146125376f * r + 0.286874622f * g) +
                                 (0.25f * r - 0.209344f * g - 0.040656f * b) + 0.01f);
  // The gate uses the unclamped luma: over-range float highlights are never skin.
  const MaskOf<Value> candidate =
      (luma >= 0.04f) & (luma <= 0.96f) & (along >= 0.025f) & (along <= 0.34f) & (across <= 0.12f);
  return {along, across, candidate};
}

template <FloatLanes Value>
inline SkinGateOf<Value> skinGate(const SkinPlaceOf<Value>& place) {
  // A product of clamped factors, never not a number.
  const Value weight = clamp01((place.along - 0.025f) * 20.0f) * clamp01((0.34f - place.along) * 12.5f) *
                       clamp01(1.0f - place.across * 9.090909f);
  const MaskOf<Value> tinted = place.candidate & (weight > 0.05f);
  return {weight, tinted};
}

inline SkinGate skinGate(float r, float g, float b, float luma) { return skinGate(skinPlace(r, g, b, luma)); }

// The dim grey of the skin check for the clamped luma v.
template <FloatLanes Value>
inline Value skinGrey(Value v) {
  return 0.42f * v;
}

// The colour of a tinted pixel: its exposure tint mixed with the grey by the gate's weight.
template <FloatLanes Value>
inline RgbOf<Value> skinTint(Value r, Value g, Value b, Value v, float skinTarget, Value weight, Value grey) {
  const Value d = v - skinTarget;
  const auto under = d < -0.14f;
  const auto over = d > 0.14f;
  const RgbOf<Value> underTint{0.65f * r + 0.10f, 0.85f * g + 0.18f, 0.70f * b + 0.48f};
  const RgbOf<Value> overTint{atMostOne(0.70f * r + 0.48f), 0.55f * g + 0.06f, 0.55f * b + 0.06f};
  const RgbOf<Value> onTint{0.82f * r + 0.06f, atMostOne(0.88f * g + 0.16f), 0.78f * b + 0.04f};
  const RgbOf<Value> tint{under ? underTint.r : (over ? overTint.r : onTint.r),
                          under ? underTint.g : (over ? overTint.g : onTint.g),
                          under ? underTint.b : (over ? overTint.b : onTint.b)};
  const Value rest = 1.0f - weight;
  return {weight * tint.r + rest * grey, weight * tint.g + rest * grey, weight * tint.b + rest * grey};
}

// The skin check of one pixel: grey, or the tint where the gate lets it through.
inline Rgb skinCheck(float r, float g, float b, float luma, float v, float skinTarget) {
  const float grey = skinGrey(v);
  const SkinGate gate = skinGate(r, g, b, luma);
  const Rgb mixed = skinTint(r, g, b, v, skinTarget, gate.weight, grey);
  return {gate.tinted ? mixed.r : grey, gate.tinted ? mixed.g : grey, gate.tinted ? mixed.b : grey};
}

// The zebra band of column x on display row `row`: six-pixel diagonal stripes that crawl
// with the per-frame phase (0 to 31). x and row are never negative.
inline bool zebraOddBand(int x, int row, int phase) { return ((x + phase + row) / 6) % 2 != 0; }

// Clipping zebras: highlights at or above highClip in red and white, shadows at or below
// lowClip in blue and black; everything else keeps its source colour. Highlights win.
template <FloatLanes Value>
inline RgbOf<Value> clippingZebra(const RgbOf<Value>& source, Value v, MaskOf<Value> oddBand, float highClip,
                                  float lowClip) {
  const MaskOf<Value> highlight = v >= highClip;
  const MaskOf<Value> shadow = v <= lowClip;
  const RgbOf<Value> clipped{oddBand ? 0.98f : 0.98f, oddBand ? 0.94f : 0.14f, oddBand ? 0.86f : 0.16f};
  const RgbOf<Value> crushed{oddBand ? 0.04f : 0.14f, oddBand ? 0.06f : 0.56f, oddBand ? 0.16f : 1.0f};
  return {highlight ? clipped.r : (shadow ? crushed.r : source.r),
          highlight ? clipped.g : (shadow ? crushed.g : source.g),
          highlight ? clipped.b : (shadow ? crushed.b : source.b)};
}

// The divisor of the gamut guard's strength, max(1 - ceiling, 0.05): a per-frame value.
inline float gamutDivisor(float gamutCeiling) {
  const float room = 1.0f - gamutCeiling;
  return room > 0.05f ? room : 0.05f;
}

// Gamut guard: dim grey, with pixels above the saturation ceiling (and of real chroma)
// pulled toward magenta, at least 45 %. Without branches, like the skin check; the
// quotients of a pixel that is not flagged are computed and dropped.
template <FloatLanes Value>
inline RgbOf<Value> gamutGuard(Value r, Value g, Value b, Value v, float gamutCeiling, float divisor) {
  Value largest = r > g ? r : g;
  largest = largest > b ? largest : b;
  Value smallest = r < g ? r : g;
  smallest = smallest < b ? smallest : b;
  const Value chroma = largest - smallest;
  const Value quotient = chroma / largest;
  const Value saturation = largest > 0.0001f ? quotient : 0.0f;
  const Value grey = 0.58f * v;
  const MaskOf<Value> flagged = (saturation > gamutCeiling) & (chroma > 0.18f);
  const Value k = 0.55f * clamp01((saturation - gamutCeiling) / divisor) + 0.45f;
  const Value base = (1.0f - k) * grey;
  const RgbOf<Value> magenta{base + k, base + 0.12f * k, base + 0.68f * k};
  return {flagged ? magenta.r : grey, flagged ? magenta.g : grey, flagged ? magenta.b : grey};
}

}  // namespace Tessaro::Scope
