// Pictures on their way into host images as a production host prepares them: scaled to a
// render scale (proxy and draft renders), cut to a region, converted between depths and
// component layouts.
#pragma once

#include "ofxhost/image.h"

namespace ofxhost {

// The picture at a render scale (0 < scale <= 1): scaledLength() pixels per side, each the
// area-weighted mean of the pixels it covers (a box filter). Scale 1 returns the picture
// unchanged, value for value.
PixelBuffer scaledPicture(const PixelBuffer& picture, double scale);

// Fills an image whose bounds lie within the picture's (0, 0, width, height): picture row 0
// is the top row (height - 1); RGB images drop alpha. Pixels of the bounds outside the
// picture stay zero.
void copyPictureInto(const PixelBuffer& picture, HostImage& image);

// Copies the overlap of two images pixel by pixel, converting depth and components (alpha
// 1 where the source has none); the rest of `to` becomes zero (transparent black).
void copyImageInto(const HostImage& from, HostImage& to);

}  // namespace ofxhost
