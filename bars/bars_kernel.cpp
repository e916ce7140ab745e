// The bars' row functions. Per pixel, in this order: the source colour (sampled when
// reframing), the matte blend, the gold border, the guide, and the store of red, green and
// blue with the source alpha unchanged.
//
// The fast row gives the same bits as the full formula: where the matte amount is exactly 0
// the blend is c * 1 + 0 * matte, which is c + 0 (kept, so that -0 turns into +0 as in the
// formula); where it is exactly the opacity the blend's factors are the per-frame
// barKeep and barTint.
#include "bars_kernel.h"

#include "bars_matte.h"
#include "bars_spans.h"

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

inline void store(const float* rgba, float* out) {
  out[0] = rgba[0];
  out[1] = rgba[1];
  out[2] = rgba[2];
  out[3] = rgba[3];
}

// The source colour of column x of a row: its own pixel, or the bilinear sample.
template <bool Reframing>
struct RowSource {
  const FloatImage& source;
  const float* pixels;  // the row's own pixels, when not reframing
  const Tap* columns;
  Tap row;

  void fetch(int x, float* rgba) const {
    if constexpr (Reframing) {
      sampleBilinear(source, columns[x], row, rgba);
    } else {
      const float* p = pixels + static_cast<std::ptrdiff_t>(x) * 4;
      rgba[0] = p[0];
      rgba[1] = p[1];
      rgba[2] = p[2];
      rgba[3] = p[3];
    }
  }
};

}  // namespace

BarsKernel::BarsKernel(const FloatImage& sourceImage, FloatImage& processedImage, const BarsParams& params)
    : source(sourceImage),
      processed(processedImage),
      geometry(frameGeometry(sourceImage.width, sourceImage.height, params)),
      guides(guideFrame(geometry, params)) {
  if (geometry.reframing) columnTaps = reframeColumnTaps(geometry.width, geometry.dx);
  barKeep = 1.0f - geometry.opacity;
  for (int c = 0; c < 3; ++c) barTint[c] = geometry.opacity * geometry.matte[c];
}

void BarsKernel::row(int y) const {
  if (geometry.reframing) {
    fastRow<true>(y);
  } else {
    fastRow<false>(y);
  }
}

void BarsKernel::plainRow(int y) const {
  if (geometry.reframing) {
    fullRow<true>(y);
  } else {
    fullRow<false>(y);
  }
}

template <bool Reframing>
void BarsKernel::fullRow(int y) const {
  const FrameGeometry& g = geometry;
  const RowSource<Reframing> in{source, source.row(y), columnTaps.data(),
                                Reframing ? reframeTap(y, g.dy, g.height) : Tap{}};
  float* out = processed.row(y);
  const float ay = axisDistance(y, g.cy);
  for (int x = 0; x < g.width; ++x) {
    float rgba[4];
    in.fetch(x, rgba);
    shade(g, guides, x, y, axisDistance(x, g.cx), ay, rgba);
    store(rgba, out + static_cast<std::ptrdiff_t>(x) * 4);
  }
}

template <bool Reframing>
void BarsKernel::fastRow(int y) const {
  const FrameGeometry& g = geometry;
  const RowSource<Reframing> in{source, source.row(y), columnTaps.data(),
                                Reframing ? reframeTap(y, g.dy, g.height) : Tap{}};
  float* out = processed.row(y);
  const float ay = axisDistance(y, g.cy);
  const RowSpans spans = rowSpans(g, ay);

  const auto bars = [&](int first, int last) {
    for (int x = first; x < last; ++x) {
      float rgba[4];
      in.fetch(x, rgba);
      for (int c = 0; c < 3; ++c) rgba[c] = rgba[c] * barKeep + barTint[c];
      store(rgba, out + static_cast<std::ptrdiff_t>(x) * 4);
    }
  };
  const auto edge = [&](int first, int last) {
    for (int x = first; x < last; ++x) {
      float rgba[4];
      in.fetch(x, rgba);
      shade(g, guides, x, y, axisDistance(x, g.cx), ay, rgba);
      store(rgba, out + static_cast<std::ptrdiff_t>(x) * 4);
    }
  };

  bars(0, spans.outerLeft);
  edge(spans.outerLeft, spans.innerLeft);
  if (guides.enabled) {
    for (int x = spans.innerLeft; x < spans.innerRight; ++x) {
      float rgba[4];
      in.fetch(x, rgba);
      for (int c = 0; c < 3; ++c) rgba[c] = rgba[c] + 0.0f;
      const GuideColour colour = guideColourAt(guides, x, y, axisDistance(x, g.cx), ay);
      if (colour != GuideColour::None) blendGuide(guides, colour, rgba);
      store(rgba, out + static_cast<std::ptrdiff_t>(x) * 4);
    }
  } else {
    for (int x = spans.innerLeft; x < spans.innerRight; ++x) {
      float rgba[4];
      in.fetch(x, rgba);
      for (int c = 0; c < 3; ++c) rgba[c] = rgba[c] + 0.0f;
      store(rgba, out + static_cast<std::ptrdiff_t>(x) * 4);
    }
  }
  edge(spans.innerRight, spans.outerRight);
  bars(spans.outerRight, g.width);
}

}  // namespace Tessaro::Bars
