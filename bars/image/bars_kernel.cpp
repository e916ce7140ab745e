// The bars' per-frame constants, and the row functions: the fast row (bars_fast_rows.h)
// through the build this processor runs, and the full formula at every pixel.
#include "bars_kernel.h"

#include <cstddef>

#include "bars_shade.h"
#include "source_rows.h"

namespace Tessaro::Bars {

// guides is built from geometry, so geometry must stay declared before it: members are initialised
// in declaration order, whatever this list says.
BarsKernel::BarsKernel(int width, int height, const BarsParams& params)
    : geometry(frameGeometry(width, height, params)), guides(guideFrame(geometry, params)) {
  const FrameGeometry& g = geometry;
  if (g.reframing) {
    columnRuns = Bars::columnRuns(g.width, g.dx);
  }
  if (guides.enabled && guides.index != 4) {
    const auto width = static_cast<std::size_t>(g.width);
    // A row needs only its own bits to pick its line of the table: at width 1920, row bits 3 and
    // column 10 are entry 5770.
    guideColours.resize(kGuideRowBitValues * width);
    for (int x = 0; x < g.width; ++x) {
      const std::uint8_t column = guideColumnBits(guides, x, axisDistance(x, g.cx));
      for (std::size_t row = 0; row < kGuideRowBitValues; ++row) {
        guideColours[row * width + static_cast<std::size_t>(x)] =
            guideColourOfBits(guides.index, column, static_cast<std::uint8_t>(row));
      }
    }
    for (std::size_t row = 0; row < kGuideRowBitValues; ++row) {
      guideLineStart[row] = guideLines.size();
      const GuideColour* colours = guideColours.data() + row * width;
      for (int x = 0; x < g.width; ++x) {
        if (colours[x] == GuideColour::None) continue;
        // The size test keeps a run of the previous row bits from being extended when its end
        // happens to equal x. Coloured columns 4, 5 and 6 become one run {4, 7}, even where their
        // colours differ, as a run holds no colour.
        if (guideLines.size() > guideLineStart[row] && guideLines.back().end == x) {
          ++guideLines.back().end;
        } else {
          guideLines.push_back({x, x + 1});
        }
      }
    }
    // The closing entry gives the last row bits an end, so the b + 1 lookup holds for b = 15.
    guideLineStart[kGuideRowBitValues] = guideLines.size();
  }
  barKeep = splat(1.0f - g.opacity);
  barTint = Float4{g.opacity * g.matte[0], g.opacity * g.matte[1], g.opacity * g.matte[2], 0.0f};
  guideAlpha = splat(guides.alpha);
  guideKeep = splat(1.0f - guides.alpha);
}

template <typename Rows>
void BarsKernel::row(Rows& rows, int y, float* out) const {
  if (geometry.reframing) {
    const Tap tap = reframeTap(y, geometry.dy, geometry.height);
    // This pointer is still in use after the second rows.row call, so a row source must keep both
    // rows valid at once.
    const float* below = rows.row(tap.first);
    fastRow(*this, below, rows.row(tap.second), y, out);
  } else {
    const float* own = rows.row(y);
    fastRow(*this, own, own, y, out);
  }
}

void BarsKernel::plainRow(const FloatImage& source, int y, float* out) const {
  const FrameGeometry& g = geometry;
  const Tap rowTap = reframeTap(y, g.dy, g.height);
  const float ay = axisDistance(y, g.cy);
  for (int x = 0; x < g.width; ++x) {
    float* rgba = out + static_cast<std::ptrdiff_t>(x) * 4;
    if (g.reframing) {
      sampleBilinear(source, reframeTap(x, g.dx, g.width), rowTap, rgba);
    } else {
      for (int c = 0; c < 4; ++c) rgba[c] = source.pixel(x, y)[c];
    }
    // x and y are output positions, so the window and guides stay put while the reframed picture
    // moves under them.
    shade(g, guides, x, y, axisDistance(x, g.cx), ay, rgba);
  }
}

// The two row sources: whole working images, and a render's rows.
template void BarsKernel::row(const FloatImage& rows, int y, float* out) const;
template void BarsKernel::row(SourceRows& rows, int y, float* out) const;

}  // namespace Tessaro::Bars
