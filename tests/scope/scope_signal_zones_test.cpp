// Tests of scope/scope_signal_zones: the stop views of every input signal. Neutral greys
// encoded with each signal's own published encoding land in the band of their stops from
// middle grey, in mode 6 and in mode 1; the makers' published middle-grey code values land
// in the grey band; luminance is weighed by the gamut's primaries; and light that is zero,
// negative, not a number or infinite always takes one of the bands.
#include "scope_signal_zones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scope_frame.h"
#include "scope_process.h"
#include "scope_test_colours.h"
#include "signals/hdr.h"
#include "signals/signal_encoding.h"

namespace Tessaro::Scope {
namespace {

using namespace Signals;
using Testing::expectColour;
using Testing::sameColour;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The code value of a neutral grey `stops` stops from the signal's middle grey.
float neutralCode(int signal, double stops) {
  return static_cast<float>(
      encodeNeutral(signal, middleGreyLight(kInputSignals[signal].kind) * std::exp2(stops)));
}

// The stop-zone band (mode 1) that holds `stops`.
int stopZoneBand(double stops) {
  int band = 0;
  for (const double edge : kStopEdgeStops) band += stops >= edge ? 1 : 0;
  return band;
}

// Whether `stops` lies on a stop-zone edge, where rounding decides (-3 does).
bool onStopZoneEdge(double stops) {
  for (const double edge : kStopEdgeStops) {
    if (std::fabs(stops - edge) < 0.05) return true;
  }
  return false;
}

// Video ends at full scale, 2.47 stops over grey; the other signals reach +6 and beyond.
int topStop(int signal) { return signal == kVideoSignal ? 2 : 6; }

// Whole stops from -6 to +6 sit in the middle of their mode-6 band; each also lands in its
// stop zone of mode 1, but for -3, which is a zone edge.
TEST(SignalZones, NeutralGreysLandInTheirStops) {
  for (int signal = 0; signal < kInputSignalCount; ++signal) {
    const SignalZones zones = makeSignalZones(signal);
    for (int stops = -6; stops <= topStop(signal); ++stops) {
      SCOPED_TRACE(::testing::Message() << kInputSignals[signal].option << ", " << stops << " stops");
      const float code = neutralCode(signal, stops);
      expectColour(signalStopZoneOfPixel(zones, code, code, code), zones.signalStopPalette[stops + 7]);
      if (!onStopZoneEdge(stops)) {
        expectColour(stopZoneOfPixel(zones, code, code, code), kStopColors[stopZoneBand(stops)]);
      }
    }
  }
}

// A third of a stop inside each edge of every band: the edges sit where the stops say.
TEST(SignalZones, BandEdgesSitHalfWayBetweenStops) {
  for (int signal = 0; signal < kInputSignalCount; ++signal) {
    const SignalZones zones = makeSignalZones(signal);
    for (int k = 0; k < kSignalStopBands - 1 && signalStopEdge(k) < topStop(signal); ++k) {
      SCOPED_TRACE(::testing::Message() << kInputSignals[signal].option << ", edge " << signalStopEdge(k));
      const float below = neutralCode(signal, signalStopEdge(k) - 0.03);
      const float above = neutralCode(signal, signalStopEdge(k) + 0.03);
      expectColour(signalStopZoneOfPixel(zones, below, below, below), zones.signalStopPalette[k]);
      expectColour(signalStopZoneOfPixel(zones, above, above, above), zones.signalStopPalette[k + 1]);
    }
  }
}

// The same scene stop, encoded in any two signals, shows the same colour in mode 6 (the
// reference white band aside, which PQ and HLG mark).
TEST(SignalZones, SameStopSameColourInEverySignal) {
  for (int stops = -6; stops <= 6; ++stops) {
    SCOPED_TRACE(::testing::Message() << stops << " stops");
    const float first = neutralCode(1, stops);
    const Rgb expected = signalStopZoneOfPixel(makeSignalZones(1), first, first, first);
    for (int signal = 0; signal < kInputSignalCount; ++signal) {
      if ((isHdr(kInputSignals[signal].kind) && stops == 3) || stops > topStop(signal)) continue;
      const float code = neutralCode(signal, stops);
      EXPECT_TRUE(sameColour(signalStopZoneOfPixel(makeSignalZones(signal), code, code, code), expected))
          << kInputSignals[signal].option;
    }
  }
}

// The middle-grey code values the makers publish, and the BT.2408 levels for HDR.
TEST(SignalZones, PublishedMiddleGreysAreInTheGreyBand) {
  struct Case {
    int signal;
    float code;
  };
  const Case cases[] = {
      {0, 0.459f},  {1, 0.336f},      {2, 0.4136f}, {3, 0.391f}, {4, 0.2784f}, {5, 420.0f / 1023.0f},
      {6, 0.4233f}, {7, 1.0f / 3.0f}, {8, 0.3836f}, {9, 0.38f},  {10, 0.38f},
  };
  const Rgb grey = kSignalStopColors[7];
  for (const Case& c : cases) {
    SCOPED_TRACE(kInputSignals[c.signal].option);
    const SignalZones zones = makeSignalZones(c.signal);
    expectColour(signalStopZoneOfPixel(zones, c.code, c.code, c.code), grey);
    expectColour(stopZoneOfPixel(zones, c.code, c.code, c.code), kStopColors[4]);
  }
}

// HDR reference white (203 cd/m²: PQ 58 %, HLG 75 %) is in the band PQ and HLG mark.
TEST(SignalZones, ReferenceWhiteBandOnHdr) {
  for (const auto& [signal, code] : {std::pair{9, 0.58f}, std::pair{10, 0.75f}}) {
    SCOPED_TRACE(kInputSignals[signal].option);
    const SignalZones zones = makeSignalZones(signal);
    EXPECT_TRUE(zones.referenceWhite);
    expectColour(signalStopZoneOfPixel(zones, code, code, code), kReferenceWhite);
  }
  EXPECT_FALSE(makeSignalZones(1).referenceWhite);
  EXPECT_NEAR(referenceWhiteStops(), 2.9649, 1e-4);
}

// A saturated red whose luminance, weighed by its gamut's primaries, is 0.6 stops over grey:
// the +1 band. Weighed by the Rec. 709 primaries it would be in the grey band.
TEST(SignalZones, LuminanceUsesTheGamutsWeights) {
  for (int signal = 1; signal < kInputSignalCount; ++signal) {
    const InputSignal& entry = kInputSignals[signal];
    const double weight = entry.weights.red;
    if (std::fabs(std::log2(weight / 0.2126)) < 0.2) continue;  // too close to Rec. 709's to tell
    SCOPED_TRACE(entry.option);
    const double light = middleGreyLight(entry.kind) * std::exp2(0.6);
    float code = 0.0f;
    double rec709Stops = 0.0;
    if (entry.kind == SignalKind::Hlg) {
      // Scene luminance Ys = weight * E, shown as 1000 Ys^1.2 cd/m².
      const double scene = Hlg::sceneLuminance(light) / weight;
      code = static_cast<float>(Hlg::oetf(scene));
      rec709Stops = std::log2(Hlg::displayNits(0.2126 * scene) / kHdrMiddleGreyNits);
    } else {
      code = static_cast<float>(encodeChannel(signal, light / weight));
      rec709Stops = std::log2(0.2126 * light / weight / middleGreyLight(entry.kind));
    }
    ASSERT_LT(rec709Stops, 0.5);
    const float black = static_cast<float>(encodeChannel(signal, 0.0));
    expectColour(signalStopZoneOfPixel(makeSignalZones(signal), code, black, black), kSignalStopColors[8]);
  }
}

// Zero, negative, not-a-number and infinite channels, alone and mixed, in every signal and
// both stop views: the colour is always one of the view's bands, light that is zero,
// negative or not a number the darkest one; and the blend treats it as every mode's colour.
TEST(SignalZones, HostileChannelsTakeABand) {
  struct Case {
    const char* name;
    Rgb pixel;
    bool darkest;
  };
  const Case cases[] = {
      {"black code", {0.0f, 0.0f, 0.0f}, false},  // a log curve's black is not zero light
      {"negative", {-0.5f, -0.5f, -0.5f}, true},
      {"not a number", {kNaN, kNaN, kNaN}, true},
      {"one channel not a number", {0.4f, kNaN, 0.4f}, true},
      {"minus infinity", {-kInf, -kInf, -kInf}, true},
      {"plus infinity", {kInf, kInf, kInf}, false},
      {"plus and minus infinity", {kInf, -kInf, 0.4f}, true},
      {"very large", {1e30f, 1e30f, 1e30f}, false},
  };
  for (int signal = 0; signal < kInputSignalCount; ++signal) {
    const SignalZones zones = makeSignalZones(signal);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << kInputSignals[signal].option << ", " << c.name);
      const Rgb six = signalStopZoneOfPixel(zones, c.pixel.r, c.pixel.g, c.pixel.b);
      const Rgb one = stopZoneOfPixel(zones, c.pixel.r, c.pixel.g, c.pixel.b);
      bool inSix = false;
      for (int band = 0; band < kSignalStopBands; ++band)
        inSix |= sameColour(six, zones.signalStopPalette[band]);
      bool inOne = false;
      for (const Rgb& colour : kStopColors) inOne |= sameColour(one, colour);
      EXPECT_TRUE(inSix && inOne);
      // Video reads the clamped luma, so its not-a-number and negative pixels are black's.
      if (c.darkest && zones.decoder.kind != SignalKind::Video) {
        expectColour(six, zones.signalStopPalette[0]);
        expectColour(one, kStopColors[0]);
      }
    }
  }
}

// Through the image function: at opacity 0.5 a not-a-number channel stays not a number and
// an infinite one infinite, the other channels blend with the band's colour.
TEST(SignalZones, BlendOfHostileChannels) {
  FloatImage source;
  source.allocate(40, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      float* p = source.pixel(x, y);
      p[0] = kNaN, p[1] = 0.5f, p[2] = -kInf, p[3] = 1.0f;
    }
  }
  for (const int mode : {1, 6}) {
    for (int signal = 0; signal < kInputSignalCount; ++signal) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << ", " << kInputSignals[signal].option);
      ScopeParams params;
      params.mode = mode;
      params.signal = signal;
      params.opacity = 0.5f;
      params.showScale = false;
      FloatImage out;
      processVeyraScope(source, out, params, true);
      const SignalZones zones = makeSignalZones(signal);
      const Rgb band = mode == 1 ? stopZoneOfPixel(zones, kNaN, 0.5f, -kInf)
                                 : signalStopZoneOfPixel(zones, kNaN, 0.5f, -kInf);
      const float* p = out.pixel(20, 20);
      EXPECT_TRUE(std::isnan(p[0]));
      EXPECT_EQ(p[1], 0.5f * 0.5f + 0.5f * band.g);
      EXPECT_EQ(p[2], -kInf);
      EXPECT_EQ(p[3], 1.0f);
    }
  }
}

}  // namespace
}  // namespace Tessaro::Scope
