// The per-frame zones of the stop views for an input signal.
#include "scope_signal_zones.h"

#include "signals/exact_math.h"
#include "signals/hdr.h"
#include "signals/signal_light.h"

namespace Tessaro::Scope {

using Signals::SignalKind;

// The edges are measures of the decoder's own signal kind, so they are comparable only with what
// signalMeasure gives through this same decoder.
SignalZones makeSignalZones(int signal) {
  SignalZones zones;
  zones.decoder = Signals::signalDecoder(signal);
  const SignalKind kind = zones.decoder.kind;
  for (int k = 0; k < kStopBands - 1; ++k) {
    zones.stopThresholds[k] = kind == SignalKind::Video
                                  ? kStopThresholds[k]
                                  : static_cast<float>(Signals::measureAtStops(kind, kStopEdgeStops[k]));
  }
  // Edge k opens band k + 1: middle grey, 0 stops, lies between edge 6 (-0.5) and edge 7 (+0.5),
  // hence band 7. The loop must finish before octaveThresholds reads the array.
  for (int k = 0; k < kSignalStopBands - 1; ++k)
    zones.signalStopThresholds[k] = static_cast<float>(Signals::measureAtStops(kind, signalStopEdge(k)));
  // Video's edges crowd three to an octave at the top of mode 6, so it compares with each.
  zones.signalStopsByOctave = octaveThresholds(zones.signalStopThresholds.data(),
                                               zones.signalStopThresholds.size(), zones.signalStopOctaves);
  zones.referenceWhite = Signals::isHdr(kind);
  // Both palettes are static constants, so the pointer stays valid in copies of the zones.
  zones.signalStopPalette = zones.referenceWhite ? kHdrSignalStopColors : kSignalStopColors;
  return zones;
}

// About 2.96, between the edges at 2.5 and 3.5 stops, which is band 10, kReferenceWhiteBand.
float referenceWhiteStops() {
  return static_cast<float>(
      Signals::exactLog2(Signals::kHdrReferenceWhiteNits / Signals::kHdrMiddleGreyNits));
}

// Eight edges give a count of 0 to 8, which always fits the nine colours.
Rgb stopZoneOfPixel(const SignalZones& zones, float r, float g, float b) {
  return kStopColors[Signals::bandOfMeasure(Signals::signalMeasure(zones.decoder, r, g, b),
                                            zones.stopThresholds)];
}

Rgb signalStopZoneOfPixel(const SignalZones& zones, float r, float g, float b) {
  const float measure = Signals::signalMeasure(zones.decoder, r, g, b);
  return zones.signalStopPalette[Signals::bandOfMeasure(measure, zones.signalStopThresholds)];
}

}  // namespace Tessaro::Scope
