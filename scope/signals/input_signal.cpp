// The table of input signals, and their middle grey and band edges.
#include "input_signal.h"

#include "aces.h"
#include "arri.h"
#include "blackmagic.h"
#include "exact_math.h"
#include "hdr.h"
#include "panasonic.h"
#include "red.h"
#include "sony.h"

namespace Tessaro::Scope::Signals {

namespace {
// Middle grey for video and scene log, as a fraction where 1.0 is full scale light; the HDR kinds
// take a level in nits from middleGreyLight instead.
constexpr double kSceneMiddleGrey = 0.18;
// measureAtStops and signalDecoder both have to use this value: one places the thresholds and the
// other scales the pixels, so they only compare if the unit is shared.
constexpr double kLowestStop = -6.5;  // the lowest signal-stop edge, the unit of the octave measures
constexpr double kVideoGamma = 2.2;   // video light is v^2.2
// All zeros; the zero scale is what signalDecoder tests before it takes a logarithm.
constexpr LogCurve kNoCurve{};
constexpr LuminanceWeights kNoWeights{};
}  // namespace

// Rows are positional and found by index, so row 0 must stay video to match kVideoSignal. A row
// missing at the end would still compile and leave a null option string.
const InputSignal kInputSignals[kInputSignalCount] = {
    {"01. Video (Rec.709 / Gamma 2.2)", SignalKind::Video, kNoCurve, kBt709, kNoWeights},
    {"02. DaVinci Intermediate (DaVinci Wide Gamut)", SignalKind::SceneLog, DaVinciIntermediate::kCurve,
     DaVinciIntermediate::kWideGamut, luminanceWeights(DaVinciIntermediate::kWideGamut)},
    {"03. ACEScct (AP1)", SignalKind::SceneLog, AcesCct::kCurve, AcesCct::kAp1,
     luminanceWeights(AcesCct::kAp1)},
    {"04. ARRI LogC3 (EI 800, ARRI Wide Gamut 3)", SignalKind::SceneLog, ArriLogC3::kCurve,
     ArriLogC3::kWideGamut3, luminanceWeights(ArriLogC3::kWideGamut3)},
    {"05. ARRI LogC4 (ARRI Wide Gamut 4)", SignalKind::SceneLog, ArriLogC4::kCurve, ArriLogC4::kWideGamut4,
     luminanceWeights(ArriLogC4::kWideGamut4)},
    {"06. Sony S-Log3 (S-Gamut3 / S-Gamut3.Cine)", SignalKind::SceneLog, SonySLog3::kCurve,
     SonySLog3::kSGamut3Cine, luminanceWeights(SonySLog3::kSGamut3Cine)},
    {"07. Panasonic V-Log (V-Gamut)", SignalKind::SceneLog, PanasonicVLog::kCurve, PanasonicVLog::kVGamut,
     luminanceWeights(PanasonicVLog::kVGamut)},
    {"08. RED Log3G10 (REDWideGamutRGB)", SignalKind::SceneLog, RedLog3G10::kCurve, RedLog3G10::kWideGamutRgb,
     luminanceWeights(RedLog3G10::kWideGamutRgb)},
    {"09. Blackmagic Film Gen 5 (Blackmagic Wide Gamut)", SignalKind::SceneLog, BlackmagicFilmGen5::kCurve,
     BlackmagicFilmGen5::kWideGamut, luminanceWeights(BlackmagicFilmGen5::kWideGamut)},
    {"10. HDR PQ (SMPTE ST 2084)", SignalKind::Pq, kNoCurve, kBt2020, kBt2020Luminance},
    {"11. HDR HLG (BT.2100, 1000-nit display, system gamma 1.2)", SignalKind::Hlg, Hlg::kCurve, kBt2020,
     kBt2020Luminance},
};

double middleGreyLight(SignalKind kind) { return isHdr(kind) ? kHdrMiddleGreyNits : kSceneMiddleGrey; }

// At 0 stops video gives 0.18^(1/2.2), about 0.459, and HLG gives (26 / 1000)^(1/1.2), about
// 0.048.
double measureAtStops(SignalKind kind, double stops) {
  const double light = middleGreyLight(kind) * exactExp2(stops);
  switch (kind) {
    case SignalKind::Video:
      return exactPow(light, 1.0 / kVideoGamma);
    case SignalKind::SceneLog:
    case SignalKind::Pq:
      // Middle grey cancels out of light over unit, leaving 2^(stops + 6.5). At -5.5 stops the
      // exponent is exactly 1, so the edge is exactly 2 with no rounding.
      return exactExp2(stops - kLowestStop);
    case SignalKind::Hlg:
      return exactPow(light / Hlg::kDisplayPeakNits, 1.0 / Hlg::kSystemGamma);
  }
  // Reached only by a value outside the enumerators.
  return light;
}

SignalDecoder signalDecoder(int signal) {
  const InputSignal& entry = kInputSignals[clampSignal(signal)];
  const LogCurve& c = entry.curve;
  const LuminanceWeights& w = entry.weights;
  SignalDecoder decoder;
  decoder.kind = entry.kind;
  decoder.cut = static_cast<float>(c.cut);
  decoder.toeQuadratic = static_cast<float>(c.toeQuadratic);
  decoder.toeSlope = static_cast<float>(c.toeSlope);
  decoder.toeOffset = static_cast<float>(c.toeOffset);
  decoder.exponentSlope = static_cast<float>(c.exponentSlope);
  // For HLG, log2(1/12), about -3.585, joins the offset in double, so it is rounded to float once.
  // A zero scale must skip exactLog2, whose doubling loop would never end on 0.
  decoder.exponentOffset = static_cast<float>(c.scale > 0.0 ? c.exponentOffset + exactLog2(c.scale) : 0.0);
  decoder.subtract = static_cast<float>(c.subtract);
  // The measure's unit: the light of the lowest signal-stop edge (PQ's table is over its peak).
  double unit = 1.0;
  // About 502.8 for scene log; video and HLG keep 1.
  if (hasOctaveStops(entry.kind)) unit = 1.0 / (middleGreyLight(entry.kind) * exactExp2(kLowestStop));
  // Has to follow the assignment above, which would discard this factor. The result for PQ is
  // about 34811.
  if (entry.kind == SignalKind::Pq) unit *= Pq::kPeakNits;
  // The weights sum to about 1, so a scene log grey of 0.18 in all channels measures about 90.5,
  // which is 2^6.5, the value measureAtStops gives at 0 stops. Video's weights stay zero.
  decoder.red = static_cast<float>(w.red * unit);
  decoder.green = static_cast<float>(w.green * unit);
  decoder.blue = static_cast<float>(w.blue * unit);
  return decoder;
}

}  // namespace Tessaro::Scope::Signals
