// The loops that paint a mode's colour over a span of one row, blended with the source.
// Included by one file per instruction set (scope_mode_span_baseline.cpp, scope_mode_span_avx2.cpp),
// each compiled with its own target options; everything here has internal linkage, so the
// copies never merge at link time. The values are those of the per-pixel functions in
// scope_modes.h and scope_zones.h; only the order of the work differs.
//
// The modes run in chunks of columns, in loops the compiler vectorises: the zone modes take
// the clamped lumas, then the band indices, then look up and blend; the skin check, the
// zebras and the gamut guard split the chunk's channels, compute the colours with their
// branch-free pixel functions, then blend.
//
// Not-a-number policy: the blend always multiplies the source by 1 - opacity, so a
// not-a-number source channel stays not a number, also at opacity 1.
#pragma once

#include <cstddef>

#include "scope_blend_span.h"
#include "scope_frame.h"
#include "scope_modes.h"
#include "scope_pixel.h"
#include "scope_zones.h"

namespace Tessaro::Scope {
namespace {

constexpr int kChunk = 64;

// The zone colour of each pixel, `palette[bandOf(v)]`, blended over [first, last).
template <typename BandOf>
inline void zoneSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                     const Rgb* palette, BandOf&& bandOf) {
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  float v[kChunk];
  int band[kChunk];
  for (int start = first; start < last; start += kChunk) {
    const int count = last - start < kChunk ? last - start : kChunk;
    const float* pixels = in + 4 * static_cast<std::ptrdiff_t>(start);
    float* results = out + 4 * static_cast<std::ptrdiff_t>(start);
    for (int i = 0; i < count; ++i) {
      v[i] = clamp01(rec709Luma(pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2]));
    }
    for (int i = 0; i < count; ++i) band[i] = bandOf(v[i]);
    for (int i = 0; i < count; ++i) {
      const float* pixel = pixels + 4 * i;
      float* result = results + 4 * i;
      const Rgb& zone = palette[band[i]];
      result[0] = keep * pixel[0] + opacity * zone.r;
      result[1] = keep * pixel[1] + opacity * zone.g;
      result[2] = keep * pixel[2] + opacity * zone.b;
      result[3] = pixel[3];
    }
  }
}

// One chunk of a row split into channel arrays, with the scope colour beside it.
struct Chunk {
  float r[kChunk];
  float g[kChunk];
  float b[kChunk];
  float scopeR[kChunk];
  float scopeG[kChunk];
  float scopeB[kChunk];
};

inline void splitChannels(const float* pixels, int count, Chunk& chunk) {
  for (int i = 0; i < count; ++i) {
    chunk.r[i] = pixels[4 * i];
    chunk.g[i] = pixels[4 * i + 1];
    chunk.b[i] = pixels[4 * i + 2];
  }
}

inline void blendChunk(const Chunk& chunk, const float* pixels, float* results, int count, float keep,
                       float opacity) {
  for (int i = 0; i < count; ++i) {
    float* result = results + 4 * i;
    result[0] = keep * chunk.r[i] + opacity * chunk.scopeR[i];
    result[1] = keep * chunk.g[i] + opacity * chunk.scopeG[i];
    result[2] = keep * chunk.b[i] + opacity * chunk.scopeB[i];
    result[3] = pixels[4 * i + 3];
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
    blendChunk(chunk, pixels, results, count, keep, opacity);
  }
}

// The skin check over [first, last): the gate of every pixel of a chunk first, then the
// tints only in chunks where some pixel is tinted (most of a picture is not skin).
inline void skinSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last) {
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  const float target = frame.skinTarget;
  Chunk chunk;
  float v[kChunk];
  float weight[kChunk];
  int tinted[kChunk];
  for (int start = first; start < last; start += kChunk) {
    const int count = last - start < kChunk ? last - start : kChunk;
    const float* pixels = in + 4 * static_cast<std::ptrdiff_t>(start);
    float* results = out + 4 * static_cast<std::ptrdiff_t>(start);
    splitChannels(pixels, count, chunk);
    int anyTinted = 0;
    for (int i = 0; i < count; ++i) {
      const float luma = rec709Luma(chunk.r[i], chunk.g[i], chunk.b[i]);
      v[i] = clamp01(luma);
      const SkinGate gate = skinGate(chunk.r[i], chunk.g[i], chunk.b[i], luma);
      weight[i] = gate.weight;
      tinted[i] = gate.tinted;
      anyTinted |= tinted[i];
      const float grey = skinGrey(v[i]);
      chunk.scopeR[i] = grey;
      chunk.scopeG[i] = grey;
      chunk.scopeB[i] = grey;
    }
    if (anyTinted) {
      for (int i = 0; i < count; ++i) {
        const float grey = chunk.scopeR[i];
        const Rgb mixed = skinTint(chunk.r[i], chunk.g[i], chunk.b[i], v[i], target, weight[i], grey);
        chunk.scopeR[i] = tinted[i] ? mixed.r : grey;
        chunk.scopeG[i] = tinted[i] ? mixed.g : grey;
        chunk.scopeB[i] = tinted[i] ? mixed.b : grey;
      }
    }
    blendChunk(chunk, pixels, results, count, keep, opacity);
  }
}

// Paints the mode's colour over [first, last) of display row `row`.
inline void paintModeSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last, int row) {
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
      blendSpan(frame, in, out, first, last, [](int, float r, float g, float b) { return Rgb{r, g, b}; });
      break;
  }
}

}  // namespace
}  // namespace Tessaro::Scope
