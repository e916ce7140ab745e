// The per-frame geometry of the bars: the centred picture window of the target ratio, its
// corner radius, the soft edge, the bar opacity and colour, the reframe shift and the line
// width; and the signed distance of a pixel centre to the window's rounded rectangle.
//
// Every length is in pixels of the image it is computed for, so the effect follows the
// render scale by itself; only the 0.75-pixel feather floor, the 1-pixel line floor and the
// 0.05-pixel reframe threshold are absolute. All arithmetic is single precision, in the
// order written, so that every build gives the same bits.
//
// Non-square pixels: the window's ratio, its rounded corners, the soft edge and the border
// are laid out on the picture as displayed. Display units are pixels stretched to their
// on-screen shape, the larger side of a pixel being one unit, so each floor above is at
// least that many pixels along either axis. Window sizes and positions stay in pixels;
// the distance, radius, feather and line width are in units. With square pixels a unit is
// a pixel and every value is the one computed without them, bit for bit.
#pragma once

#include <cmath>

#include "bars_params.h"

namespace Tessaro::Bars {

constexpr float kRadiusPerRound = 0.14f;       // corner radius at cornerRound 1, per shorter window side
constexpr float kFeatherPerSoftness = 0.018f;  // soft-edge width at softness 1, per shorter window side
constexpr float kMinFeather = 0.75f;           // the soft edge never gets harder than this
constexpr float kMinFeatherDivisor = 0.00001f;
constexpr float kLineWidthPerRow = 0.0017361111f;  // about 1 / 576
constexpr float kMinLineWidth = 1.0f;
constexpr float kReframeThreshold = 0.05f;  // shifts up to this many pixels are ignored
// Pixel aspect ratios used as given; outside this they are clamped, and a ratio that is not
// a positive number counts as square.
constexpr float kMinPixelAspect = 0.01f;
constexpr float kMaxPixelAspect = 100.0f;

struct FrameGeometry {
  int width = 0;
  int height = 0;
  float unitsPerColumn = 1.0f;  // display units across one pixel
  float unitsPerRow = 1.0f;     // ... and up one pixel
  float ratio = 0.0f;           // target width / height, as displayed
  float frameAspect = 0.0f;     // width / max(height, 1), as displayed
  float winW = 0.0f;            // window width and height in pixels
  float winH = 0.0f;
  float displayWinW = 0.0f;  // ... and in display units
  float displayWinH = 0.0f;
  float cx = 0.0f;  // window centre, always the frame centre
  float cy = 0.0f;
  float hw = 0.0f;  // window half width and half height
  float hh = 0.0f;
  float minSide = 0.0f;  // shorter window side, in units
  float radius = 0.0f;   // corner radius asked for, in units
  float feather = 0.0f;  // soft-edge width, in units
  float opacity = 0.0f;  // bar opacity in [0, 1]
  float dx = 0.0f;       // reframe shift; positive moves the picture right and up
  float dy = 0.0f;
  bool reframing = false;
  float matte[3] = {0.0f, 0.0f, 0.0f};  // bar colour in [0, 1]
  float lineWidth = 0.0f;               // half width of the border and of guide lines, in units
  bool border = false;

  // Derived once for the distance and the matte, in units.
  float cornerRadius = 0.0f;  // the radius used: min(half window width, half height, radius)
  float straightX = 0.0f;     // half window width - cornerRadius: where the corner arcs start
  float straightY = 0.0f;     // half window height - cornerRadius
  float halfFeather = 0.0f;
  float featherDivisor = 0.0f;  // max(feather, 0.00001)
};

FrameGeometry frameGeometry(int width, int height, const BarsParams& params);

// Distance of a pixel-centre coordinate from the frame centre along one axis.
inline float axisDistance(int pixel, float centre) {
  return std::fabs(static_cast<float>(pixel) + 0.5f - centre);
}

// Signed distance in display units from a pixel centre ax and ay pixels from the centre to
// the window's rounded rectangle: negative inside, 0 on the edge.
inline float windowDistance(const FrameGeometry& g, float ax, float ay) {
  const float qx = ax * g.unitsPerColumn - g.straightX;
  const float qy = ay * g.unitsPerRow - g.straightY;
  const float ox = qx > 0.0f ? qx : 0.0f;
  const float oy = qy > 0.0f ? qy : 0.0f;
  const float inside = qx > qy ? qx : qy;
  return std::sqrt(ox * ox + oy * oy) + (inside < 0.0f ? inside : 0.0f) - g.cornerRadius;
}

}  // namespace Tessaro::Bars
