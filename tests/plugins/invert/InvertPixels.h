// Pixel arithmetic of the test invert plug-in, free of any host: reading a host pixel as
// float RGBA, the three per-pixel actions, and storing back by the output's depth.
#pragma once

namespace TessaroTest {

enum class SampleDepth { UByte, UShort, Float, Unsupported };

// How one image stores a pixel. channels is 4 (RGBA), 3 (RGB) or 0 (a layout this
// plug-in does not handle; such pixels are neither read nor written).
struct PixelFormat {
  SampleDepth depth = SampleDepth::Unsupported;
  int channels = 0;
};

struct Rgba {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// What every pixel of a frame gets, chosen once per frame.
enum class PixelAction { Copy, Invert, Coordinates };

// The parameter values of one frame, in the precision the pixels are computed in.
struct InvertSettings {
  bool enabled = true;
  int mode = 0;  // 0 Invert, 1 Coordinates, 2 Pass Through
  float mix = 1.0f;
  float tint[3] = {1.0f, 1.0f, 1.0f};
  float gain = 1.0f;
};

// Disabled, "Pass Through" and any mode index out of range copy the source.
PixelAction chooseAction(const InvertSettings& settings);

// A source pixel as float RGBA: bytes / 255, shorts / 65535, floats as stored; an RGB
// pixel gets alpha 1. A null address (outside the source) or an unhandled format reads
// as transparent black.
Rgba loadPixel(const void* address, PixelFormat format);

// Invert: per colour channel inv = tint * gain * (1 - s), out = mix * inv + (1 - mix) * s,
// in single precision; alpha is the source's.
Rgba invertPixel(const Rgba& source, const InvertSettings& settings);

// Stores by depth: floats as they are; shorts and bytes clamped to [0, 1] (NaN gives 0),
// scaled by 65535 or 255, plus 0.5, truncated. An RGB pixel drops alpha.
void storePixel(void* address, PixelFormat format, const Rgba& value);

// The addressing diagnostic: float outputs get (x, y, time, 1); byte and short outputs
// get (x mod 256, y mod 256, 0, full scale) as raw integers.
void storeCoordinates(void* address, PixelFormat format, int x, int y, double time);

}  // namespace TessaroTest
