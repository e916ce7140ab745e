// The bars' fast row. Per pixel, in this order: the source colour (sampled when reframing),
// the matte blend, the gold border, the guide, and the store of red, green and blue with
// the source alpha unchanged.
//
// It gives the same bits as the full formula (BarsKernel::plainRow), which it runs only
// across the window edge (bars_spans.h). Where the matte amount is exactly 0 the blend
// c * 1 + 0 * matte is c + 0 (kept, so that -0 turns into +0 as in the formula); where it is
// exactly the opacity the blend's two factors are per-frame constants. It works on whole
// pixels, tests guides through per-column and per-row bits, and uses the formula's own
// single-precision operations.
//
// Included by one file per instruction set (bars_fast_row_baseline.cpp,
// bars_fast_row_avx2.cpp), each compiled with its own target options; everything here has
// internal linkage, so the copies never merge at link time. The loops of the bars and of
// the window's inside take `Pixels` pixels a step, one (Float4) or two side by side in one
// AVX register (Float4x2); the last pixel of a span, the window edge and a pixel on a guide
// line go one at a time.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "bars_add_in_order.h"
#include "bars_float4.h"
#include "bars_kernel.h"
#include "bars_shade.h"
#include "bars_spans.h"

namespace Tessaro::Bars {
namespace {

using Float4x2 = float __attribute__((vector_size(32)));

// The vector of N pixels.
template <int N>
struct PixelVector;
template <>
struct PixelVector<1> {
  using type = Float4;
};
template <>
struct PixelVector<2> {
  using type = Float4x2;
};
template <int N>
using PixelsOf = typename PixelVector<N>::type;

// A loop step of N pixels, for the lambdas that paint one.
template <int N>
struct Step {};

template <int N>
inline PixelsOf<N> loadPixels(const float* at) {
  PixelsOf<N> value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <int N>
inline void storePixels(float* at, PixelsOf<N> value) {
  std::memcpy(at, &value, sizeof value);
}

// The same four channels for each of N pixels.
template <int N>
inline PixelsOf<N> forEachPixel(Float4 value) {
  if constexpr (N == 1) {
    return value;
  } else {
    return __builtin_shufflevector(value, value, 0, 1, 2, 3, 0, 1, 2, 3);
  }
}

// The pixel at `at` and, for two, the one `step` floats further: in one load where that is
// the next pixel.
template <int N>
inline PixelsOf<N> pixelsFrom(const float* at, std::ptrdiff_t step) {
  if constexpr (N == 1) {
    return load4(at);
  } else {
    if (step == 4) return loadPixels<2>(at);
    return __builtin_shufflevector(load4(at), load4(at + step), 0, 1, 2, 3, 4, 5, 6, 7);
  }
}

// `rgb` with every pixel's alpha lane of `from`, bits unchanged.
template <int N>
inline PixelsOf<N> withAlphaOf(PixelsOf<N> rgb, PixelsOf<N> from) {
  if constexpr (N == 1) {
    return keepAlpha(rgb, from);
  } else {
    return __builtin_shufflevector(rgb, from, 0, 1, 2, 11, 4, 5, 6, 15);
  }
}

inline float* pixelOf(float* row, int x) { return row + static_cast<std::ptrdiff_t>(x) * 4; }

// A row's own pixels, when not reframing.
struct OwnPixels {
  template <int N>
  PixelsOf<N> fetch(int x) const {
    return loadPixels<N>(row + 4 * static_cast<std::ptrdiff_t>(x));
  }
  const float* row;
};

// The bilinear samples of one run of columns (ColumnRun) between the two source rows
// around a reframed row. The formula's order: rows first, then the blend between them, per
// channel, each sum in order (bars_add_in_order.h). The run's values are copies, which the compiler may keep
// in registers across the row's stores.
struct RunSamples {
  template <int N>
  PixelsOf<N> fetch(int x) const {
    const std::ptrdiff_t at = first + step * (x - begin);
    const PixelsOf<N> k = forEachPixel<N>(keep);
    const PixelsOf<N> w = forEachPixel<N>(weight);
    const PixelsOf<N> fromBelow =
        addInOrder(k * pixelsFrom<N>(below + at, step), w * pixelsFrom<N>(below + at + gap, step));
    const PixelsOf<N> fromAbove =
        addInOrder(k * pixelsFrom<N>(above + at, step), w * pixelsFrom<N>(above + at + gap, step));
    return addInOrder(rowKeep * fromBelow, rowWeight * fromAbove);
  }
  int begin;
  std::ptrdiff_t first;
  std::ptrdiff_t step;
  std::ptrdiff_t gap;
  Float4 keep;
  Float4 weight;
  float rowKeep;
  float rowWeight;
  const float* below;
  const float* above;
};

// paint(Step<N>{}, x, samples) over [first, last): N pixels a step while N fit, then one at a
// time.
template <int N, typename Samples, typename Paint>
inline void stepAcross(int first, int last, const Samples& samples, Paint& paint) {
  int x = first;
  if constexpr (N > 1) {
    for (; x + N <= last; x += N) paint(Step<N>{}, x, samples);
  }
  for (; x < last; ++x) paint(Step<1>{}, x, samples);
}

// Where the pixels of one row come from: the row itself, or the samples between the two
// source rows around it, run by run.
template <bool Reframing>
struct FastSource {
  FastSource(const BarsKernel& kernel, const float* below, const float* above, int y)
      : runs(kernel.columnRuns), below(below), above(above) {
    if constexpr (Reframing) {
      const FrameGeometry& g = kernel.geometry;
      const Tap row = reframeTap(y, g.dy, g.height);
      rowKeep = row.keep;
      rowWeight = row.weight;
    }
  }

  // paint(Step<N>{}, x, samples) over columns [first, last), where samples.fetch<N>(x) gives
  // the source colours of pixels x to x + N - 1.
  template <int N, typename Paint>
  void across(int first, int last, Paint paint) const {
    if constexpr (!Reframing) {
      stepAcross<N>(first, last, OwnPixels{below}, paint);
    } else {
      for (const ColumnRun& run : runs) {
        if (first >= last) break;
        if (run.end <= first) continue;
        const int end = run.end < last ? run.end : last;
        const RunSamples samples{run.begin,         run.first, run.step,  run.gap, splat(run.keep),
                                 splat(run.weight), rowKeep,   rowWeight, below,   above};
        stepAcross<N>(first, end, samples, paint);
        first = end;
      }
    }
  }

  const std::vector<ColumnRun>& runs;
  const float* below;
  const float* above;
  float rowKeep = 1.0f;
  float rowWeight = 0.0f;
};

template <int Pixels, bool Reframing>
inline void paintFastRowOf(const BarsKernel& kernel, const float* below, const float* above, int y,
                           float* out) {
  const FrameGeometry& g = kernel.geometry;
  const GuideFrame& guides = kernel.guides;
  const FastSource<Reframing> in(kernel, below, above, y);
  const float ay = axisDistance(y, g.cy);
  const RowSpans spans = rowSpans(g, ay);

  // Copies, which the compiler may keep in registers across the row's stores.
  const Float4 barKeep = kernel.barKeep;
  const Float4 barTint = kernel.barTint;
  const Float4 guideAlpha = kernel.guideAlpha;
  const Float4 guideKeep = kernel.guideKeep;

  const auto bars = [&]<int N>(Step<N>, int x, const auto& samples) {
    const PixelsOf<N> c = samples.template fetch<N>(x);
    storePixels<N>(pixelOf(out, x),
                   withAlphaOf<N>(c * forEachPixel<N>(barKeep) + forEachPixel<N>(barTint), c));
  };
  const auto inside = [&]<int N>(Step<N>, int x, const auto& samples) {
    const PixelsOf<N> c = samples.template fetch<N>(x);
    storePixels<N>(pixelOf(out, x), withAlphaOf<N>(c + 0.0f, c));
  };
  const auto edge = [&](Step<1>, int x, const auto& samples) {
    float rgba[4];
    store4(rgba, samples.template fetch<1>(x));
    shade(g, guides, x, y, axisDistance(x, g.cx), ay, rgba);
    store4(pixelOf(out, x), load4(rgba));
  };
  const auto guided = [&](int x, GuideColour colour, const auto& samples) {
    const Float4 c = samples.template fetch<1>(x);
    Float4 shaded = c + 0.0f;
    if (colour != GuideColour::None) {
      const float* line = colour == GuideColour::Amber ? kGuideAmber : kGuideWhite;
      shaded = guideAlpha * colour4(line, 0.0f) + guideKeep * shaded;
    }
    store4(pixelOf(out, x), keepAlpha(shaded, c));
  };

  in.template across<Pixels>(0, spans.outerLeft, bars);
  in.template across<1>(spans.outerLeft, spans.innerLeft, edge);
  if (!guides.enabled) {
    in.template across<Pixels>(spans.innerLeft, spans.innerRight, inside);
  } else if (guides.index == 4) {
    // The diagonals, tested at every pixel.
    in.template across<1>(spans.innerLeft, spans.innerRight, [&](Step<1>, int x, const auto& samples) {
      guided(x, guideColourAt(guides, x, y, axisDistance(x, g.cx), ay), samples);
    });
  } else {
    // The other guides from the per-frame table of this row's bits; the columns between
    // its lines go as the inside does.
    const std::size_t bits = guideRowBits(guides, y, ay);
    const GuideColour* colours = kernel.guideColours.data() + bits * static_cast<std::size_t>(g.width);
    const auto onLine = [&](Step<1>, int x, const auto& samples) { guided(x, colours[x], samples); };
    int x = spans.innerLeft;
    for (std::size_t i = kernel.guideLineStart[bits]; i < kernel.guideLineStart[bits + 1]; ++i) {
      const int begin = kernel.guideLines[i].begin > x ? kernel.guideLines[i].begin : x;
      const int end =
          kernel.guideLines[i].end < spans.innerRight ? kernel.guideLines[i].end : spans.innerRight;
      if (begin >= end) continue;
      in.template across<Pixels>(x, begin, inside);
      in.template across<1>(begin, end, onLine);
      x = end;
    }
    in.template across<Pixels>(x, spans.innerRight, inside);
  }
  in.template across<1>(spans.innerRight, spans.outerRight, edge);
  in.template across<Pixels>(spans.outerRight, g.width, bars);
}

// Row y with the loops taking `Pixels` pixels a step where they can.
template <int Pixels>
inline void paintFastRow(const BarsKernel& kernel, const float* below, const float* above, int y,
                         float* out) {
  if (kernel.geometry.reframing) {
    paintFastRowOf<Pixels, true>(kernel, below, above, y, out);
  } else {
    paintFastRowOf<Pixels, false>(kernel, below, above, y, out);
  }
}

}  // namespace
}  // namespace Tessaro::Bars
