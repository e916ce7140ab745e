// The loops that paint a mode's colour over a span of one row, blended with the source.
// Included by one file per instruction set (scope_mode_span_baseline.cpp, scope_mode_span_avx2.cpp),
// each compiled with its own target options; everything here has internal linkage, so the
// copies never merge at link time. The values are those of the per-pixel functions in
// scope_modes.h and scope_zones.h, which the loops run themselves, eight lanes wide.
//
// Every mode but the histogram runs eight pixels at a time in registers: the eight pixels'
// channels are split into eight-lane vectors, the mode's pixel function gives their
// colours, and the blend is written back in RGBA order; the last few pixels of a span go
// one at a time through the same function. The histogram mode's plain blend outside its box
// runs over the interleaved channels.
//
// Not-a-number policy: the blend always multiplies the source by 1 - opacity, so a
// not-a-number source channel stays not a number, also at opacity 1.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "band_count.h"
#include "scope_blend_span.h"
#include "scope_frame.h"
#include "scope_modes.h"
#include "scope_pixel.h"
#include "scope_zones.h"
#include "signals/signal_light.h"

namespace Tessaro::Scope {
namespace {

// Eight pixels at a time: the channels move between interleaved RGBA and eight-lane
// vectors (two halves in the baseline build) through 8 x 4 transposes of shuffles, which
// the compiler left to itself would do one float at a time.
struct Pixels8 {
  Float8 r;
  Float8 g;
  Float8 b;
  Float8 a;
};

inline Float8 loadFloat8(const float* at) {
  Float8 value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

inline void storeFloat8(float* at, Float8 value) { std::memcpy(at, &value, sizeof value); }

inline Pixels8 loadPixels8(const float* p) {
  // Pixels 0 and 4, 1 and 5, 2 and 6, 3 and 7 side by side in the two halves.
  const Float8 p01 = loadFloat8(p);
  const Float8 p23 = loadFloat8(p + 8);
  const Float8 p45 = loadFloat8(p + 16);
  const Float8 p67 = loadFloat8(p + 24);
  const Float8 p04 = __builtin_shufflevector(p01, p45, 0, 1, 2, 3, 8, 9, 10, 11);
  const Float8 p15 = __builtin_shufflevector(p01, p45, 4, 5, 6, 7, 12, 13, 14, 15);
  const Float8 p26 = __builtin_shufflevector(p23, p67, 0, 1, 2, 3, 8, 9, 10, 11);
  const Float8 p37 = __builtin_shufflevector(p23, p67, 4, 5, 6, 7, 12, 13, 14, 15);
  // r0 r1 g0 g1 | r4 r5 g4 g5 and b0 b1 a0 a1 | b4 b5 a4 a5, likewise for pixels 2, 3, 6, 7.
  const Float8 rg01 = __builtin_shufflevector(p04, p15, 0, 8, 1, 9, 4, 12, 5, 13);
  const Float8 ba01 = __builtin_shufflevector(p04, p15, 2, 10, 3, 11, 6, 14, 7, 15);
  const Float8 rg23 = __builtin_shufflevector(p26, p37, 0, 8, 1, 9, 4, 12, 5, 13);
  const Float8 ba23 = __builtin_shufflevector(p26, p37, 2, 10, 3, 11, 6, 14, 7, 15);
  // r0 r1 r2 r3 | r4 r5 r6 r7, and so on: the lanes in pixel order.
  return {__builtin_shufflevector(rg01, rg23, 0, 1, 8, 9, 4, 5, 12, 13),
          __builtin_shufflevector(rg01, rg23, 2, 3, 10, 11, 6, 7, 14, 15),
          __builtin_shufflevector(ba01, ba23, 0, 1, 8, 9, 4, 5, 12, 13),
          __builtin_shufflevector(ba01, ba23, 2, 3, 10, 11, 6, 7, 14, 15)};
}

inline void storePixels8(float* result, const Pixels8& pixels) {
  // r0 g0 r1 g1 | r4 g4 r5 g5 and so on, then whole pixels 0 and 4, 1 and 5, ...
  const Float8 rgLow = __builtin_shufflevector(pixels.r, pixels.g, 0, 8, 1, 9, 4, 12, 5, 13);
  const Float8 rgHigh = __builtin_shufflevector(pixels.r, pixels.g, 2, 10, 3, 11, 6, 14, 7, 15);
  const Float8 baLow = __builtin_shufflevector(pixels.b, pixels.a, 0, 8, 1, 9, 4, 12, 5, 13);
  const Float8 baHigh = __builtin_shufflevector(pixels.b, pixels.a, 2, 10, 3, 11, 6, 14, 7, 15);
  const Float8 p04 = __builtin_shufflevector(rgLow, baLow, 0, 1, 8, 9, 4, 5, 12, 13);
  const Float8 p15 = __builtin_shufflevector(rgLow, baLow, 2, 3, 10, 11, 6, 7, 14, 15);
  const Float8 p26 = __builtin_shufflevector(rgHigh, baHigh, 0, 1, 8, 9, 4, 5, 12, 13);
  const Float8 p37 = __builtin_shufflevector(rgHigh, baHigh, 2, 3, 10, 11, 6, 7, 14, 15);
  storeFloat8(result, __builtin_shufflevector(p04, p15, 0, 1, 2, 3, 8, 9, 10, 11));
  storeFloat8(result + 8, __builtin_shufflevector(p26, p37, 0, 1, 2, 3, 8, 9, 10, 11));
  storeFloat8(result + 16, __builtin_shufflevector(p04, p15, 4, 5, 6, 7, 12, 13, 14, 15));
  storeFloat8(result + 24, __builtin_shufflevector(p26, p37, 4, 5, 6, 7, 12, 13, 14, 15));
}

// Paints `colourOf(x, r, g, b)` over [first, last), blended with the source: eight pixels
// at a time with eight-lane channels (columns x .. x + 7), then the rest one at a time with
// floats.
template <typename ColourOf>
inline void laneSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                     ColourOf&& colourOf) {
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  int x = first;
#pragma GCC unroll 2
  for (; x + 8 <= last; x += 8) {
    const Pixels8 source = loadPixels8(in + 4 * static_cast<std::ptrdiff_t>(x));
    const RgbOf<Float8> scope = colourOf(x, source.r, source.g, source.b);
    storePixels8(out + 4 * static_cast<std::ptrdiff_t>(x),
                 {keep * source.r + opacity * scope.r, keep * source.g + opacity * scope.g,
                  keep * source.b + opacity * scope.b, source.a});
  }
  blendSpan(frame, in, out, x, last, colourOf);
}

// A palette of up to 16 colours as three channel tables, looked up eight bands at a time
// with a variable shuffle (two permutes and a blend in the AVX2 build) instead of a load
// per pixel and channel.
struct PaletteChannels {
  Float8 r[2];
  Float8 g[2];
  Float8 b[2];
};

inline PaletteChannels paletteChannels(const Rgb* palette, int colours) {
  PaletteChannels channels{};
  for (int k = 0; k < colours; ++k) {
    channels.r[k / 8][k % 8] = palette[k].r;
    channels.g[k / 8][k % 8] = palette[k].g;
    channels.b[k / 8][k % 8] = palette[k].b;
  }
  return channels;
}

// The colours of eight bands (0..15), and of one.
inline RgbOf<Float8> paletteColour(const PaletteChannels& palette, Int8 band) {
  return {__builtin_shuffle(palette.r[0], palette.r[1], band),
          __builtin_shuffle(palette.g[0], palette.g[1], band),
          __builtin_shuffle(palette.b[0], palette.b[1], band)};
}

inline Rgb paletteColour(const PaletteChannels& palette, int band) {
  return {palette.r[band / 8][band % 8], palette.g[band / 8][band % 8], palette.b[band / 8][band % 8]};
}

// The zone colour of each pixel, `palette[bandOf(v)]` for its clamped luma v.
template <int Colours, typename BandOf>
inline void zoneSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                     const Rgb (&palette)[Colours], BandOf&& bandOf) {
  static_assert(Colours <= 16);
  const PaletteChannels colours = paletteChannels(palette, Colours);
  laneSpan(frame, in, out, first, last, [&colours, &bandOf](int, auto r, auto g, auto b) {
    return paletteColour(colours, bandOf(clamp01(rec709Luma(r, g, b))));
  });
}

// The stop view of each pixel from its input signal's measure: `palette[bandOf(measure)]`.
// The signal's kind picks the decoding once a span; the decoder is copied, so that stores to
// the row cannot alias its constants. The measures are always inlined: GCC left them out of
// line, and a call passes eight-lane values through memory in the Windows calling convention
// (mode 6 on a log signal ran 20 % slower under wine).
template <typename BandOf>
inline void signalBandSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                           const Rgb* palette, int colours, BandOf bandOf) {
  using Signals::SignalKind;
  const PaletteChannels channels = paletteChannels(palette, colours);
  auto paint = [&](auto measureOf) {
    laneSpan(frame, in, out, first, last,
             [&channels, bandOf, measureOf, decoder = frame.signal.decoder](int, auto r, auto g, auto b) {
               return paletteColour(channels, bandOf(measureOf(decoder, r, g, b)));
             });
  };
  switch (frame.signal.decoder.kind) {
    case SignalKind::Video:
      paint([](const auto& d, auto r, auto g, auto b)
                __attribute__((always_inline)) { return Signals::videoMeasure(d, r, g, b); });
      break;
    case SignalKind::Pq:
      paint([](const auto& d, auto r, auto g, auto b)
                __attribute__((always_inline)) { return Signals::pqMeasure(d, r, g, b); });
      break;
    case SignalKind::Hlg:
      paint([](const auto& d, auto r, auto g, auto b)
                __attribute__((always_inline)) { return Signals::hlgMeasure(d, r, g, b); });
      break;
    case SignalKind::SceneLog:
      paint([](const auto& d, auto r, auto g, auto b)
                __attribute__((always_inline)) { return Signals::sceneLogMeasure(d, r, g, b); });
      break;
  }
}

// The stop zones (mode 1) of a signal other than video.
inline void stopZoneSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last) {
  signalBandSpan(frame, in, out, first, last, kStopColors, kStopBands,
                 [thresholds = frame.signal.stopThresholds](auto measure) {
                   return Signals::bandOfMeasure(measure, thresholds);
                 });
}

// The signal stops (mode 6): read off the measure's exponent where the edges are powers of
// two, counted by octave where they allow it, else compared with each.
inline void signalStopSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last) {
  const SignalZones& zones = frame.signal;
  if (Signals::hasOctaveStops(zones.decoder.kind)) {
    signalBandSpan(frame, in, out, first, last, zones.signalStopPalette, kSignalStopBands,
                   [](auto measure) { return Signals::octaveBand(measure); });
  } else if (zones.signalStopsByOctave) {
    signalBandSpan(
        frame, in, out, first, last, zones.signalStopPalette, kSignalStopBands,
        [tables = zones.signalStopOctaves](auto measure) { return countByOctave(measure, tables); });
  } else {
    signalBandSpan(frame, in, out, first, last, zones.signalStopPalette, kSignalStopBands,
                   [thresholds = zones.signalStopThresholds](auto measure) {
                     return Signals::bandOfMeasure(measure, thresholds);
                   });
  }
}

// Whether columns x .. x + 7 of display row `row` lie in odd zebra bands, as masks. The
// parity repeats every 12 columns, so the eight lanes are read from a table at their offset
// into that period.
inline Int8 zebraOddBands(int x, int row, int phase) {
  static constexpr int kPeriod = 12;
  static constexpr auto kOddMasks = [] {
    struct Table {
      int odd[kPeriod + 8];
    } table{};
    for (int j = 0; j < kPeriod + 8; ++j) table.odd[j] = (j / 6) % 2 != 0 ? -1 : 0;
    return table;
  }();
  Int8 odd;
  std::memcpy(&odd, kOddMasks.odd + (x + phase + row) % kPeriod, sizeof odd);  // never negative
  return odd;
}

inline bool zebraOddBands(int x, int row, int phase, float) { return zebraOddBand(x, row, phase); }
inline Int8 zebraOddBands(int x, int row, int phase, Float8) { return zebraOddBands(x, row, phase); }

// Whether any of the eight lanes of a mask is set.
inline bool anyLane(Int8 mask) {
#if defined(__AVX__)
  // One test of all 256 bits; written out as an or of the lanes it takes nine instructions.
  const __m256i bits = reinterpret_cast<__m256i>(mask);
  return !_mm256_testz_si256(bits, bits);
#else
  const Int8 folded = mask | __builtin_shufflevector(mask, mask, 4, 5, 6, 7, 0, 1, 2, 3);
  return (folded[0] | folded[1] | folded[2] | folded[3]) != 0;
#endif
}

// The skin check of eight pixels: the place and the grey of every pixel, the gate and the
// tints only where some pixel of the eight is a candidate (most of a picture is not skin)
// and the gate lets one through.
inline RgbOf<Float8> skinColour(Float8 r, Float8 g, Float8 b, float target) {
  const Float8 luma = rec709Luma(r, g, b);
  const Float8 v = clamp01(luma);
  const Float8 grey = skinGrey(v);
  const SkinPlaceOf<Float8> place = skinPlace(r, g, b, luma);
  if (!anyLane(place.candidate)) return {grey, grey, grey};
  const SkinGateOf<Float8> gate = skinGate(place);
  if (!anyLane(gate.tinted)) return {grey, grey, grey};
  const RgbOf<Float8> mixed = skinTint(r, g, b, v, target, gate.weight, grey);
  return {gate.tinted ? mixed.r : grey, gate.tinted ? mixed.g : grey, gate.tinted ? mixed.b : grey};
}

inline Rgb skinColour(float r, float g, float b, float target) {
  const float luma = rec709Luma(r, g, b);
  return skinCheck(r, g, b, luma, clamp01(luma), target);
}

// The source blended with itself, keep * c + opacity * c per colour channel with the alpha
// kept, as blendSpan does with the source as the colour; written over the interleaved
// channels, two pixels to a vector, with the alpha lanes selected from the source.
inline void selfBlendSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last) {
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  const Int8 alphaLanes{0, 0, 0, -1, 0, 0, 0, -1};
  std::ptrdiff_t i = 4 * static_cast<std::ptrdiff_t>(first);
  const std::ptrdiff_t end = 4 * static_cast<std::ptrdiff_t>(last);
  for (; i + 8 <= end; i += 8) {
    const Float8 c = loadFloat8(in + i);
    storeFloat8(out + i, alphaLanes ? c : keep * c + opacity * c);
  }
  for (; i < end; ++i) {
    const float c = in[i];
    out[i] = (i & 3) == 3 ? c : keep * c + opacity * c;
  }
}

// The histogram box's columns as the eight-column loop reads them: copies of the tables'
// addresses, which stores to the row cannot alias.
struct HistogramLanes {
  const HistogramColumn* columns;
  const int* frame;
  const int* grid;
  const int* highLamp;
  const int* lowLamp;
  const float* bar;
  const float* toneR;
  const float* toneG;
  const float* toneB;
};

inline HistogramLanes histogramLanes(const HistogramDisplay& display) {
  const HistogramColumnTables& t = display.columnTables;
  return {display.columns.data(), t.frame.data(), t.grid.data(),  t.highLamp.data(), t.lowLamp.data(),
          t.bar.data(),           t.toneR.data(), t.toneG.data(), t.toneB.data()};
}

inline Int8 loadInt8(const int* at) {
  Int8 value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// The box's colours of columns i .. i + 7 over the source, as histogramPixel gives each:
// every layer is computed for all eight and selected, in histogramPixel's order.
inline RgbOf<Float8> histogramPixels(const HistogramLanes& lanes, int i, const HistogramRow& row, Float8 r,
                                     Float8 g, Float8 b) {
  namespace C = HistogramColours;
  const Int8 grid = loadInt8(lanes.grid + i);
  const Float8 plainR = 0.16f * r + 0.03f;
  const Float8 plainG = 0.16f * g + 0.035f;
  const Float8 plainB = 0.16f * b + 0.045f;
  const Float8 backR = grid ? plainR + C::kGridLine.r : plainR;
  const Float8 backG = grid ? plainG + C::kGridLine.g : plainG;
  const Float8 backB = grid ? plainB + C::kGridLine.b : plainB;

  const Float8 bar = loadFloat8(lanes.bar + i);
  const Float8 full = Float8{} + 1.0f;
  const Float8 weight = bar - row.height < C::kCapDepth ? full : 0.72f;
  const Int8 inBar = row.height <= bar;
  Float8 colourR = inBar ? weight * loadFloat8(lanes.toneR + i) + 0.25f * backR : backR;
  Float8 colourG = inBar ? weight * loadFloat8(lanes.toneG + i) + 0.25f * backG : backG;
  Float8 colourB = inBar ? weight * loadFloat8(lanes.toneB + i) + 0.25f * backB : backB;

  if (row.lamps) {
    const Int8 high = loadInt8(lanes.highLamp + i);
    const Int8 low = loadInt8(lanes.lowLamp + i);
    colourR = low ? C::kLowLamp.r : (high ? C::kHighLamp.r : colourR);
    colourG = low ? C::kLowLamp.g : (high ? C::kHighLamp.g : colourG);
    colourB = low ? C::kLowLamp.b : (high ? C::kHighLamp.b : colourB);
  }
  if (row.frame) return {full * C::kBoxFrame.r, full * C::kBoxFrame.g, full * C::kBoxFrame.b};
  const Int8 frame = loadInt8(lanes.frame + i);
  return {frame ? C::kBoxFrame.r : colourR, frame ? C::kBoxFrame.g : colourG,
          frame ? C::kBoxFrame.b : colourB};
}

inline Rgb histogramPixels(const HistogramLanes& lanes, int i, const HistogramRow& row, float r, float g,
                           float b) {
  return histogramPixel(lanes.columns[i], row, r, g, b);
}

// The histogram mode: the picture blended with itself, and the display over the box's
// columns on the box's rows.
inline void histogramModeSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                              int row) {
  const HistogramBox& box = frame.histogramDisplay.box;
  if (row < box.top || row >= box.top + box.height) {
    selfBlendSpan(frame, in, out, first, last);
    return;
  }
  const int boxFirst = std::clamp(box.left, first, last);
  const int boxLast = std::clamp(box.left + box.width, boxFirst, last);
  selfBlendSpan(frame, in, out, first, boxFirst);
  laneSpan(frame, in, out, boxFirst, boxLast,
           [lanes = histogramLanes(frame.histogramDisplay), boxRow = histogramRow(box, row - box.top),
            left = box.left](int x, auto r, auto g, auto b) {
             return histogramPixels(lanes, x - left, boxRow, r, g, b);
           });
  selfBlendSpan(frame, in, out, boxLast, last);
}

// Paints the mode's colour over [first, last) of display row `row`.
inline void paintModeSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                          int row) {
  switch (frame.mode) {
    case 0:
      zoneSpan(frame, in, out, first, last, kFalseColors,
               [bands = frame.falseColor](auto v) { return falseColorBand(v, bands); });
      break;
    case 1:
      if (frame.signal.decoder.kind == Signals::SignalKind::Video) {
        zoneSpan(frame, in, out, first, last, kStopColors, [](auto v) { return stopBand(v); });
      } else {
        stopZoneSpan(frame, in, out, first, last);
      }
      break;
    case 2:
      laneSpan(frame, in, out, first, last, [target = frame.skinTarget](int, auto r, auto g, auto b) {
        return skinColour(r, g, b, target);
      });
      break;
    case 3:
      laneSpan(frame, in, out, first, last,
               [high = frame.highClip, low = frame.lowClip, row, phase = frame.zebraPhase](int x, auto r,
                                                                                           auto g, auto b) {
                 return clippingZebra(RgbOf<decltype(r)>{r, g, b}, clamp01(rec709Luma(r, g, b)),
                                      zebraOddBands(x, row, phase, r), high, low);
               });
      break;
    case 4:
      laneSpan(frame, in, out, first, last,
               [ceiling = frame.gamutCeiling, divisor = frame.gamutDivisor](int, auto r, auto g, auto b) {
                 return gamutGuard(r, g, b, clamp01(rec709Luma(r, g, b)), ceiling, divisor);
               });
      break;
    case kHistogramMode:
      histogramModeSpan(frame, in, out, first, last, row);
      break;
    default:
      signalStopSpan(frame, in, out, first, last);
      break;
  }
}

}  // namespace
}  // namespace Tessaro::Scope
