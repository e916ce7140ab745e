// Tests of scope/signals: each decoding the pixel loops run against its maker's published
// reference values (cut points included) and against the published formula in double
// precision; the exp2 and log2 they are built on; the luminance weights computed from each
// gamut's primaries against the published matrices.
#include "signals/signal_light.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "signals/aces.h"
#include "signals/arri.h"
#include "signals/blackmagic.h"
#include "signals/hdr.h"
#include "signals/panasonic.h"
#include "signals/red.h"
#include "signals/sony.h"

namespace Tessaro::Scope::Signals {
namespace {

enum Signal { kVideo, kDaVinci, kAcesCct, kLogC3, kLogC4, kSLog3, kVLog, kLog3G10, kFilmGen5, kPq, kHlg };

// What the loops make of one code value: scene-linear light for a log curve and HLG (before
// the OOTF), cd/m² for PQ.
double decodedLight(int signal, float code) {
  const SignalDecoder decoder = signalDecoder(signal);
  if (decoder.kind == SignalKind::Pq) return Pq::kPeakNits * pqLight(code);
  if (decoder.kind == SignalKind::Hlg) return decodeHlg(decoder, code);
  return decodeLogCurve(decoder, code);
}

double hlgDisplayNits(int, float code) { return Hlg::displayNits(decodedLight(kHlg, code)); }
double hlgCodeOfNits(double nits) { return Hlg::oetf(Hlg::sceneLuminance(nits)); }
double loopLight(int signal, float code) { return decodedLight(signal, code); }

struct Reference {
  double code;
  double light;
  double printed;  // the code value's precision as printed (or as a 10-bit value)
};

struct CurveReferences {
  const char* name;
  int signal;
  std::function<double(int, float)> light;  // what the loops make of a code value
  std::function<double(double)> encode;     // the published encoding
  std::vector<Reference> values;
};

constexpr double kTenBit = 0.5 / 1023.0;

// Code values and light as the makers publish them: black, the cut points, middle grey and
// a top value, to the precision the documents print them.
const CurveReferences kPublished[] = {
    {"DaVinci Intermediate",
     kDaVinci,
     loopLight,
     DaVinciIntermediate::encode,
     {{0.0, 0.0, 1e-12}, {0.02740668, 0.00262409, 1e-7}, {0.336, 0.18, 5e-4}, {1.0, 100.0, 1e-6}}},
    {"ACEScct",
     kAcesCct,
     loopLight,
     AcesCct::encode,
     {{0.0729055341958355, 0.0, 1e-12},
      {0.155251141552511, 0.0078125, 1e-12},
      {0.4135884, 0.18, 1e-7},
      {0.5547945, 1.0, 1e-7}}},
    {"ARRI LogC3 EI 800",
     kLogC3,
     loopLight,
     ArriLogC3::encode,
     {{0.092809, 0.0, 1e-9},
      {0.149658, 0.010591, 1e-6},
      {400.0 / 1023.0, 0.18, kTenBit},
      {0.570632, 1.0, 1e-6}}},
    {"ARRI LogC4",
     kLogC4,
     loopLight,
     ArriLogC4::encode,
     {{95.0 / 1023.0, 0.0, 1e-9}, {0.0, ArriLogC4::kT, 1e-12}, {0.2783958, 0.18, 1e-7}, {1.0, 469.8, 1e-5}}},
    {"Sony S-Log3",
     kSLog3,
     loopLight,
     SonySLog3::encode,
     {{95.0 / 1023.0, 0.0, 1e-9},
      {171.2102946929 / 1023.0, 0.01125, 1e-9},
      {420.0 / 1023.0, 0.18, 1e-9},
      {598.0 / 1023.0, 0.9, kTenBit}}},
    {"Panasonic V-Log",
     kVLog,
     loopLight,
     PanasonicVLog::encode,
     {{0.125, 0.0, 1e-9}, {0.181, 0.01, 1e-6}, {0.4233, 0.18, 5e-5}, {602.0 / 1023.0, 0.9, kTenBit}}},
    {"RED Log3G10",
     kLog3G10,
     loopLight,
     RedLog3G10::encode,
     {{0.0, -0.01, 1e-12}, {0.091551, 0.0, 1e-6}, {1.0 / 3.0, 0.18, 1e-6}, {1.0, 184.3, 2e-5}}},
    {"Blackmagic Film Gen 5",
     kFilmGen5,
     loopLight,
     BlackmagicFilmGen5::encode,
     {{0.09246575, 0.0, 1e-8}, {0.13388378, 0.005, 1e-8}, {0.3835616, 0.18, 1e-7}, {1.0, 222.86, 1e-6}}},
    {"PQ, cd/m²",
     kPq,
     loopLight,
     Pq::encode,
     {{0.38, 26.0, 5e-3},
      {0.508078, 100.0, 1e-6},
      {0.58, 203.0, 5e-3},
      {0.751827, 1000.0, 1e-6},
      {1.0, 10000.0, 1e-9}}},
    {"HLG OETF", kHlg, loopLight, Hlg::oetf, {{0.0, 0.0, 1e-12}, {0.5, 1.0 / 12.0, 1e-12}, {1.0, 1.0, 1e-8}}},
    {"HLG on a 1000 cd/m² display",
     kHlg,
     hlgDisplayNits,
     hlgCodeOfNits,
     {{0.38, 26.0, 5e-3}, {0.75, 203.0, 5e-3}, {1.0, 1000.0, 1e-8}}},
};

// Each published pair holds for the published encoding (so the constants are the makers'),
// and the loops decode the published code value to light that encodes back to it (so the
// folded form is the published curve), within a few float steps.
TEST(SignalDecoding, PublishedReferenceValues) {
  for (const CurveReferences& curve : kPublished) {
    for (const Reference& r : curve.values) {
      SCOPED_TRACE(::testing::Message() << curve.name << " at code " << r.code << ", light " << r.light);
      EXPECT_NEAR(curve.encode(r.light), r.code, r.printed);
      const float code = static_cast<float>(r.code);
      EXPECT_NEAR(curve.encode(curve.light(curve.signal, code)), code, 2e-6);
    }
  }
}

struct PublishedCurve {
  const char* name;
  int signal;
  std::function<double(double)> decode;
  std::function<double(double)> encode;
  double firstCode;
  double lastCode;
};

double pqDecode(double code) { return Pq::decode(code); }
double pqEncode(double nits) { return Pq::encode(nits); }

const PublishedCurve kCurves[] = {
    {"DaVinci Intermediate", kDaVinci, DaVinciIntermediate::decode, DaVinciIntermediate::encode, -0.1, 1.1},
    {"ACEScct", kAcesCct, AcesCct::decode, AcesCct::encode, -0.1, 1.3},
    {"ARRI LogC3", kLogC3, ArriLogC3::decode, ArriLogC3::encode, -0.1, 1.1},
    {"ARRI LogC4", kLogC4, ArriLogC4::decode, ArriLogC4::encode, -0.1, 1.1},
    {"Sony S-Log3", kSLog3, SonySLog3::decode, SonySLog3::encode, -0.1, 1.1},
    {"Panasonic V-Log", kVLog, PanasonicVLog::decode, PanasonicVLog::encode, -0.1, 1.1},
    {"RED Log3G10", kLog3G10, RedLog3G10::decode, RedLog3G10::encode, -0.1, 1.1},
    {"Blackmagic Film Gen 5", kFilmGen5, BlackmagicFilmGen5::decode, BlackmagicFilmGen5::encode, -0.1, 1.1},
    {"PQ", kPq, pqDecode, pqEncode, 0.05, 1.0},
    {"HLG", kHlg, Hlg::inverseOetf, Hlg::oetf, 0.0, 1.1},
};

// Across each curve's range, the folded form the loops run gives the published formula's
// light to float precision (to 1e-8 near black, where a curve subtracts its offset), and the
// published encoding inverts the published decoding. PQ's interpolated table holds 1.5e-5 of
// the light from code value 0.1 up, and 4e-5 from 0.05.
TEST(SignalDecoding, FollowsThePublishedFormula) {
  for (const PublishedCurve& curve : kCurves) {
    SCOPED_TRACE(curve.name);
    const bool pq = curve.signal == kPq;
    for (int i = 0; i <= 2000; ++i) {
      const float code =
          static_cast<float>(curve.firstCode + (curve.lastCode - curve.firstCode) * i / 2000.0);
      const double expected = curve.decode(code);
      const double light = decodedLight(curve.signal, code);
      const double tolerance =
          pq ? (code >= 0.1f ? 1.5e-5 : 4e-5) * expected : 4e-6 * std::max(std::fabs(expected), 1e-2);
      ASSERT_NEAR(light, expected, tolerance) << "code " << code;
      if (expected > 0.0) {
        ASSERT_NEAR(curve.encode(expected), code, 1e-9) << "round trip at " << code;
      }
    }
  }
}

// Code below black decodes to no light or less, in every signal; HLG's quadratic toe too.
TEST(SignalDecoding, CodeBelowBlackIsNoLight) {
  for (int signal = 1; signal < kInputSignalCount; ++signal) {
    SCOPED_TRACE(kInputSignals[signal].option);
    EXPECT_LE(decodedLight(signal, -0.25f), 0.0);
  }
}

TEST(LaneMath, Exp2) {
  double worst = 0.0;
  for (float x = -40.0f; x < 40.0f; x += 0.0037f) {
    const double exact = std::exp2(static_cast<double>(x));
    worst = std::max(worst, std::fabs(exp2Lanes(x) - exact) / exact);
  }
  EXPECT_LT(worst, 3e-7);
  constexpr float kInf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(exp2Lanes(kInf), kInf);
  EXPECT_EQ(exp2Lanes(128.0f), kInf);
  EXPECT_EQ(exp2Lanes(-kInf), 0x1p-126f);
  EXPECT_EQ(exp2Lanes(std::numeric_limits<float>::quiet_NaN()), 0x1p-126f) << "held, never undefined";
  for (int n = -126; n < 128; ++n) EXPECT_EQ(exp2Lanes(static_cast<float>(n)), std::ldexp(1.0f, n)) << n;
}

// The octave band is the count of the edges 1, 2, .. 2^13 the measure reaches, for every
// float near each edge, far beyond them, and for zero, negative and not-a-number measures.
TEST(LaneMath, OctaveBandCountsThePowersOfTwo) {
  std::array<float, 14> edges{};
  for (int k = 0; k < 14; ++k) edges[k] = std::ldexp(1.0f, k);
  std::vector<float> measures{0.0f,
                              -0.0f,
                              -1.0f,
                              1e-40f,
                              1e-30f,
                              1e30f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
  for (const float edge : edges) {
    measures.insert(measures.end(),
                    {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 1e9f), 1.5f * edge});
  }
  for (const float measure : measures) {
    EXPECT_EQ(octaveBand(measure), bandOfMeasure(measure, edges)) << measure;
  }
}

// Eight lanes compute what one float does, lane by lane.
TEST(LaneMath, EightLanesEqualOne) {
  for (float start = -20.0f; start < 20.0f; start += 0.77f) {
    Float8 x;
    for (int i = 0; i < 8; ++i) x[i] = start + 0.091f * i;
    const Float8 powers = exp2Lanes(x);
    const Float8 codes = x * 0.03f + 0.5f;
    const Float8 light = pqLight(codes);
    const Int8 bands = octaveBand(powers);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(powers[i], exp2Lanes(x[i]));
      EXPECT_EQ(light[i], pqLight(codes[i]));
      EXPECT_EQ(bands[i], octaveBand(powers[i]));
    }
  }
}

struct PublishedWeights {
  const char* name;
  int signal;
  LuminanceWeights weights;  // the Y row of the gamut's published RGB to XYZ matrix
};

TEST(LuminanceWeights, FromPrimariesEqualThePublishedMatrices) {
  const PublishedWeights cases[] = {
      {"DaVinci Wide Gamut", kDaVinci, {0.27411851, 0.87363190, -0.14775041}},
      {"AP1", kAcesCct, {0.2722287168, 0.6740817658, 0.0536895174}},
      {"ARRI Wide Gamut 3", kLogC3, {0.291954, 0.823841, -0.115795}},
      {"ARRI Wide Gamut 4", kLogC4, {0.2545241764, 0.7814777327, -0.0360019091}},
      {"S-Gamut3.Cine", kSLog3, {0.2150758201, 0.8850685017, -0.1001443219}},
      {"V-Gamut", kVLog, {0.260686, 0.774894, -0.035580}},
      {"REDWideGamutRGB", kLog3G10, {0.286694, 0.842979, -0.129673}},
      {"Blackmagic Wide Gamut", kFilmGen5, {0.267989, 0.832731, -0.100720}},
      {"BT.2020 (PQ)", kPq, {0.2627, 0.6780, 0.0593}},
      {"BT.2020 (HLG)", kHlg, {0.2627, 0.6780, 0.0593}},
  };
  for (const PublishedWeights& c : cases) {
    SCOPED_TRACE(c.name);
    const LuminanceWeights& w = kInputSignals[c.signal].weights;
    EXPECT_NEAR(w.red, c.weights.red, 1e-6);
    EXPECT_NEAR(w.green, c.weights.green, 1e-6);
    EXPECT_NEAR(w.blue, c.weights.blue, 1e-6);
    EXPECT_NEAR(w.red + w.green + w.blue, 1.0, 1e-12);
  }
}

}  // namespace
}  // namespace Tessaro::Scope::Signals
