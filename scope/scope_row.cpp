// scopeRow. The mode is chosen once per row, and each mode runs its own tight loop over the
// columns outside the row's overlay span; the overlay span (scale bar or histogram box)
// runs the overlay's pixel function. The order of layers is: source, mode colour or
// histogram box, scale bar, blend with the source.
//
// The modes run in chunks of columns, in loops the compiler vectorises: the zone modes take
// the clamped lumas, then the band indices, then look up and blend; the skin check, the
// zebras and the gamut guard split the chunk's channels, compute the colours with their
// branch-free pixel functions, then blend. The histogram mode's plain blend runs per pixel. The values are
// those of the per-pixel functions; only the order of the work differs.
//
// Not-a-number policy: the blend always multiplies the source by 1 - opacity, so a
// not-a-number source channel stays not a number, also at opacity 1.
#include "scope_row.h"

#include "scope_modes.h"

namespace Tessaro::Scope {

namespace {

// Blends the colours picked by `colourOf(x, r, g, b)` over the columns [first, last). The
// mode lambdas hold copies of the frame's values: the stores to the row could otherwise
// alias them and force a reload per pixel.
template <typename ColourOf>
inline void blendSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last,
                      ColourOf&& colourOf) {
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  for (int x = first; x < last; ++x) {
    const float* pixel = in + 4 * static_cast<std::ptrdiff_t>(x);
    float* result = out + 4 * static_cast<std::ptrdiff_t>(x);
    const float r = pixel[0];
    const float g = pixel[1];
    const float b = pixel[2];
    const Rgb scope = colourOf(x, r, g, b);
    result[0] = keep * r + opacity * scope.r;
    result[1] = keep * g + opacity * scope.g;
    result[2] = keep * b + opacity * scope.b;
    result[3] = pixel[3];
  }
}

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

// The colours `colourOf(odd, r, g, b)` blended over [first, last), a chunk at a time, where
// `odd` says whether the column lies in an odd six-pixel zebra band of display row `row`
// (stepped along the row, so no division per pixel keeps the loop from vectorising).
template <typename ColourOf>
inline void chunkedSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last, int row,
                        ColourOf&& colourOf) {
  const float keep = frame.keep;
  const float opacity = frame.opacity;
  float r[kChunk];
  float g[kChunk];
  float b[kChunk];
  float scopeR[kChunk];
  float scopeG[kChunk];
  float scopeB[kChunk];
  int odd[kChunk];
  const int position = first + frame.zebraPhase + row;  // never negative
  int band = position / 6;
  int step = position % 6;
  for (int start = first; start < last; start += kChunk) {
    const int count = last - start < kChunk ? last - start : kChunk;
    const float* pixels = in + 4 * static_cast<std::ptrdiff_t>(start);
    float* results = out + 4 * static_cast<std::ptrdiff_t>(start);
    for (int i = 0; i < count; ++i) {
      r[i] = pixels[4 * i];
      g[i] = pixels[4 * i + 1];
      b[i] = pixels[4 * i + 2];
    }
    for (int i = 0; i < count; ++i) {
      odd[i] = band & 1;
      if (++step == 6) {
        step = 0;
        ++band;
      }
    }
    for (int i = 0; i < count; ++i) {
      const Rgb scope = colourOf(odd[i] != 0, r[i], g[i], b[i]);
      scopeR[i] = scope.r;
      scopeG[i] = scope.g;
      scopeB[i] = scope.b;
    }
    for (int i = 0; i < count; ++i) {
      float* result = results + 4 * i;
      result[0] = keep * r[i] + opacity * scopeR[i];
      result[1] = keep * g[i] + opacity * scopeG[i];
      result[2] = keep * b[i] + opacity * scopeB[i];
      result[3] = pixels[4 * i + 3];
    }
  }
}

// Runs the mode's colour over [first, last) for display row `row`.
void modeSpan(const ScopeFrame& frame, const float* in, float* out, int first, int last, int row) {
  switch (frame.mode) {
    case 0:
      zoneSpan(frame, in, out, first, last, kFalseColors,
               [bands = frame.falseColor](float v) { return falseColorBand(v, bands); });
      break;
    case 1:
      zoneSpan(frame, in, out, first, last, kStopColors, [](float v) { return stopBand(v); });
      break;
    case 2:
      chunkedSpan(frame, in, out, first, last, row,
                  [target = frame.skinTarget](bool, float r, float g, float b) {
                    const float luma = rec709Luma(r, g, b);
                    return skinCheck(r, g, b, luma, clamp01(luma), target);
                  });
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

void scopeRow(const ScopeFrame& frame, const FloatImage& source, FloatImage& destination, int y) {
  const int width = frame.width;
  const int row = displayRow(y, frame.height, frame.rowsBottomUp);
  const float* in = source.row(y);
  float* out = destination.row(y);

  if (frame.drawScale && scaleBarOnRow(frame.scaleBar, row)) {
    const ColumnSpan span = scaleBarColumns(frame.scaleBar);
    modeSpan(frame, in, out, 0, span.first, row);
    blendSpan(frame, in, out, span.first, span.last,
              [&frame, row](int x, float, float, float) { return scaleBarPixel(frame.scaleBar, x, row); });
    modeSpan(frame, in, out, span.last > span.first ? span.last : span.first, width, row);
    return;
  }

  const HistogramBox& box = frame.histogramDisplay.box;
  if (frame.mode == 5 && row >= box.top && row < box.top + box.height) {
    const int first = box.left > 0 ? box.left : 0;
    const int end = box.left + box.width;
    const int last = end < width ? end : width;
    modeSpan(frame, in, out, 0, first, row);
    blendSpan(frame, in, out, first, last, [&frame, row, &box](int x, float r, float g, float b) {
      return histogramPixel(frame.histogramDisplay, x - box.left, row - box.top, r, g, b);
    });
    modeSpan(frame, in, out, last > first ? last : first, width, row);
    return;
  }

  modeSpan(frame, in, out, 0, width, row);
}

}  // namespace Tessaro::Scope
