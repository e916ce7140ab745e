// Canonical and pixel coordinates as the API relates them: pixel x = canonical x times the
// render scale divided by the pixel aspect ratio, pixel y = canonical y times the render
// scale. Pixel rectangles round outwards, so a region never loses a partly covered pixel;
// values within a millionth of a whole number count as that number, so that a round trip
// through a pixel aspect ratio such as 0.9 does not grow a region by a pixel.
#pragma once

#include "ofxCore.h"

namespace ofxhost {

OfxRectI pixelRect(const OfxRectD& canonical, double scale, double pixelAspect);
OfxRectD canonicalRect(const OfxRectI& pixels, double scale, double pixelAspect);
// A picture's side at a render scale: whole pixels, rounded up (at least 1 for a side of 1 or more).
int scaledLength(int pixels, double scale);

// Whether a plug-in's rectangle can be turned into pixels: finite, not inverted, and inside
// the range of pixel coordinates at this scale and pixel aspect ratio.
bool usableRect(const OfxRectD& canonical, double scale, double pixelAspect);

OfxRectI intersection(const OfxRectI& a, const OfxRectI& b);
// The part of canonical region `a` inside `b`; an empty part keeps its lower corner. Sides of
// `a` flagged infinite (kOfxFlagInfiniteMin and kOfxFlagInfiniteMax) need no special case:
// they lie beyond every finite `b`. A NaN in `a` stays in the result.
OfxRectD intersection(const OfxRectD& a, const OfxRectD& b);
OfxRectD unionOf(const OfxRectD& a, const OfxRectD& b);
bool isEmpty(const OfxRectI& r);

}  // namespace ofxhost
