// Canonical and pixel rectangles.
#include "ofxhost/coordinates.h"

#include <algorithm>
#include <cmath>

namespace ofxhost {

namespace {

// Converts between canonical rectangles and pixel rectangles; x is divided by the pixel aspect
// ratio on the way to pixels and y is not. Call usableRect before pixelRect on a plug-in's
// rectangle, because a cast to int is undefined for values that do not fit.
constexpr double kWholeTolerance = 1e-6;
// Pixel coordinates a plug-in's rectangle may reach: far beyond any image, well inside int.
constexpr double kPixelLimit = 1 << 28;

// Absorbs rounding error before floor and ceil: 100.0000001 becomes 100, where ceil alone would
// give 101.
double snapped(double v) {
  const double whole = std::round(v);
  return std::fabs(v - whole) < kWholeTolerance ? whole : v;
}

int lower(double v) { return static_cast<int>(std::floor(snapped(v))); }
int upper(double v) { return static_cast<int>(std::ceil(snapped(v))); }

}  // namespace

// Infinite, NaN and inverted rectangles are refused; empty ones pass.
bool usableRect(const OfxRectD& r, double scale, double pixelAspect) {
  const double xs[2] = {r.x1 * scale / pixelAspect, r.x2 * scale / pixelAspect};
  const double ys[2] = {r.y1 * scale, r.y2 * scale};
  for (double v : {xs[0], xs[1], ys[0], ys[1]})
    if (!std::isfinite(v) || std::fabs(v) > kPixelLimit) return false;
  return r.x1 <= r.x2 && r.y1 <= r.y2;
}

// Rounds outwards to cover the whole area: 0.3 to 9.2 becomes 0 to 10.
OfxRectI pixelRect(const OfxRectD& r, double scale, double pixelAspect) {
  return {lower(r.x1 * scale / pixelAspect), lower(r.y1 * scale), upper(r.x2 * scale / pixelAspect),
          upper(r.y2 * scale)};
}

OfxRectD canonicalRect(const OfxRectI& r, double scale, double pixelAspect) {
  return {r.x1 * pixelAspect / scale, r.y1 / scale, r.x2 * pixelAspect / scale, r.y2 / scale};
}

// A positive length never scales to 0; 5 pixels at 0.5 give 3.
int scaledLength(int pixels, double scale) { return pixels <= 0 ? 0 : std::max(1, upper(pixels * scale)); }

OfxRectI intersection(const OfxRectI& a, const OfxRectI& b) {
  OfxRectI r{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
  // Disjoint inputs collapse to an empty rectangle, not an inverted one.
  if (r.x2 < r.x1) r.x2 = r.x1;
  if (r.y2 < r.y1) r.y2 = r.y1;
  return r;
}

OfxRectD intersection(const OfxRectD& a, const OfxRectD& b) {
  OfxRectD r{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
  if (r.x2 < r.x1) r.x2 = r.x1;
  if (r.y2 < r.y1) r.y2 = r.y1;
  return r;
}

OfxRectD unionOf(const OfxRectD& a, const OfxRectD& b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

bool isEmpty(const OfxRectI& r) { return r.x2 <= r.x1 || r.y2 <= r.y1; }

}  // namespace ofxhost
