// The stop views of every input signal through the built bundle in the project's host: a strip
// of neutral greys, each encoded with the signal's published encoding at a whole number of
// stops from its middle grey, rendered in float, shows each patch in the band of its stops.
// The scale bar of mode 6 marks every stop, middle grey over its full height, and HDR
// reference white on PQ and HLG only.
#include <gtest/gtest.h>

#include <cmath>

#include "scope_host_session.h"
#include "scope_names.h"
#include "scope_overlays.h"
#include "scope_zones.h"
#include "signals/input_signal.h"
#include "signals/signal_encoding.h"

namespace Tessaro::Scope {
namespace {

using ofxhost::BitDepth;
using ofxhost::PixelBuffer;
using Signals::kInputSignals;
using Testing::readBack;
using Testing::ScopeSession;

constexpr int kPatch = 9;  // columns per patch
constexpr int kRows = 40;  // clear of the scale bar's rows when it is off
constexpr int kFirstStop = -6;
constexpr int kLastStop = 6;

// Patches from -6 to +6 stops, left to right.
PixelBuffer stopStrip(int signal) {
  PixelBuffer picture;
  picture.width = kPatch * (kLastStop - kFirstStop + 1);
  picture.height = kRows;
  picture.rgba.assign(static_cast<std::size_t>(picture.width) * kRows * 4, 1.0f);
  const double grey = Signals::middleGreyLight(kInputSignals[signal].kind);
  for (int stops = kFirstStop; stops <= kLastStop; ++stops) {
    const float code = static_cast<float>(Signals::encodeNeutral(signal, grey * std::exp2(stops)));
    for (int row = 0; row < kRows; ++row) {
      for (int x = 0; x < kPatch; ++x) {
        float* p = picture.pixel((stops - kFirstStop) * kPatch + x, row);
        p[0] = p[1] = p[2] = code;
      }
    }
  }
  return picture;
}

bool shows(const PixelBuffer& image, int x, int row, const Rgb& colour) {
  const float* p = image.pixel(x, row);
  return p[0] == colour.r && p[1] == colour.g && p[2] == colour.b;
}

class ScopeSignals : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.ready()) << session.problem();
    ASSERT_TRUE(session.set(Names::kShowLegendBar, 0));
  }
  ScopeSession session;
};

TEST_F(ScopeSignals, EachStopOfEverySignalInItsBand) {
  for (int signal = 0; signal < Signals::kInputSignalCount; ++signal) {
    ASSERT_TRUE(session.set(Names::kInputSignal, signal));
    const PixelBuffer strip = stopStrip(signal);
    // Video ends at full scale, 2.47 stops over grey.
    const int last = signal == Signals::kVideoSignal ? 2 : kLastStop;
    const bool hdr = Signals::isHdr(kInputSignals[signal].kind);
    for (const int mode : {6, 1}) {
      ASSERT_TRUE(session.set(Names::kScopeMode, mode));
      const PixelBuffer out = readBack(*session.render(strip, BitDepth::Float));
      for (int stops = kFirstStop; stops <= last; ++stops) {
        SCOPED_TRACE(::testing::Message()
                     << kInputSignals[signal].option << ", mode " << mode << ", " << stops << " stops");
        int band = 0;
        for (const double edge : kStopEdgeStops) band += stops >= edge ? 1 : 0;
        if (mode == 1 && stops == -3) continue;  // a stop-zone edge, where rounding decides
        const Rgb expected =
            mode == 6 ? (hdr ? kHdrSignalStopColors : kSignalStopColors)[stops + 7] : kStopColors[band];
        EXPECT_TRUE(shows(out, (stops - kFirstStop) * kPatch + kPatch / 2, kRows / 2, expected));
      }
    }
  }
}

// The bar of mode 6 on a UHD-sized strip: the column under middle grey is dark over the bar's
// full height, a whole stop's tick only on its top rows, and the reference white mark rises
// from its bottom on PQ and HLG only.
TEST_F(ScopeSignals, SignalStopsScaleBarMarksStopsGreyAndReferenceWhite) {
  ASSERT_TRUE(session.set(Names::kShowLegendBar, 1));
  ASSERT_TRUE(session.set(Names::kScopeMode, 6));
  const int width = 1920;
  const int height = 200;
  const PixelBuffer grey = Testing::flatPicture(width, height, 0.3f, 0.3f, 0.3f);
  const ScaleBarGeometry bar = scaleBarGeometry(width, height);
  const int span = width - 2 * bar.side - 1;
  const auto columnAt = [&](double stops) {
    return bar.side + static_cast<int>(std::lround((stops - kSignalStopsLow) / kSignalStopsSpan * span));
  };
  const int topRow = bar.top;
  const int middleRow = (bar.top + bar.bottom) / 2;
  const int bottomRow = bar.bottom - 1;
  for (const int signal : {1, 9, 10}) {
    SCOPED_TRACE(kInputSignals[signal].option);
    ASSERT_TRUE(session.set(Names::kInputSignal, signal));
    const PixelBuffer out = readBack(*session.render(grey, BitDepth::Float));
    const Rgb dark = ScaleBarColours::kTick;
    EXPECT_TRUE(shows(out, columnAt(0.0), topRow, dark) && shows(out, columnAt(0.0), middleRow, dark) &&
                shows(out, columnAt(0.0), bottomRow, dark))
        << "middle grey";
    EXPECT_TRUE(shows(out, columnAt(-2.0), topRow, dark)) << "-2 stops, top";
    EXPECT_FALSE(shows(out, columnAt(-2.0), middleRow, dark)) << "-2 stops, middle";
    const int white = columnAt(std::log2(203.0 / 26.0));
    const bool hdr = Signals::isHdr(kInputSignals[signal].kind);
    EXPECT_EQ(shows(out, white, bottomRow, dark), hdr) << "reference white, bottom";
    EXPECT_FALSE(shows(out, white, middleRow, dark)) << "reference white, middle";
    EXPECT_TRUE(shows(out, columnAt(3.2), middleRow, hdr ? kReferenceWhite : kSignalStopColors[10]));
  }
}

}  // namespace
}  // namespace Tessaro::Scope
