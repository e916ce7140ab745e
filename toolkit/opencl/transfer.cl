// The transfers between host images on the device and float pixels, as the CPU path makes
// them (toolkit/transfer.cpp, toolkit/integer_runs.h): the same single-precision operations in
// the same order. A pixel the image does not hold is opaque black; byte and short channels
// scale by the reciprocal on the way in, and are clamped ([0, 1], not a number giving 0),
// scaled, biased by 0.5 and truncated on the way out. The constants come from the plug-in's
// own (the program's prelude defines them). Rows are read and written where the image's own
// row bytes put them, with typed loads where the rows keep their samples' alignment, and
// channels assembled from their bytes where a row would leave them off it.

#pragma OPENCL FP_CONTRACT OFF

int sampleBytes(int depth) { return depth == TESSARO_DEPTH_BYTE ? 1 : (depth == TESSARO_DEPTH_SHORT ? 2 : 4); }

float loadSample(__global const uchar* at, int depth) {
  if (depth == TESSARO_DEPTH_BYTE) return (float)at[0] * TESSARO_BYTE_TO_FLOAT;
  if (depth == TESSARO_DEPTH_SHORT) return (float)((uint)at[0] | ((uint)at[1] << 8)) * TESSARO_SHORT_TO_FLOAT;
  return as_float((uint)at[0] | ((uint)at[1] << 8) | ((uint)at[2] << 16) | ((uint)at[3] << 24));
}

// Pixel (hx, hy) of the image in host coordinates, as RGBA. An image of a format the
// transfers do not convert reads as zeros, as on the CPU.
float4 loadPixel(__global const uchar* data, TessaroDeviceImage image, int hx, int hy) {
  if (image.depth == TESSARO_DEPTH_NONE) return (float4)(0.0f, 0.0f, 0.0f, 0.0f);
  if (hx < image.x1 || hx >= image.x2 || hy < image.y1 || hy >= image.y2) return (float4)(0.0f, 0.0f, 0.0f, 1.0f);
  const int bytes = sampleBytes(image.depth);
  __global const uchar* at =
      data + (long)(hy - image.y1) * image.rowBytes + (long)(hx - image.x1) * image.channels * bytes;
  float4 pixel;
  if (image.rowBytes % bytes == 0 && image.depth == TESSARO_DEPTH_FLOAT) {
    // Rows keep the floats' alignment (a buffer's start is aligned): typed loads.
    __global const float* samples = (__global const float*)at;
    pixel = (float4)(samples[0], samples[1], samples[2], image.channels == 4 ? samples[3] : 1.0f);
  } else if (image.rowBytes % bytes == 0 && image.depth == TESSARO_DEPTH_SHORT) {
    __global const ushort* samples = (__global const ushort*)at;
    pixel.x = (float)samples[0] * TESSARO_SHORT_TO_FLOAT;
    pixel.y = (float)samples[1] * TESSARO_SHORT_TO_FLOAT;
    pixel.z = (float)samples[2] * TESSARO_SHORT_TO_FLOAT;
    pixel.w = image.channels == 4 ? (float)samples[3] * TESSARO_SHORT_TO_FLOAT : 1.0f;
  } else {
    pixel.x = loadSample(at, image.depth);
    pixel.y = loadSample(at + bytes, image.depth);
    pixel.z = loadSample(at + 2 * bytes, image.depth);
    pixel.w = image.channels == 4 ? loadSample(at + 3 * bytes, image.depth) : 1.0f;
  }
  return pixel;
}

float clampUnit(float value) {
  const float positive = value > 0.0f ? value : 0.0f;
  return positive < 1.0f ? positive : 1.0f;
}

void storeSample(__global uchar* at, int depth, float value) {
  if (depth == TESSARO_DEPTH_BYTE) {
    at[0] = (uchar)(clampUnit(value) * TESSARO_FLOAT_TO_BYTE + TESSARO_ROUNDING_BIAS);
  } else if (depth == TESSARO_DEPTH_SHORT) {
    const uint v = (uint)(clampUnit(value) * TESSARO_FLOAT_TO_SHORT + TESSARO_ROUNDING_BIAS);
    at[0] = (uchar)v;
    at[1] = (uchar)(v >> 8);
  } else {
    const uint v = as_uint(value);
    at[0] = (uchar)v;
    at[1] = (uchar)(v >> 8);
    at[2] = (uchar)(v >> 16);
    at[3] = (uchar)(v >> 24);
  }
}

// Writes pixel (hx, hy), inside the image's bounds, from RGBA.
void storePixel(__global uchar* data, TessaroDeviceImage image, int hx, int hy, float4 pixel) {
  const int bytes = sampleBytes(image.depth);
  __global uchar* at =
      data + (long)(hy - image.y1) * image.rowBytes + (long)(hx - image.x1) * image.channels * bytes;
  if (image.rowBytes % bytes == 0 && image.depth == TESSARO_DEPTH_FLOAT) {
    __global float* samples = (__global float*)at;
    samples[0] = pixel.x;
    samples[1] = pixel.y;
    samples[2] = pixel.z;
    if (image.channels == 4) samples[3] = pixel.w;
    return;
  }
  storeSample(at, image.depth, pixel.x);
  storeSample(at + bytes, image.depth, pixel.y);
  storeSample(at + 2 * bytes, image.depth, pixel.z);
  if (image.channels == 4) storeSample(at + 3 * bytes, image.depth, pixel.w);
}

// The way back: column x of the rectangle shows the processed pixel left of the split (when
// the effect is on), the grey divider at the split, and the source from there on.
float4 composePixel(int x, float4 processed, float4 source, int split, int active, int divider) {
  if (active && x < split) return processed;
  if (divider && x == split) return (float4)(TESSARO_DIVIDER_GREY, TESSARO_DIVIDER_GREY, TESSARO_DIVIDER_GREY, source.w);
  return source;
}
