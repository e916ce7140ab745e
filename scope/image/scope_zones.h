// The two zone look-ups of the scope: false colour in IRE bands and exposure zones in stops
// around middle grey, each as the plain formula and as the band classifier the row loops use.
//
// The classifiers give the same colour as the formulas for every input (the tests prove it
// at every band edge and on dense samples): false colour compares against per-frame
// thresholds, and the stop zones compare against the first float value at which the
// stop formula reaches each band edge, so no power or logarithm is taken per pixel.
#pragma once

#include "scope_pixel.h"

namespace Tessaro::Scope {

constexpr int kFalseColorBands = 11;
constexpr int kStopBands = 9;

// Crush, the eight fixed IRE bands, the two highlight warnings.
inline constexpr Rgb kFalseColors[kFalseColorBands] = {
    {0.24f, 0.04f, 0.46f}, {0.06f, 0.16f, 0.72f}, {0.08f, 0.56f, 0.86f}, {0.22f, 0.24f, 0.26f},
    {0.16f, 0.74f, 0.28f}, {0.46f, 0.48f, 0.50f}, {0.96f, 0.54f, 0.62f}, {0.72f, 0.72f, 0.74f},
    {0.96f, 0.86f, 0.14f}, {0.98f, 0.48f, 0.08f}, {0.94f, 0.09f, 0.12f},
};

// From deep shadow (below -4.5 stops) to hard clip (2.25 stops and up).
inline constexpr Rgb kStopColors[kStopBands] = {
    {0.08f, 0.04f, 0.16f}, {0.12f, 0.12f, 0.56f}, {0.08f, 0.46f, 0.84f},
    {0.12f, 0.72f, 0.74f}, {0.24f, 0.78f, 0.32f}, {0.74f, 0.88f, 0.24f},
    {0.98f, 0.78f, 0.14f}, {0.98f, 0.42f, 0.08f}, {0.94f, 0.08f, 0.14f},
};

// The upper edges of the first eight stop bands, in stops from middle grey.
inline constexpr float kStopEdges[kStopBands - 1] = {-4.5f, -3.0f, -1.8f, -0.7f, 0.35f, 1.15f, 1.85f, 2.25f};

// For each stop edge, the smallest float value whose stops reach the edge: the formula with
// correctly rounded power, product and logarithm crosses there (glibc agrees).
inline constexpr float kStopThresholds[kStopBands - 1] = {
    0x1.c718ecp-4f, 0x1.6d0646p-3f, 0x1.0a5f7ep-2f, 0x1.78b554p-2f,
    0x1.0635aap-1f, 0x1.51603cp-1f, 0x1.a4a05p-1f,  0x1.dd1f2p-1f,
};

// The signal stops of mode 6: under (below -6.5 stops), one band per stop from -6 to +6
// (each from half a stop below to half a stop above), and over (+6.5 and up). Cold to warm,
// with middle grey in the green of the stop zones, and the two ends in colours no middle
// band comes near: violet below, pink above.
constexpr int kSignalStopBands = 15;
inline constexpr Rgb kSignalStopColors[kSignalStopBands] = {
    {0.46f, 0.10f, 0.58f},                                                // under
    {0.05f, 0.05f, 0.30f}, {0.10f, 0.12f, 0.52f}, {0.12f, 0.22f, 0.72f},  // -6, -5, -4
    {0.08f, 0.40f, 0.86f}, {0.08f, 0.58f, 0.88f}, {0.12f, 0.72f, 0.74f},  // -3, -2, -1
    {0.24f, 0.78f, 0.32f},                                                // middle grey
    {0.74f, 0.88f, 0.24f}, {0.98f, 0.86f, 0.16f}, {0.98f, 0.66f, 0.12f},  // +1, +2, +3
    {0.98f, 0.44f, 0.08f}, {0.92f, 0.24f, 0.10f}, {0.78f, 0.08f, 0.12f},  // +4, +5, +6
    {1.00f, 0.40f, 0.86f},                                                // over
};

// On PQ and HLG the band that holds HDR reference white (203 cd/m², +2.96 stops above the
// 26 cd/m² of middle grey) shows in white instead.
constexpr int kReferenceWhiteBand = 10;
inline constexpr Rgb kReferenceWhite{0.96f, 0.96f, 0.94f};
inline constexpr Rgb kHdrSignalStopColors[kSignalStopBands] = {
    kSignalStopColors[0],  kSignalStopColors[1],  kSignalStopColors[2],  kSignalStopColors[3],
    kSignalStopColors[4],  kSignalStopColors[5],  kSignalStopColors[6],  kSignalStopColors[7],
    kSignalStopColors[8],  kSignalStopColors[9],  kReferenceWhite,       kSignalStopColors[11],
    kSignalStopColors[12], kSignalStopColors[13], kSignalStopColors[14],
};

// The lower edge of signal-stop band k + 1, in stops: -6.5 + k.
constexpr double signalStopEdge(int k) { return -6.5 + k; }

// The stop zones' edges as the decimal stops they stand for (kStopEdges holds their floats).
inline constexpr double kStopEdgeStops[kStopBands - 1] = {-4.5, -3.0, -1.8, -0.7, 0.35, 1.15, 1.85, 2.25};

// The false-colour bands, first matching test wins:
// v <= lowClip, then v < 0.10, 0.22, 0.38, 0.46, 0.54, 0.68, 0.82, highClip - 0.05, highClip.
Rgb falseColorZone(float v, float highClip, float lowClip);

// Stops from 18 % grey, treating v as a 2.2 gamma code value:
// log2(max(v, 0.00001)^2.2 * (1 / 0.18)).
float stopsFromMiddleGrey(float v);

// The stop-zone colour of v, from stopsFromMiddleGrey and the edges above.
Rgb stopZone(float v);

// Per-frame thresholds of the false-colour classifier. Not-a-number thresholds behave as
// in the formula: a comparison with them fails, so the band is passed over.
struct FalseColorBands {
  float low;
  float upper[kFalseColorBands - 2];  // ascending: the seven fixed edges, then the two highlight edges
};

FalseColorBands makeFalseColorBands(float highClip, float lowClip);

// The index into kFalseColors that falseColorZone picks, for one value or eight lanes.
// Branch-free, so that a loop of it over many values vectorises. It counts down from the
// last band, one for every edge v lies below (a not-a-number edge never counts): eight
// lanes add their comparison masks, -1 where true, as they are.
template <FloatLanes Value>
inline IndexOf<Value> falseColorBand(Value v, const FalseColorBands& bands) {
  IndexOf<Value> band = IndexOf<Value>{} + (kFalseColorBands - 1);
  for (const float edge : bands.upper) band += v < edge ? -1 : 0;
  return v <= bands.low ? 0 : band;  // band 0 at or below lowClip
}

// The index into kStopColors that stopZone picks, counted down in the same way.
template <FloatLanes Value>
inline IndexOf<Value> stopBand(Value v) {
  IndexOf<Value> band = IndexOf<Value>{} + (kStopBands - 1);
  for (const float threshold : kStopThresholds) band += v < threshold ? -1 : 0;
  return band;
}

}  // namespace Tessaro::Scope
