// The input signals the scope can read: what the timeline hands the effect (video, a camera
// log, PQ or HLG), how each decodes to light, where its middle grey lies, and the per-frame
// band edges that the stop views compare the pixels' light with.
//
// Each signal's light is compared in the unit its decoding gives most cheaply (its
// "measure"), so that no power or logarithm is taken per pixel beyond the decoding itself:
//   video:     the clamped Rec. 709 luma v of the code values; light = v^2.2, grey 0.18
//   scene log: the luminance of the decoded scene-linear channels over 0.18 * 2^-6.5, the
//              light 6.5 stops under middle grey (0.18)
//   PQ:        the luminance of the decoded display light over 26 * 2^-6.5 cd/m², 6.5 stops
//              under middle grey (26 cd/m²)
//   HLG:       the scene luminance Ys before the OOTF, whose light is 1000 Ys^1.2 cd/m²;
//              grey 26 cd/m²
// Each is a rising function of the light, so comparing the measure with the measure at a
// stop is comparing the light with the light at that stop. For scene log and PQ the edges of
// the signal stops (-6.5, -5.5, ... +6.5) fall on the powers of two 1, 2, ... 2^13, so the band
// of a pixel there is read off the exponent of its measure.
#pragma once

#include "chromaticity.h"
#include "log_curve.h"

namespace Tessaro::Scope::Signals {

enum class SignalKind { Video, SceneLog, Pq, Hlg };

struct InputSignal {
  const char* option;  // the choice option, numbered as the page numbers them
  SignalKind kind;
  LogCurve curve;            // scene log and HLG
  Gamut gamut;               // the primaries of the decoded channels
  LuminanceWeights weights;  // their luminance; all but video
};

inline constexpr int kInputSignalCount = 11;
inline constexpr int kVideoSignal = 0;

// In the order of the choice's options; the index is what the host stores.
extern const InputSignal kInputSignals[kInputSignalCount];

// A choice index from the host, clamped into the table.
inline int clampSignal(int signal) {
  return signal < 0 ? 0 : (signal >= kInputSignalCount ? kInputSignalCount - 1 : signal);
}

inline bool isHdr(SignalKind kind) { return kind == SignalKind::Pq || kind == SignalKind::Hlg; }

// Light of middle grey in the unit the signal's light is given in: 0.18 of scene (or video)
// light, 26 cd/m² for PQ and HLG.
double middleGreyLight(SignalKind kind);

// The measure (see above) of light `stops` stops above middle grey, in double precision and
// the same on every platform.
double measureAtStops(SignalKind kind, double stops);

// Whether the signal-stop edges of this kind's measure are the powers of two 1 .. 2^13.
inline bool hasOctaveStops(SignalKind kind) { return kind == SignalKind::SceneLog || kind == SignalKind::Pq; }

// The decoding of one signal in float, as the pixel loops read it: the log curve with its
// scale folded into the exponent (scale 2^x = 2^(x + log2 scale)), and the luminance weights
// scaled to the measure's unit.
struct SignalDecoder {
  SignalKind kind = SignalKind::Video;
  float cut = 0.0f;
  float toeQuadratic = 0.0f;  // HLG only
  float toeSlope = 0.0f;
  float toeOffset = 0.0f;
  float exponentSlope = 0.0f;
  float exponentOffset = 0.0f;
  float subtract = 0.0f;
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
};

SignalDecoder signalDecoder(int signal);

}  // namespace Tessaro::Scope::Signals
