// Transfers between host images and float working images. The way back also applies the
// master switch and the split wipe shared by both effects.
#pragma once

#include "float_image.h"
#include "host_pixels.h"
#include "integer_runs.h"
#include "ofxCore.h"

namespace Tessaro {

constexpr float kByteToFloat = 1.0f / 255.0f;
constexpr float kShortToFloat = 1.0f / 65535.0f;
constexpr float kFloatToByte = 255.0f;
constexpr float kFloatToShort = 65535.0f;
constexpr float kDividerGrey = 0.92f;

// Copies the image's pixels over `rect` into `out`, sized to the rectangle. Pixels of the
// rectangle outside the image's bounds become opaque black. Returns false, leaving `out`
// untouched, when the rectangle has no pixels.
bool unpackOfxImage(const OFX::Image* image, const OfxRectI& rect, FloatImage& out);

// Writes the pixels of `rect` of the image: columns left of the split come from `processed`
// when `active`, the rest from `source`, with a one-pixel grey divider at the split. Byte and
// short outputs are clamped to [0, 1] (NaN gives 0) and rounded; floats are stored as they
// are. Returns false, writing nothing, when the rectangle has no pixels. Both working images
// must cover the rectangle.
bool packOfxImage(const FloatImage& processed, const FloatImage& source, OFX::Image* image,
                  const OfxRectI& rect, float splitFraction, bool active);

// The split column of a rectangle `width` pixels wide: width * fraction rounded half away
// from zero, the fraction clamped to [0, 1] with NaN giving 0.
int splitColumn(int width, float splitFraction);

// Whether the divider is drawn at `split` in a rectangle `width` pixels wide.
inline bool dividerShown(bool active, int split, int width) {
  return active && split > 2 && split < width - 2;
}

// The composition of the way back, decided once per frame for a rectangle `width` wide.
struct PackPlan {
  int width = 0;
  int split = 0;
  bool active = false;
  bool divider = false;
  // Whether any column comes from the source: with the master switch off, or left of a
  // split inside the rectangle. Otherwise the source row is never read.
  bool readsSource() const { return !active || split < width; }
  // Whether any column comes from the processed picture.
  bool readsProcessed() const { return active && split > 0; }
};
PackPlan packPlan(int width, float splitFraction, bool active);

// The row functions of the two transfers, for pipelines that carry a frame a row at a time.
// Row y of `rect` (relative to rect.y1); the float rows hold the rectangle's width in RGBA.
//
// unpackRow writes every value of `out`: the image's pixels, opaque black where the image
// does not hold the pixel, and zeros throughout for a layout the transfers do not convert.
void unpackRow(const OFX::Image& image, const HostLayout& layout, const OfxRectI& rect, int y, float* out);

// Row y of `rect` in the image's own memory when it is already what unpackRow would write
// (float RGBA, the whole row inside the bounds, floats aligned); else null. A pipeline
// reads a source row there, or writes a processed row there, without a copy.
const float* floatRowInPlace(const OFX::Image& image, const HostLayout& layout, const OfxRectI& rect, int y);
float* floatRowInPlace(OFX::Image& image, const HostLayout& layout, const OfxRectI& rect, int y);
// packRow writes the image's pixels of the row from `processed` and `source` as the plan
// says; a row the plan does not read may be null, and a null `processed` leaves the
// processed columns as they are (written in place).
void packRow(const float* processed, const float* source, OFX::Image& image, const HostLayout& layout,
             const OfxRectI& rect, int y, const PackPlan& plan);

}  // namespace Tessaro
