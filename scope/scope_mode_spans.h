// The loops that paint a mode's colour over a span of one row, blended with the source.
// Included by one file per instruction set (scope_mode_span_baseline.cpp, scope_mode_span_avx2.cpp),
// each compiled with its own target options; everything here has internal linkage, so the
// copies never merge at link time. The values are those of the per-pixel functions in
// scope_modes.h and scope_zones.h; only the order of the work differs.
//
// The modes run in chunks of columns, in loops the compiler vectorises: each chunk's
// channels are split into arrays; the zone modes take the band indices of the clamped
// lumas and look up their colours; the zebras and the gamut guard compute the colours with
// their branch-free pixel functions; then the chunk is blended and its channels written
// back together. The skin check runs its pixel functions on eight pixels in registers,
// without the arrays. The histogram mode's plain blend runs over the interleaved channels.
//
// Not-a-number policy: the blend always multiplies the source by 1 - opacity, so a
// not-a-number source channel stays not a number, also at opacity 1.
#pragma once

#include <cstddef>
#include <cstring>

#include "scope_blend_span.h"
#include "scope_frame.h"
#include "scope_modes.h"
#include "scope_pixel.h"
#include "scope_zones.h"

namespace Tessaro::Scope {
namespace {

constexpr int kChunk = 64;

// One chunk of a row split into channel arrays, with the scope colour beside it.
struct Chunk {
  float r[kChunk];
  float g[kChunk];
  float b[kChunk];
  float a[kChunk];
  float scopeR[kChunk];
  float scopeG[kChunk];
  float scopeB[kChunk];
};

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

inline void splitChannels(const float* pixels, int count, Chunk& chunk) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const Pixels8 eight = loadPixels8(pixels + 4 * i);
    storeFloat8(chunk.r + i, eight.r);
    storeFloat8(chunk.g + i, eight.g);
    storeFloat8(chunk.b + i, eight.b);
    storeFloat8(chunk.a + i, eight.a);
  }
  for (; i < count; ++i) {
    chunk.r[i] = pixels[4 * i];
    chunk.g[i] = pixels[4 * i + 1];
    chunk.b[i] = pixels[4 * i + 2];
    chunk.a[i] = pixels[4 * i + 3];
  }
}

// Blends the chunk's scope colour with its source, keep * source + opacity * scope per
// channel as in blendSpan, and writes the pixels back in RGBA order, eight at a time.
inline void blendChunk(const Chunk& chunk, float* results, int count, float keep, float opacity) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    storePixels8(results + 4 * i, {keep * loadFloat8(chunk.r + i) + opacity * loadFloat8(chunk.scopeR + i),
                                   keep * loadFloat8(chunk.g + i) + opacity * loadFloat8(chunk.scopeG + i),
                                   keep * loadFloat8(chunk.b + i) + opacity * loadFloat8(chunk.scopeB + i),
                                   loadFloat8(chunk.a + i)});
  }
  for (; i < count; ++i) {
    float* result = results + 4 * i;
    result[0] = keep * chunk.r[i] + opacity * chunk.scopeR[i];
    result[1] = keep * chunk.g[i] + opacity * chunk.scopeG[i];
    result[2] = keep * chunk.b[i] + opacity * chunk.scopeB[i];
    result[3] = chunk.a[i];
  }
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

// The palette colours of `count` bands (0..15) into the chunk's scope channels.
inline void lookUpColours(const PaletteChannels& palette, const int* band, int count, Chunk& chunk) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    Int8 index;
    std::memcpy(&index, band + i, sizeof index);
    const Float8 r = __builtin_shuffle(palette.r[0], palette.r[1], index);
    const Float8 g = __builtin_shuffle(palette.g[0], palette.g[1], index);
    const Float8 b = __builtin_shuffle(palette.b[0], palette.b[1], index);
    std::memcpy(chunk.scopeR + i, &r, sizeof r);
    std::memcpy(chunk.scopeG + i, &g, sizeof g);
    std::memcpy(chunk.scopeB + i, &b, sizeof b);
  }
  for (; i < count; ++i) {
    chunk.scopeR[i] = palette.r[band[i] / 8][band[i] % 8];
    chunk.scopeG[i] = palette.g[band[i] / 8][band[i] % 8];
    chunk.scopeB[i] = palette.b[band[i] / 8][band[i] % 8];
  }
}

// The zone colour of each pixel, `palette[bandOf(v)]`, blended over [first, last).
template <int Colours, typename BandOf>
inline void zoneSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                     const Rgb (&palette)[Colours], BandOf&& bandOf) {
  static_assert(Colours <= 16);
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  const PaletteChannels colours = paletteChannels(palette, Colours);
  Chunk chunk;
  int band[kChunk];
  for (int start = first; start < last; start += kChunk) {
    const int count = last - start < kChunk ? last - start : kChunk;
    const float* pixels = in + 4 * static_cast<std::ptrdiff_t>(start);
    float* results = out + 4 * static_cast<std::ptrdiff_t>(start);
    splitChannels(pixels, count, chunk);
    for (int i = 0; i < count; ++i) band[i] = bandOf(clamp01(rec709Luma(chunk.r[i], chunk.g[i], chunk.b[i])));
    lookUpColours(colours, band, count, chunk);
    blendChunk(chunk, results, count, keep, opacity);
  }
}

// The colours `colourOf(odd, r, g, b)` blended over [first, last), a chunk at a time, where
// `odd` says whether the column lies in an odd six-pixel zebra band of display row `row`.
// The parity repeats every 12 columns, so each chunk reads it from a table at its offset
// into that period: no division per pixel keeps the loop from vectorising.
template <typename ColourOf>
inline void chunkedSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last, int row,
                        ColourOf&& colourOf) {
  static constexpr int kPeriod = 12;
  static constexpr auto kOddBands = [] {
    struct Table {
      int odd[kPeriod + kChunk];
    } table{};
    for (int j = 0; j < kPeriod + kChunk; ++j) table.odd[j] = (j / 6) % 2;
    return table;
  }();
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  Chunk chunk;
  const int position = first + frame.zebraPhase + row;  // never negative
  for (int start = first; start < last; start += kChunk) {
    const int count = last - start < kChunk ? last - start : kChunk;
    const float* pixels = in + 4 * static_cast<std::ptrdiff_t>(start);
    float* results = out + 4 * static_cast<std::ptrdiff_t>(start);
    const int* odd = kOddBands.odd + (position + (start - first)) % kPeriod;
    splitChannels(pixels, count, chunk);
    for (int i = 0; i < count; ++i) {
      const Rgb scope = colourOf(odd[i] != 0, chunk.r[i], chunk.g[i], chunk.b[i]);
      chunk.scopeR[i] = scope.r;
      chunk.scopeG[i] = scope.g;
      chunk.scopeB[i] = scope.b;
    }
    blendChunk(chunk, results, count, keep, opacity);
  }
}

// Whether any lane of a mask is set.
inline bool anyLane(Int8 mask) {
  const Int8 folded = mask | __builtin_shufflevector(mask, mask, 4, 5, 6, 7, 0, 1, 2, 3);
  return (folded[0] | folded[1] | folded[2] | folded[3]) != 0;
}

// The skin check over [first, last), eight pixels at a time in registers: the place and the
// grey of every pixel, the gate and the tints only where some pixel of the eight is a
// candidate (most of a picture is not skin), then the blend. The last few pixels go one at a time.
inline void skinSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last) {
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  const float target = frame.skinTarget;
  int x = first;
  for (; x + 8 <= last; x += 8) {
    const Pixels8 source = loadPixels8(in + 4 * static_cast<std::ptrdiff_t>(x));
    const Float8 luma = rec709Luma(source.r, source.g, source.b);
    const Float8 v = clamp01(luma);
    const Float8 grey = skinGrey(v);
    const SkinPlaceOf<Float8> place = skinPlace(source.r, source.g, source.b, luma);
    RgbOf<Float8> scope{grey, grey, grey};
    if (anyLane(place.candidate)) {
      const SkinGateOf<Float8> gate = skinGate(place);
      const RgbOf<Float8> mixed = skinTint(source.r, source.g, source.b, v, target, gate.weight, grey);
      scope = {gate.tinted ? mixed.r : grey, gate.tinted ? mixed.g : grey, gate.tinted ? mixed.b : grey};
    }
    storePixels8(out + 4 * static_cast<std::ptrdiff_t>(x),
                 {keep * source.r + opacity * scope.r, keep * source.g + opacity * scope.g,
                  keep * source.b + opacity * scope.b, source.a});
  }
  blendSpan(frame, in, out, x, last, [target](int, float r, float g, float b) {
    const float luma = rec709Luma(r, g, b);
    return skinCheck(r, g, b, luma, clamp01(luma), target);
  });
}

// The source blended with itself, keep * c + opacity * c per colour channel with the alpha
// kept, as blendSpan does with the source as the colour; written over the interleaved
// channels, so that the loop vectorises across pixels.
inline void selfBlendSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last) {
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  const std::ptrdiff_t end = 4 * static_cast<std::ptrdiff_t>(last);
  for (std::ptrdiff_t i = 4 * static_cast<std::ptrdiff_t>(first); i < end; ++i) {
    const float c = in[i];
    const float blended = keep * c + opacity * c;
    out[i] = (i & 3) == 3 ? c : blended;
  }
}

// Paints the mode's colour over [first, last) of display row `row`.
inline void paintModeSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                          int row) {
  switch (frame.mode) {
    case 0:
      zoneSpan(frame, in, out, first, last, kFalseColors,
               [bands = frame.falseColor](float v) { return falseColorBand(v, bands); });
      break;
    case 1:
      zoneSpan(frame, in, out, first, last, kStopColors, [](float v) { return stopBand(v); });
      break;
    case 2:
      skinSpan(frame, in, out, first, last);
      break;
    case 3:
      chunkedSpan(frame, in, out, first, last, row,
                  [high = frame.highClip, low = frame.lowClip](bool odd, float r, float g, float b) {
                    return clippingZebra(Rgb{r, g, b}, clamp01(rec709Luma(r, g, b)), odd, high, low);
                  });
      break;
    case 4:
      chunkedSpan(
          frame, in, out, first, last, row,
          [ceiling = frame.gamutCeiling, divisor = frame.gamutDivisor](bool, float r, float g, float b) {
            return gamutGuard(r, g, b, clamp01(rec709Luma(r, g, b)), ceiling, divisor);
          });
      break;
    default:  // the histogram mode keeps the picture outside its box: a plain blend
      selfBlendSpan(frame, in, out, first, last);
      break;
  }
}

}  // namespace
}  // namespace Tessaro::Scope
