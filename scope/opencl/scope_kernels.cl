// VeyraScope on the host's OpenCL device: the histogram of mode 5, counted with global
// integer atomics and turned into bar levels, and the picture, one work item a pixel. Each
// function computes what its CPU counterpart in scope/image and scope/signals computes, with
// the same single-precision operations in the same order (named beside each), so the device
// paints the CPU's picture. Contraction into fused multiply-adds is off (the prelude's pragma),
// no native_ function is used, and the palettes, the PQ table and the series of 2^x come from
// the plug-in's own tables (the prelude defines them).

typedef struct {
  float r;
  float g;
  float b;
} Rgb;

Rgb rgb(float r, float g, float b) {
  Rgb colour;
  colour.r = r;
  colour.g = g;
  colour.b = b;
  return colour;
}

Rgb paletteColour(__constant const float* palette, int band) {
  return rgb(palette[3 * band], palette[3 * band + 1], palette[3 * band + 2]);
}

// scope_pixel.h: clamp01, rec709Luma, magnitude.
float clamp01(float value) {
  const float positive = value > 0.0f ? value : 0.0f;
  return positive < 1.0f ? positive : 1.0f;
}

float rec709Luma(float r, float g, float b) { return 0.7152f * g + 0.2126f * r + 0.0722f * b; }

float magnitude(float value) { return value < 0.0f ? -value : value; }

float atMostOne(float value) { return value < 1.0f ? value : 1.0f; }

// scope_zones.h: falseColorBand.
int falseColorBand(float v, const ScopeClFrame* frame) {
  int band = 10;
  for (int k = 0; k < 9; ++k) band += v < frame->falseColorUpper[k] ? -1 : 0;
  return v <= frame->falseColorLow ? 0 : band;
}

// signals/signal_light.h: bandOfMeasure, the count of the thresholds the measure reaches.
int bandOfMeasure(float measure, const float* thresholds, int count) {
  int band = 0;
  for (int k = 0; k < count; ++k) band += measure >= thresholds[k] ? 1 : 0;
  return band;
}

// signals/signal_light.h: exp2Lanes. rint rounds to even, as the CPU's rounding does.
float exp2Series(float x) {
  const float held = fmin(fmax(x, -126.0f), 128.0f);
  const float whole = rint(held);
  const float f = held - whole;
  const float power = as_float(((int)whole + 127) << 23);
  const float f2 = f * f;
  const float low = 1.0f + f * SCOPE_EXP2_C1;
  const float middle = SCOPE_EXP2_C2 + f * SCOPE_EXP2_C3;
  const float high = SCOPE_EXP2_C4 + f * SCOPE_EXP2_C5;
  const float series = low + f2 * (middle + f2 * high);
  return series * power;
}

// signals/signal_light.h: decodeLogCurve, decodeHlg, pqLight.
float decodeLogCurve(const ScopeClFrame* d, float t) {
  const float toe = d->toeSlope * t + d->toeOffset;
  const float rise = exp2Series(d->exponentSlope * t + d->exponentOffset) - d->subtract;
  return t > d->cut ? rise : toe;
}

float decodeHlg(const ScopeClFrame* d, float t) {
  const float above = fmax(t, 0.0f);
  const float toe = d->toeQuadratic * above * t;
  const float rise = exp2Series(d->exponentSlope * t + d->exponentOffset) - d->subtract;
  return t > d->cut ? rise : toe;
}

float pqLight(float e) {
  const float steps = (float)SCOPE_PQ_STEPS;
  const float held = fmin(fmax(e * steps, 0.0f), steps);
  const int index = (int)held;
  const float fraction = held - (float)index;
  const float light = kPqTable[2 * index] + fraction * kPqTable[2 * index + 1];
  return e > 0.0f ? light : e * 0.0f;
}

float weightedLuminance(const ScopeClFrame* d, float r, float g, float b) {
  return d->red * r + d->green * g + d->blue * b;
}

// signals/signal_light.h: signalMeasure.
float signalMeasure(const ScopeClFrame* d, float r, float g, float b) {
  if (d->signalKind == SCOPE_SIGNAL_VIDEO) return clamp01(rec709Luma(r, g, b));
  if (d->signalKind == SCOPE_SIGNAL_PQ) return weightedLuminance(d, pqLight(r), pqLight(g), pqLight(b));
  if (d->signalKind == SCOPE_SIGNAL_HLG) return weightedLuminance(d, decodeHlg(d, r), decodeHlg(d, g), decodeHlg(d, b));
  return weightedLuminance(d, decodeLogCurve(d, r), decodeLogCurve(d, g), decodeLogCurve(d, b));
}

__constant const float* signalStopPalette(const ScopeClFrame* frame) {
  return frame->referenceWhite ? kHdrSignalStopColors : kSignalStopColors;
}

// scope_modes.h: skinCheck.
Rgb skinCheck(float r, float g, float b, float luma, float v, float skinTarget) {
  const float grey = 0.42f * v;
  const float along =
      0.433f * r - 0.362583816f * g - 0.0704161897f * b - (0.25f * b - (0.084368f * r + 0.165632f * g));
  const float across = magnitude(0.433f * b - (0.146125376f * r + 0.286874622f * g) +
                                 (0.25f * r - 0.209344f * g - 0.040656f * b) + 0.01f);
  const bool candidate =
      luma >= 0.04f && luma <= 0.96f && along >= 0.025f && along <= 0.34f && across <= 0.12f;
  const float weight = clamp01((along - 0.025f) * 20.0f) * clamp01((0.34f - along) * 12.5f) *
                       clamp01(1.0f - across * 9.090909f);
  if (!(candidate && weight > 0.05f)) return rgb(grey, grey, grey);
  const float d = v - skinTarget;
  Rgb tint;
  if (d < -0.14f) {
    tint = rgb(0.65f * r + 0.10f, 0.85f * g + 0.18f, 0.70f * b + 0.48f);
  } else if (d > 0.14f) {
    tint = rgb(atMostOne(0.70f * r + 0.48f), 0.55f * g + 0.06f, 0.55f * b + 0.06f);
  } else {
    tint = rgb(0.82f * r + 0.06f, atMostOne(0.88f * g + 0.16f), 0.78f * b + 0.04f);
  }
  const float rest = 1.0f - weight;
  return rgb(weight * tint.r + rest * grey, weight * tint.g + rest * grey, weight * tint.b + rest * grey);
}

// scope_modes.h: clippingZebra, with zebraOddBand.
Rgb clippingZebra(Rgb source, float v, int x, int row, const ScopeClFrame* frame) {
  const bool odd = ((x + frame->zebraPhase + row) / 6) % 2 != 0;
  if (v >= frame->highClip) return rgb(0.98f, odd ? 0.94f : 0.14f, odd ? 0.86f : 0.16f);
  if (v <= frame->lowClip) return rgb(odd ? 0.04f : 0.14f, odd ? 0.06f : 0.56f, odd ? 0.16f : 1.0f);
  return source;
}

// scope_modes.h: gamutGuard.
Rgb gamutGuard(float r, float g, float b, float v, const ScopeClFrame* frame) {
  float largest = r > g ? r : g;
  largest = largest > b ? largest : b;
  float smallest = r < g ? r : g;
  smallest = smallest < b ? smallest : b;
  const float chroma = largest - smallest;
  const float quotient = chroma / largest;
  const float saturation = largest > 0.0001f ? quotient : 0.0f;
  const float grey = 0.58f * v;
  const bool flagged = saturation > frame->gamutCeiling && chroma > 0.18f;
  if (!flagged) return rgb(grey, grey, grey);
  const float k = 0.55f * clamp01((saturation - frame->gamutCeiling) / frame->gamutDivisor) + 0.45f;
  const float base = (1.0f - k) * grey;
  return rgb(base + k, base + 0.12f * k, base + 0.68f * k);
}

// scope_overlays.cpp and .h: the histogram box's column and row, and histogramPixel.
// `levels` holds the 128 bar levels, then the high and the low clip fractions.
Rgb histogramPixel(int dx, int dy, float r, float g, float b, const ScopeClFrame* frame,
                   __global const float* levels) {
  const int width = frame->boxWidth;
  const int height = frame->boxHeight;
  if (dx < 2 || dx >= width - 2 || dy < 2 || dy >= height - 2) return paletteColour(kBoxFrame, 0);
  const float y = (float)dx / (float)(width - 1);
  const bool grid = fabs(y - 0.25f) < 0.004f || fabs(y - 0.5f) < 0.004f || fabs(y - 0.75f) < 0.004f;
  int bin = (int)(y * 127.0f);
  bin = bin < 0 ? 0 : (bin > 127 ? 127 : bin);
  const float bar = levels[bin] * SCOPE_BAR_REACH;
  Rgb tone;
  if (y >= frame->highClip) {
    tone = paletteColour(kBarClipped, 0);
  } else if (y <= frame->lowClip) {
    tone = paletteColour(kBarCrushed, 0);
  } else if (y >= 0.54f && y <= 0.68f) {
    tone = paletteColour(kBarSkin, 0);
  } else {
    tone = paletteColour(kBarMid, 0);
  }
  const float rowHeight = 1.0f - (float)dy / (float)(height - 1);

  Rgb background = rgb(0.16f * r + 0.03f, 0.16f * g + 0.035f, 0.16f * b + 0.045f);
  if (grid) {
    const Rgb line = paletteColour(kGridLine, 0);
    background = rgb(background.r + line.r, background.g + line.g, background.b + line.b);
  }
  Rgb colour = background;
  if (rowHeight <= bar) {
    const float weight = bar - rowHeight < SCOPE_CAP_DEPTH ? 1.0f : 0.72f;
    colour = rgb(weight * tone.r + 0.25f * background.r, weight * tone.g + 0.25f * background.g,
                 weight * tone.b + 0.25f * background.b);
  }
  if (dy >= 6 && dy <= 13) {
    if (levels[128] > SCOPE_LAMP_SHARE && dx >= width - 16 && dx <= width - 8) colour = paletteColour(kHighLamp, 0);
    if (levels[129] > SCOPE_LAMP_SHARE && dx >= 8 && dx <= 16) colour = paletteColour(kLowLamp, 0);
  }
  return colour;
}

// scope_overlays.cpp: scaleBarColumn, signalStopsColumn, scaleBarRow and scaleBarPixel, for
// column x and display row `row` inside the bar's area.
Rgb scaleBarPixel(int x, int row, const ScopeClFrame* frame) {
  const int width = frame->width;
  const int side = frame->barSide;
  const bool frameRow = row < frame->barTop || row > frame->barBottom - 1;
  const bool tickRow = !frameRow && row < frame->barTop + 4;
  const bool footRow = !frameRow && !tickRow && row >= frame->barBottom - 4;
  const bool inner = x >= side && x <= width - side - 1;
  if (frameRow || !inner) return paletteColour(kScaleFrame, 0);

  const int span = width - 2 * side - 1;
  const float pos = (float)(x - side) / (float)(span > 1 ? span : 1);
  bool tick = false;
  bool fullTick = false;
  bool footMark = false;
  int band = 0;
  __constant const float* zones = kFalseColors;
  if (frame->legend == SCOPE_LEGEND_SIGNAL_STOPS) {
    const float halfWidth = SCOPE_STOP_TICK_HALF_WIDTH;
    const float stops = pos * 13.0f + -6.5f;
    const float fromWhole = stops - floor(stops + 0.5f);
    tick = fabs(fromWhole) < halfWidth;
    fullTick = fabs(stops) < halfWidth;
    footMark = frame->referenceWhite && fabs(stops - frame->referenceWhiteStops) < halfWidth;
    for (int k = 0; k < 14; ++k) band += stops >= -6.5f + (float)k ? 1 : 0;
    zones = signalStopPalette(frame);
  } else {
    const float tenth = fmod(pos * 10.0f, 1.0f);
    tick = tenth < 0.03f || tenth > 0.97f;
    if (frame->legend == SCOPE_LEGEND_STOP_ZONES) {
      const float measure = frame->signalKind == SCOPE_SIGNAL_VIDEO ? pos : signalMeasure(frame, pos, pos, pos);
      band = bandOfMeasure(measure, frame->stopThresholds, 8);
      zones = kStopColors;
    } else {
      band = falseColorBand(pos, frame);
    }
  }
  if (tickRow && tick) return paletteColour(kScaleTick, 0);
  if (fullTick || (footRow && footMark)) return paletteColour(kScaleTick, 0);
  return paletteColour(zones, band);
}

// The scope colour of column x, display row `row`, over the source colour (scope_row.cpp and
// scope_mode_spans.h): the mode's colour, or the histogram box, or the scale bar over them.
Rgb scopeColour(int x, int row, float r, float g, float b, const ScopeClFrame* frame,
                __global const float* levels) {
  if (frame->drawScale && row >= frame->barTop - 2 && row <= frame->barBottom + 1 &&
      x >= frame->barSide - 2 && x < frame->width - frame->barSide + 2) {
    return scaleBarPixel(x, row, frame);
  }
  const float luma = rec709Luma(r, g, b);
  const float v = clamp01(luma);
  switch (frame->mode) {
    case 0:
      return paletteColour(kFalseColors, falseColorBand(v, frame));
    case 1:
      return paletteColour(kStopColors, bandOfMeasure(signalMeasure(frame, r, g, b), frame->stopThresholds, 8));
    case 2:
      return skinCheck(r, g, b, luma, v, frame->skinTarget);
    case 3:
      return clippingZebra(rgb(r, g, b), v, x, row, frame);
    case 4:
      return gamutGuard(r, g, b, v, frame);
    case 5: {
      const int dx = x - frame->boxLeft;
      const int dy = row - frame->boxTop;
      if (dx < 0 || dx >= frame->boxWidth || dy < 0 || dy >= frame->boxHeight) return rgb(r, g, b);
      return histogramPixel(dx, dy, r, g, b, frame, levels);
    }
    default:
      return paletteColour(signalStopPalette(frame),
                           bandOfMeasure(signalMeasure(frame, r, g, b), frame->signalStopThresholds, 14));
  }
}

// The histogram's samples (scope_histogram.cpp, LumaSampler::addRow): column i * columnStep of
// working-image row j * rowStep, binned by rounding; counts[128] and counts[129] count the
// samples at or beyond the clips.
__kernel void scopeHistogramCount(__global const uchar* source, TessaroDeviceImage sourceImage, int rectX1,
                                  int rectY1, int columnStep, int rowStep, float highClip, float lowClip,
                                  __global int* counts) {
  const int x = (int)get_global_id(0) * columnStep;
  const int y = (int)get_global_id(1) * rowStep;
  const float4 pixel = loadPixel(source, sourceImage, rectX1 + x, rectY1 + y);
  const float c = clamp01(rec709Luma(pixel.x, pixel.y, pixel.z));
  int bin = (int)(c * 127.0f + 0.5f);
  bin = bin < 0 ? 0 : (bin > 127 ? 127 : bin);
  atomic_inc(&counts[bin]);
  if (c >= highClip) atomic_inc(&counts[128]);
  if (c <= lowClip) atomic_inc(&counts[129]);
}

// The bar levels and clip fractions (LumaSampler::finish), by one work item.
__kernel void scopeHistogramLevels(__global const int* counts, int samples, __global float* levels) {
  int peak = 1;
  for (int k = 2; k <= 125; ++k) peak = counts[k] > peak ? counts[k] : peak;
  const float scale = 1.0f / (float)peak;
  for (int k = 0; k < 128; ++k) {
    const int next = counts[k + 1 < 127 ? k + 1 : 127];
    const int previous = counts[k - 1 > 0 ? k - 1 : 0];
    const float smoothed = (float)(next + previous) * 0.25f + (float)counts[k] * 0.5f;
    levels[k] = clamp01(smoothed * scale);
  }
  levels[128] = 0.0f;
  levels[129] = 0.0f;
  if (samples > 0) {
    const float perSample = 1.0f / (float)samples;
    levels[128] = (float)counts[128] * perSample;
    levels[129] = (float)counts[129] * perSample;
  }
}

// One pixel of the output: the source, the scope picture blended with it by the opacity, and
// the way back with the split wipe and the master switch.
__kernel void scopeRender(__global const uchar* source, TessaroDeviceImage sourceImage, __global uchar* output,
                          TessaroDeviceImage outputImage, int rectX1, int rectY1, ScopeClFrame frame,
                          __global const float* levels) {
  const int x = (int)get_global_id(0);
  const int y = (int)get_global_id(1);
  const int hx = rectX1 + x;
  const int hy = rectY1 + y;
  const float4 pixel = loadPixel(source, sourceImage, hx, hy);
  float4 processed = pixel;
  if (frame.showsScope && frame.active && x < frame.split) {
    const int row = frame.height - 1 - y;
    const Rgb scope = scopeColour(x, row, pixel.x, pixel.y, pixel.z, &frame, levels);
    processed.x = frame.keep * pixel.x + frame.opacity * scope.r;
    processed.y = frame.keep * pixel.y + frame.opacity * scope.g;
    processed.z = frame.keep * pixel.z + frame.opacity * scope.b;
  }
  storePixel(output, outputImage, hx, hy, composePixel(x, processed, pixel, frame.split, frame.active, frame.divider));
}
