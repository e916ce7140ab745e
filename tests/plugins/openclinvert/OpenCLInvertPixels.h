// The per-pixel arithmetic of the OpenCL invert fixture on the CPU; its kernel
// (OpenCLInvertKernel.cpp) does the same operations in the same order, so both paths give the
// same bytes: a sample read as a float (bytes and shorts times the reciprocal of their full
// scale), colour channels inverted as 1 - v, alpha kept, and stored as read (floats as they are;
// bytes and shorts clamped to [0, 1], scaled, plus a half, truncated).
#pragma once

#include <cstdint>
#include <cstring>

namespace TessaroTest {

enum class SampleDepth { Byte = 0, Short = 1, Float = 2 };

constexpr float kByteMax = 255.0f;
constexpr float kShortMax = 65535.0f;
// Multiplied rather than divided by, in both paths: the same float constant everywhere.
constexpr float kByteScale = 1.0f / 255.0f;
constexpr float kShortScale = 1.0f / 65535.0f;

inline float clampUnit(float v) { return v >= 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }

inline float loadSample(const unsigned char* at, SampleDepth depth) {
  switch (depth) {
    case SampleDepth::Byte:
      return static_cast<float>(*at) * kByteScale;
    case SampleDepth::Short: {
      std::uint16_t v;
      std::memcpy(&v, at, sizeof v);
      return static_cast<float>(v) * kShortScale;
    }
    case SampleDepth::Float: {
      float v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
  }
  return 0.0f;
}

inline void storeSample(unsigned char* at, SampleDepth depth, float value) {
  switch (depth) {
    case SampleDepth::Byte:
      *at = static_cast<std::uint8_t>(clampUnit(value) * kByteMax + 0.5f);
      break;
    case SampleDepth::Short: {
      const auto v = static_cast<std::uint16_t>(clampUnit(value) * kShortMax + 0.5f);
      std::memcpy(at, &v, sizeof v);
      break;
    }
    case SampleDepth::Float:
      std::memcpy(at, &value, sizeof value);
      break;
  }
}

inline int sampleBytes(SampleDepth depth) {
  return depth == SampleDepth::Byte ? 1 : depth == SampleDepth::Short ? 2 : 4;
}

// One channel of the output from the same channel of the source.
inline float invertChannel(float v, int channel) { return channel < 3 ? 1.0f - v : v; }

}  // namespace TessaroTest
