// VeyraBars on the host's OpenCL device: one work item a pixel, computing the full per-pixel
// formula that BarsKernel::plainRow computes on the CPU (the fast rows are proved equal to
// it). Each function mirrors its CPU counterpart in bars/image, named beside it, with the same
// single-precision operations in the same order. Contraction into fused multiply-adds is off
// (the prelude's pragma), no native_ function is used, and the border and guide colours and
// the guide fractions come from the plug-in's own constants (the prelude defines them). The
// reframe reads the four source pixels it blends from the source buffer, opaque black where
// the source does not hold them, as the CPU's transfer into the working image makes them.

#define BARS_GUIDE_NONE 0
#define BARS_GUIDE_WHITE 1
#define BARS_GUIDE_AMBER 2

// bars_clamp.h: clamp01. NaN and -0 give +0.
float clamp01(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

// bars_geometry.h: axisDistance.
float axisDistance(int pixel, float centre) { return fabs((float)pixel + 0.5f - centre); }

// bars_geometry.h: windowDistance, in display units, negative inside.
float windowDistance(const BarsClFrame* g, float ax, float ay) {
  const float qx = ax * g->unitsPerColumn - g->straightX;
  const float qy = ay * g->unitsPerRow - g->straightY;
  const float ox = qx > 0.0f ? qx : 0.0f;
  const float oy = qy > 0.0f ? qy : 0.0f;
  const float inside = qx > qy ? qx : qy;
  return sqrt(ox * ox + oy * oy) + (inside < 0.0f ? inside : 0.0f) - g->cornerRadius;
}

// bars_matte.h: matteAmount, blendMatte.
float matteAmount(const BarsClFrame* g, float d) {
  const float t = clamp01((d + g->halfFeather) / g->featherDivisor);
  return g->opacity * t * t * (3.0f - 2.0f * t);
}

float4 blendMatte(const BarsClFrame* g, float m, float4 rgba) {
  rgba.x = rgba.x * (1.0f - m) + m * g->matte[0];
  rgba.y = rgba.y * (1.0f - m) + m * g->matte[1];
  rgba.z = rgba.z * (1.0f - m) + m * g->matte[2];
  return rgba;
}

// bars_matte.h: onBorder, borderWeight, blendBorder.
bool onBorder(const BarsClFrame* g, float d) { return !(fabs(d) > g->lineWidth); }

float borderWeight(const BarsClFrame* g, float d) {
  return (1.0f - fabs(d) / g->lineWidth) * BARS_BORDER_STRENGTH;
}

float4 blendBorder(float k, float4 rgba) {
  rgba.x = rgba.x * (1.0f - k) + k * BARS_GOLD_R;
  rgba.y = rgba.y * (1.0f - k) + k * BARS_GOLD_G;
  rgba.z = rgba.z * (1.0f - k) + k * BARS_GOLD_B;
  return rgba;
}

// bars_guides.cpp: nearFraction, onPair, onOutlineLine, inOutlineReach, along.
bool nearFraction(float n, float at, float halfWidth) { return fabs(n - at) < halfWidth; }

bool onPair(float n, float halfWidth, float low, float high) {
  return nearFraction(n, low, halfWidth) || nearFraction(n, high, halfWidth);
}

bool onOutlineLine(float n, float halfWidth, float margin) {
  return onPair(n, halfWidth, margin, 1.0f - margin);
}

bool inOutlineReach(float n, float margin) { return margin <= n && n <= 1.0f - margin; }

float along(int pixel, float edge) { return (float)pixel + 0.5f - edge; }

// bars_guides.cpp: guideColourAt's outline of the safe areas inset by `margin`.
bool onOutline(const BarsClFrame* g, float nx, float ny, float margin) {
  return (onOutlineLine(nx, g->lx, margin) && inOutlineReach(ny, margin)) ||
         (onOutlineLine(ny, g->ly, margin) && inOutlineReach(nx, margin));
}

// bars_guides.cpp: guideColourAt, for pixel (x, y) whose centre lies ax and ay from the centre.
int guideColourAt(const BarsClFrame* g, int x, int y, float ax, float ay) {
  const float px = along(x, g->guideLeft);
  const float py = along(y, g->guideBottom);
  switch (g->guideIndex) {
    case 1:
    case 2: {
      const float nx = px / g->winWDivisor;
      const float ny = py / g->winHDivisor;
      const float low = g->guideIndex == 1 ? BARS_THIRD_LOW : BARS_PHI_LOW;
      const float high = g->guideIndex == 1 ? BARS_THIRD_HIGH : BARS_PHI_HIGH;
      if (!(onPair(nx, g->lx, low, high) || onPair(ny, g->ly, low, high))) return BARS_GUIDE_NONE;
      return g->guideIndex == 1 ? BARS_GUIDE_WHITE : BARS_GUIDE_AMBER;
    }
    case 3: {
      const float ux = ax * g->unitsPerColumn;
      const float uy = ay * g->unitsPerRow;
      const bool on = (ux < g->lineWidth && uy < g->arm) || (uy < g->lineWidth && ux < g->arm);
      return on ? BARS_GUIDE_AMBER : BARS_GUIDE_NONE;
    }
    case 4: {
      const float rising = g->slope * px;
      const bool on = fabs(py - rising) * g->unitsPerRow < g->diagonalHalf ||
                      fabs(py - (g->winH - rising)) * g->unitsPerRow < g->diagonalHalf;
      return on ? BARS_GUIDE_AMBER : BARS_GUIDE_NONE;
    }
    case 5:
      return fabs(ax * g->unitsPerColumn - g->safeHalf) < g->safeHalfWidth ? BARS_GUIDE_AMBER
                                                                           : BARS_GUIDE_NONE;
    case 6: {
      const float nx = px / g->winWDivisor;
      const float ny = py / g->winHDivisor;
      if (onOutline(g, nx, ny, BARS_TITLE_MARGIN)) return BARS_GUIDE_AMBER;
      return onOutline(g, nx, ny, BARS_ACTION_MARGIN) ? BARS_GUIDE_WHITE : BARS_GUIDE_NONE;
    }
    default:
      return BARS_GUIDE_NONE;
  }
}

// bars_guides.h: blendGuide.
float4 blendGuide(const BarsClFrame* g, int colour, float4 rgba) {
  const bool amber = colour == BARS_GUIDE_AMBER;
  const float r = amber ? BARS_AMBER_R : BARS_WHITE_R;
  const float gr = amber ? BARS_AMBER_G : BARS_WHITE_G;
  const float b = amber ? BARS_AMBER_B : BARS_WHITE_B;
  rgba.x = g->guideAlpha * r + (1.0f - g->guideAlpha) * rgba.x;
  rgba.y = g->guideAlpha * gr + (1.0f - g->guideAlpha) * rgba.y;
  rgba.z = g->guideAlpha * b + (1.0f - g->guideAlpha) * rgba.z;
  return rgba;
}

// bars_shade.h: shade, the matte, the border and the guide over the source colour.
float4 shade(const BarsClFrame* g, int x, int y, float ax, float ay, float4 rgba) {
  const float d = windowDistance(g, ax, ay);
  rgba = blendMatte(g, matteAmount(g, d), rgba);
  if (g->border && onBorder(g, d)) rgba = blendBorder(borderWeight(g, d), rgba);
  if (g->guidesEnabled && d < 0.0f) {
    const int colour = guideColourAt(g, x, y, ax, ay);
    if (colour != BARS_GUIDE_NONE) rgba = blendGuide(g, colour, rgba);
  }
  return rgba;
}

// bars_reframe.h: Tap and reframeTap.
typedef struct {
  int first;
  int second;
  float weight;
  float keep;
} Tap;

Tap reframeTap(int pixel, float shift, int size) {
  const float last = (float)(size - 1);
  float position = (float)pixel - shift;
  position = position < 0.0f ? 0.0f : (position > last ? last : position);
  Tap tap;
  tap.first = (int)position;
  tap.second = min(tap.first + 1, size - 1);
  tap.weight = position - (float)tap.first;
  tap.keep = 1.0f - tap.weight;
  return tap;
}

// bars_reframe.h: sampleBilinear, its taps read from the source buffer at the working image's
// positions (rectangle column and row plus the rectangle's origin).
float4 sampleBilinear(__global const uchar* source, TessaroDeviceImage sourceImage, int rectX1, int rectY1,
                      Tap column, Tap row) {
  const float4 s00 = loadPixel(source, sourceImage, rectX1 + column.first, rectY1 + row.first);
  const float4 s10 = loadPixel(source, sourceImage, rectX1 + column.second, rectY1 + row.first);
  const float4 s01 = loadPixel(source, sourceImage, rectX1 + column.first, rectY1 + row.second);
  const float4 s11 = loadPixel(source, sourceImage, rectX1 + column.second, rectY1 + row.second);
  return row.keep * (column.keep * s00 + column.weight * s10) +
         row.weight * (column.keep * s01 + column.weight * s11);
}

// One pixel of the output: the framed picture (BarsKernel::plainRow at column x of row y)
// left of the split when the effect is on, and the way back with the split wipe.
__kernel void barsRender(__global const uchar* source, TessaroDeviceImage sourceImage, __global uchar* output,
                         TessaroDeviceImage outputImage, int rectX1, int rectY1, BarsClFrame frame) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  const int hx = rectX1 + x;
  const int hy = rectY1 + y;
  const float4 pixel = loadPixel(source, sourceImage, hx, hy);
  float4 processed = pixel;
  if (frame.active && x < frame.split) {
    if (frame.reframing) {
      processed = sampleBilinear(source, sourceImage, rectX1, rectY1, reframeTap(x, frame.dx, frame.width),
                                 reframeTap(y, frame.dy, frame.height));
    }
    processed = shade(&frame, x, y, axisDistance(x, frame.cx), axisDistance(y, frame.cy), processed);
  }
  storePixel(output, outputImage, hx, hy,
             composePixel(x, processed, pixel, frame.split, frame.active, frame.divider));
}
