// SignalZones: the stop views (modes 1 and 6) for the frame's input signal. The measure of
// each band edge is worked out once a frame; a pixel's band is then the number of edges its
// measure reaches (signals/signal_light.h), with no logarithm per pixel.
//
// Mode 1 on video compares the clamped luma with the stop zones' own thresholds, which sit
// exactly where their float formula crosses each edge (scope_zones.h): the same colours as
// that formula, bit for bit.
#pragma once

#include <array>

#include "band_count.h"
#include "scope_pixel.h"
#include "scope_zones.h"
#include "signals/input_signal.h"

namespace Tessaro::Scope {

struct SignalZones {
  Signals::SignalDecoder decoder;
  std::array<float, kStopBands - 1> stopThresholds;              // mode 1: the measure at each zone edge
  std::array<float, kSignalStopBands - 1> signalStopThresholds;  // mode 6: the measure at -6.5 .. +6.5 stops
  const Rgb* signalStopPalette = kSignalStopColors;              // mode 6, with reference white on PQ and HLG
  bool referenceWhite = false;  // PQ or HLG: the reference white band is marked

  // Mode 6's count by octave for the loops, where its edges fit that form (band_count.h); it
  // saves most where there are many edges and they are not powers of two (HLG).
  bool signalStopsByOctave = false;
  OctaveThresholds signalStopOctaves{};
};

// The zones of an input signal (a choice index; out-of-range values are clamped).
SignalZones makeSignalZones(int signal);

// Stops of HDR reference white above middle grey: log2(203 / 26).
float referenceWhiteStops();

// The colours of one pixel in the two stop views, as the loops paint them.
Rgb stopZoneOfPixel(const SignalZones& zones, float r, float g, float b);
Rgb signalStopZoneOfPixel(const SignalZones& zones, float r, float g, float b);

}  // namespace Tessaro::Scope
