// Pixel arithmetic of the test invert plug-in.
#include "InvertPixels.h"

#include <cstdint>
#include <cstring>

namespace TessaroTest {
namespace {

// Converts pixels between the sample types of an image and float RGBA, with the arithmetic in
// between. chooseAction picks the action: a copy runs loadPixel then storePixel, an inversion puts
// invertPixel between the two, and the coordinates action needs no source and goes straight to
// storeCoordinates. The functions keep no state between calls. Loading and storing share one
// format test, so a pixel that cannot be read by its format cannot be written by it either.
constexpr float kByteMax = 255.0f;
constexpr float kShortMax = 65535.0f;
// Turns the truncating cast in quantise into rounding to nearest: 0.5 * 255 is 127.5, and the bias
// makes it 128 instead of 127.
constexpr float kRoundingBias = 0.5f;

// [0, 1], with NaN and negatives giving 0.
float clampUnit(float value) {
  if (value >= 1.0f) return 1.0f;
  // NaN fails both comparisons and so ends here as 0; testing for value < 0 instead would let it
  // through to the integer cast.
  return value > 0.0f ? value : 0.0f;
}

// Copying bytes instead of casting the pointer puts no alignment demand on address. channels must
// not exceed 4, or the copy overruns the array; handled() ensures that for loadPixel.
template <class Sample>
void readSamples(const void* address, int channels, float scale, Rgba& out) {
  Sample samples[4] = {};
  std::memcpy(samples, address, sizeof(Sample) * static_cast<unsigned>(channels));
  out.r = static_cast<float>(samples[0]) / scale;
  out.g = static_cast<float>(samples[1]) / scale;
  out.b = static_cast<float>(samples[2]) / scale;
  out.a = channels == 4 ? static_cast<float>(samples[3]) / scale : 1.0f;
}

// Copies only the first channels samples, so an RGB store leaves the bytes after its third sample
// alone.
template <class Sample>
void writeSamples(void* address, int channels, const Sample (&samples)[4]) {
  std::memcpy(address, samples, sizeof(Sample) * static_cast<unsigned>(channels));
}

// The clamp must come before the cast, since converting a float outside the target type's range is
// undefined. At 1.0 a byte gets 255.5, truncated to 255.
template <class Sample>
Sample quantise(float value, float fullScale) {
  return static_cast<Sample>(clampUnit(value) * fullScale + kRoundingBias);
}

// x mod 256 for negative coordinates too.
int wrap256(int value) { return ((value % 256) + 256) % 256; }

bool handled(PixelFormat format) {
  return (format.channels == 3 || format.channels == 4) && format.depth != SampleDepth::Unsupported;
}

}  // namespace

PixelAction chooseAction(const InvertSettings& settings) {
  if (!settings.enabled) return PixelAction::Copy;
  switch (settings.mode) {
    case 0:
      return PixelAction::Invert;
    case 1:
      return PixelAction::Coordinates;
    default:
      return PixelAction::Copy;
  }
}

Rgba loadPixel(const void* address, PixelFormat format) {
  Rgba out;
  if (!address || !handled(format)) return out;
  switch (format.depth) {
    case SampleDepth::UByte:
      readSamples<std::uint8_t>(address, format.channels, kByteMax, out);
      break;
    case SampleDepth::UShort:
      readSamples<std::uint16_t>(address, format.channels, kShortMax, out);
      break;
    case SampleDepth::Float:
      readSamples<float>(address, format.channels, 1.0f, out);
      break;
    case SampleDepth::Unsupported:
      break;
  }
  return out;
}

Rgba invertPixel(const Rgba& source, const InvertSettings& settings) {
  const float s[3] = {source.r, source.g, source.b};
  float out[3];
  for (int c = 0; c < 3; ++c) {
    // Nothing is clamped here: tint 2, gain 2 and s 0.25 give 3, which a float output keeps and an
    // integer output cuts to full scale in storePixel.
    const float inverted = settings.tint[c] * settings.gain * (1.0f - s[c]);
    out[c] = settings.mix * inverted + (1.0f - settings.mix) * s[c];
  }
  return {out[0], out[1], out[2], source.a};
}

void storePixel(void* address, PixelFormat format, const Rgba& value) {
  if (!address || !handled(format)) return;
  switch (format.depth) {
    case SampleDepth::UByte: {
      const std::uint8_t samples[4] = {
          quantise<std::uint8_t>(value.r, kByteMax), quantise<std::uint8_t>(value.g, kByteMax),
          quantise<std::uint8_t>(value.b, kByteMax), quantise<std::uint8_t>(value.a, kByteMax)};
      writeSamples(address, format.channels, samples);
      break;
    }
    case SampleDepth::UShort: {
      const std::uint16_t samples[4] = {
          quantise<std::uint16_t>(value.r, kShortMax), quantise<std::uint16_t>(value.g, kShortMax),
          quantise<std::uint16_t>(value.b, kShortMax), quantise<std::uint16_t>(value.a, kShortMax)};
      writeSamples(address, format.channels, samples);
      break;
    }
    case SampleDepth::Float: {
      const float samples[4] = {value.r, value.g, value.b, value.a};
      writeSamples(address, format.channels, samples);
      break;
    }
    case SampleDepth::Unsupported:
      break;
  }
}

void storeCoordinates(void* address, PixelFormat format, int x, int y, double time) {
  if (!address || !handled(format)) return;
  switch (format.depth) {
    case SampleDepth::UByte: {
      const std::uint8_t samples[4] = {static_cast<std::uint8_t>(wrap256(x)),
                                       static_cast<std::uint8_t>(wrap256(y)), 0, 255};
      writeSamples(address, format.channels, samples);
      break;
    }
    case SampleDepth::UShort: {
      // Wrapped at 256 like bytes and not scaled up, so x = 513 is stored as 1.
      const std::uint16_t samples[4] = {static_cast<std::uint16_t>(wrap256(x)),
                                        static_cast<std::uint16_t>(wrap256(y)), 0, 65535};
      writeSamples(address, format.channels, samples);
      break;
    }
    case SampleDepth::Float: {
      const float samples[4] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(time), 1.0f};
      writeSamples(address, format.channels, samples);
      break;
    }
    case SampleDepth::Unsupported:
      break;
  }
}

}  // namespace TessaroTest
