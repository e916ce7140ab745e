// The bars' row functions. Per pixel, in this order: the source colour (sampled when
// reframing), the matte blend, the gold border, the guide, and the store of red, green and
// blue with the source alpha unchanged.
//
// The fast row gives the same bits as the full formula. It runs the full formula only
// across the window edge (bars_spans.h). Where the matte amount is exactly 0 the blend
// c * 1 + 0 * matte is c + 0 (kept, so that -0 turns into +0 as in the formula); where it is
// exactly the opacity the blend's two factors are per-frame constants. It works on whole
// pixels (Float4) and tests guides through per-column and per-row bits, all with the
// formula's own single-precision operations.
#include "bars_kernel.h"

#include <cstddef>

#include "bars_matte.h"
#include "bars_spans.h"
#include "source_rows.h"

namespace Tessaro::Bars {
namespace {

// The full per-pixel formula on the red, green and blue of one pixel.
inline void shade(const FrameGeometry& g, const GuideFrame& guides, int x, int y, float ax, float ay,
                  float* rgb) {
  const float d = windowDistance(g, ax, ay);
  blendMatte(g, matteAmount(g, d), rgb);
  if (g.border && onBorder(g, d)) blendBorder(borderWeight(g, d), rgb);
  if (guides.enabled && d < 0.0f) {
    const GuideColour colour = guideColourAt(guides, x, y, ax, ay);
    if (colour != GuideColour::None) blendGuide(guides, colour, rgb);
  }
}

inline float* pixelOf(float* row, int x) { return row + static_cast<std::ptrdiff_t>(x) * 4; }
inline const float* pixelOf(const float* row, int x) { return row + static_cast<std::ptrdiff_t>(x) * 4; }

// Where the pixels of one row come from: the row itself, or the bilinear samples between two
// source rows.
template <bool Reframing>
struct RowSource {
  template <typename Rows>
  RowSource(Rows& rows, const BarsKernel& kernel, const FrameGeometry& g, int y)
      : sampling(kernel.columnSampling.data()), dx(g.dx), width(g.width) {
    if constexpr (Reframing) {
      row = reframeTap(y, g.dy, g.height);
      below = rows.row(row.first);
      above = rows.row(row.second);
      rowKeep = splat(row.keep);
      rowWeight = splat(row.weight);
    } else {
      own = rows.row(y);
    }
  }

  // The formula's order: rows first, then the blend between them, per channel.
  Float4 fetch(int x) const {
    if constexpr (Reframing) {
      const ColumnSampling& c = sampling[x];
      return rowKeep * (c.keep * load4(below + c.first) + c.weight * load4(below + c.second)) +
             rowWeight * (c.keep * load4(above + c.first) + c.weight * load4(above + c.second));
    } else {
      return load4(pixelOf(own, x));
    }
  }

  // The scalar reference of the same sample.
  void fetchPlain(const FloatImage& source, int x, float* rgba) const {
    if constexpr (Reframing) {
      sampleBilinear(source, reframeTap(x, dx, width), row, rgba);
    } else {
      const float* p = pixelOf(own, x);
      for (int c = 0; c < 4; ++c) rgba[c] = p[c];
    }
  }

  const float* own = nullptr;
  const ColumnSampling* sampling;
  float dx;
  int width;
  Tap row;
  const float* below = nullptr;
  const float* above = nullptr;
  Float4 rowKeep = splat(1.0f);
  Float4 rowWeight = splat(0.0f);
};

}  // namespace

BarsKernel::BarsKernel(int width, int height, const BarsParams& params)
    : geometry(frameGeometry(width, height, params)), guides(guideFrame(geometry, params)) {
  const FrameGeometry& g = geometry;
  if (g.reframing) {
    columnSampling = columnSamplings(g.width, g.dx);
  }
  if (guides.enabled && guides.index != 4) {
    const auto width = static_cast<std::size_t>(g.width);
    guideColours.resize(kGuideRowBitValues * width);
    for (int x = 0; x < g.width; ++x) {
      const std::uint8_t column = guideColumnBits(guides, x, axisDistance(x, g.cx));
      for (std::size_t row = 0; row < kGuideRowBitValues; ++row) {
        guideColours[row * width + static_cast<std::size_t>(x)] =
            guideColourOfBits(guides.index, column, static_cast<std::uint8_t>(row));
      }
    }
  }
  barKeep = splat(1.0f - g.opacity);
  barTint = Float4{g.opacity * g.matte[0], g.opacity * g.matte[1], g.opacity * g.matte[2], 0.0f};
  guideAlpha = splat(guides.alpha);
  guideKeep = splat(1.0f - guides.alpha);
}

template <typename Rows>
void BarsKernel::row(Rows& rows, int y, float* out) const {
  if (geometry.reframing) {
    fastRow<true>(rows, y, out);
  } else {
    fastRow<false>(rows, y, out);
  }
}

void BarsKernel::plainRow(const FloatImage& source, int y, float* out) const {
  if (geometry.reframing) {
    fullRow<true>(source, y, out);
  } else {
    fullRow<false>(source, y, out);
  }
}

template <bool Reframing>
void BarsKernel::fullRow(const FloatImage& source, int y, float* out) const {
  const FrameGeometry& g = geometry;
  const RowSource<Reframing> in(source, *this, g, y);
  const float ay = axisDistance(y, g.cy);
  for (int x = 0; x < g.width; ++x) {
    float rgba[4];
    in.fetchPlain(source, x, rgba);
    shade(g, guides, x, y, axisDistance(x, g.cx), ay, rgba);
    for (int c = 0; c < 4; ++c) pixelOf(out, x)[c] = rgba[c];
  }
}

template <bool Reframing, typename Rows>
void BarsKernel::fastRow(Rows& rows, int y, float* out) const {
  const FrameGeometry& g = geometry;
  const RowSource<Reframing> in(rows, *this, g, y);
  const float ay = axisDistance(y, g.cy);
  const RowSpans spans = rowSpans(g, ay);

  const auto bars = [&](int first, int last) {
    for (int x = first; x < last; ++x) {
      const Float4 c = in.fetch(x);
      store4(pixelOf(out, x), keepAlpha(c * barKeep + barTint, c));
    }
  };
  const auto edge = [&](int first, int last) {
    for (int x = first; x < last; ++x) {
      float rgba[4];
      store4(rgba, in.fetch(x));
      shade(g, guides, x, y, axisDistance(x, g.cx), ay, rgba);
      store4(pixelOf(out, x), load4(rgba));
    }
  };
  const Float4 zero = splat(0.0f);

  bars(0, spans.outerLeft);
  edge(spans.outerLeft, spans.innerLeft);
  if (!guides.enabled) {
    for (int x = spans.innerLeft; x < spans.innerRight; ++x) {
      const Float4 c = in.fetch(x);
      store4(pixelOf(out, x), keepAlpha(c + zero, c));
    }
  } else {
    const auto guided = [&](int x, GuideColour colour) {
      const Float4 c = in.fetch(x);
      Float4 shaded = c + zero;
      if (colour != GuideColour::None) {
        const float* line = colour == GuideColour::Amber ? kGuideAmber : kGuideWhite;
        shaded = guideAlpha * colour4(line, 0.0f) + guideKeep * shaded;
      }
      store4(pixelOf(out, x), keepAlpha(shaded, c));
    };
    // Two loops, so that the one reading the guide colours from the per-frame table holds
    // no test of which guide it is.
    if (guides.index == 4) {
      for (int x = spans.innerLeft; x < spans.innerRight; ++x)
        guided(x, guideColourAt(guides, x, y, axisDistance(x, g.cx), ay));
    } else {
      const GuideColour* colours =
          guideColours.data() +
          static_cast<std::size_t>(guideRowBits(guides, y, ay)) * static_cast<std::size_t>(g.width);
      for (int x = spans.innerLeft; x < spans.innerRight; ++x) guided(x, colours[x]);
    }
  }
  edge(spans.innerRight, spans.outerRight);
  bars(spans.outerRight, g.width);
}

// The two row sources: whole working images, and a render's rows.
template void BarsKernel::row(const FloatImage& rows, int y, float* out) const;
// The template's body is in this source file, so a further row source type needs its own
// instantiation here to link.
template void BarsKernel::row(SourceRows& rows, int y, float* out) const;

}  // namespace Tessaro::Bars
