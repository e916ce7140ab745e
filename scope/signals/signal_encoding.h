// Each input signal's published encoding and decoding, in double precision, for the tools and
// tests that make or check pictures in a signal (the plug-in itself only decodes, in float:
// signal_light.h). Light is in the unit of the signal's decoding: scene-linear light for video
// and the camera logs, display cd/m² for PQ and for HLG on its 1000 cd/m² display.
#pragma once

namespace Tessaro::Scope::Signals {

// The code value of a neutral grey of this light.
double encodeNeutral(int signal, double light);

// The light of a neutral grey of this code value.
double decodeNeutral(int signal, double code);

// The code value of one channel of scene-linear light in the signal's own gamut (for HLG,
// normalised scene light; for PQ, cd/m²).
double encodeChannel(int signal, double light);

}  // namespace Tessaro::Scope::Signals
