// The published encodings and decodings of the input signals, by signal.
#include "signal_encoding.h"

#include <cmath>

#include "aces.h"
#include "arri.h"
#include "blackmagic.h"
#include "hdr.h"
#include "input_signal.h"
#include "panasonic.h"
#include "red.h"
#include "sony.h"

namespace Tessaro::Scope::Signals {

namespace {

constexpr double kVideoGamma = 2.2;

// One signal's pair of plain functions, each the inverse of the other, so that a signal number
// alone picks both directions.
struct Curve {
  double (*encode)(double);
  double (*decode)(double);
};

// A pure power with no linear toe and no clamp: 0.18 encodes to about 0.459, light above 1 gives
// codes above 1, and negative light gives not a number.
double videoEncode(double light) { return std::pow(light, 1.0 / kVideoGamma); }
double videoDecode(double code) { return std::pow(code, kVideoGamma); }

// In the order of kInputSignals.
const Curve kCurves[kInputSignalCount] = {
    {videoEncode, videoDecode},
    {DaVinciIntermediate::encode, DaVinciIntermediate::decode},
    {AcesCct::encode, AcesCct::decode},
    {ArriLogC3::encode, ArriLogC3::decode},
    {ArriLogC4::encode, ArriLogC4::decode},
    {SonySLog3::encode, SonySLog3::decode},
    {PanasonicVLog::encode, PanasonicVLog::decode},
    {RedLog3G10::encode, RedLog3G10::decode},
    {BlackmagicFilmGen5::encode, BlackmagicFilmGen5::decode},
    {Pq::encode, Pq::decode},
    {Hlg::oetf, Hlg::inverseOetf},
};

}  // namespace

// For HLG this applies the OETF alone, without the display step that encodeNeutral adds. The clamp
// comes first because the array access has no bounds check.
double encodeChannel(int signal, double light) { return kCurves[clampSignal(signal)].encode(light); }

double encodeNeutral(int signal, double light) {
  signal = clampSignal(signal);
  // HLG's table entry works in scene light, but here light is in display cd/m², so it is taken
  // back to scene luminance before the OETF.
  if (kInputSignals[signal].kind == SignalKind::Hlg) return Hlg::oetf(Hlg::sceneLuminance(light));
  return kCurves[signal].encode(light);
}

double decodeNeutral(int signal, double code) {
  // Clamped once for both arrays, which must keep the same order.
  signal = clampSignal(signal);
  // The steps of encodeNeutral undone in reverse: code to scene light, then to display light.
  if (kInputSignals[signal].kind == SignalKind::Hlg) return Hlg::displayNits(Hlg::inverseOetf(code));
  return kCurves[signal].decode(code);
}

}  // namespace Tessaro::Scope::Signals
