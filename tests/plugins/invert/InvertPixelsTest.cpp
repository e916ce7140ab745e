// Tests of the invert fixture's pixel arithmetic: exact 8- and 16-bit inversion, the
// store policy for out-of-range values, layouts and the coordinates diagnostic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "InvertPixels.h"

namespace TessaroTest {
namespace {

// Checks the pixel functions on small local arrays, without a host. The integer tests run every
// 8-bit and 16-bit value through load, optional inversion and store, while the others use tables
// or hand-worked numbers. Comparisons are exact, because the inputs are picked so that the
// expected result is either exact in binary or computed by the same single-precision division. The
// formats below are the six combinations of depth and layout that the code handles.
constexpr PixelFormat kByteRGBA{SampleDepth::UByte, 4};
constexpr PixelFormat kByteRGB{SampleDepth::UByte, 3};
constexpr PixelFormat kShortRGBA{SampleDepth::UShort, 4};
constexpr PixelFormat kShortRGB{SampleDepth::UShort, 3};
constexpr PixelFormat kFloatRGBA{SampleDepth::Float, 4};
constexpr PixelFormat kFloatRGB{SampleDepth::Float, 3};

TEST(InvertPixels, EightBitInvertsExactlyWithDefaultSettings) {
  const InvertSettings defaults;
  for (int v = 0; v <= 255; ++v) {
    SCOPED_TRACE("value " + std::to_string(v));
    // Alpha gets a value of its own: were it inverted by mistake it would come out as v / 2, at
    // most 127, while the expected value is at least 128.
    const std::uint8_t alpha = static_cast<std::uint8_t>(255 - v / 2);
    const std::uint8_t in[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                static_cast<std::uint8_t>(v), alpha};
    std::uint8_t out[4] = {};
    storePixel(out, kByteRGBA, invertPixel(loadPixel(in, kByteRGBA), defaults));
    EXPECT_EQ(out[0], 255 - v);
    EXPECT_EQ(out[1], 255 - v);
    EXPECT_EQ(out[2], 255 - v);
    EXPECT_EQ(out[3], alpha) << "alpha is the source's";
  }
}

TEST(InvertPixels, SixteenBitInvertsExactlyWithDefaultSettings) {
  const InvertSettings defaults;
  for (int v = 0; v <= 65535; ++v) {
    // Green and blue stay at the two end points while red and alpha sweep the range, so a mixed-up
    // channel shows as well as a rounding error. The ASSERT forms below stop at the first bad
    // value instead of reporting up to 65536 of them.
    const std::uint16_t in[4] = {static_cast<std::uint16_t>(v), 0, 65535, static_cast<std::uint16_t>(v)};
    std::uint16_t out[4] = {};
    storePixel(out, kShortRGBA, invertPixel(loadPixel(in, kShortRGBA), defaults));
    ASSERT_EQ(out[0], 65535 - v) << "value " << v;
    ASSERT_EQ(out[1], 65535) << "value " << v;
    ASSERT_EQ(out[2], 0) << "value " << v;
    ASSERT_EQ(out[3], v) << "value " << v;
  }
}

TEST(InvertPixels, CopyRoundTripsEveryIntegerValue) {
  for (int v = 0; v <= 255; ++v) {
    const std::uint8_t in[3] = {static_cast<std::uint8_t>(v), 0, 255};
    std::uint8_t out[3] = {};
    storePixel(out, kByteRGB, loadPixel(in, kByteRGB));
    ASSERT_EQ(out[0], v) << "8-bit value " << v;
  }
  for (int v = 0; v <= 65535; ++v) {
    const std::uint16_t in[3] = {static_cast<std::uint16_t>(v), 0, 65535};
    std::uint16_t out[3] = {};
    storePixel(out, kShortRGB, loadPixel(in, kShortRGB));
    ASSERT_EQ(out[0], v) << "16-bit value " << v;
  }
}

TEST(InvertPixels, MixTintAndGainFollowTheFormula) {
  InvertSettings settings;
  settings.mix = 0.5f;
  settings.tint[0] = 1.0f;
  settings.tint[1] = 0.5f;
  settings.tint[2] = 2.0f;
  settings.gain = 2.0f;
  const Rgba out = invertPixel({0.25f, 0.25f, 0.25f, 0.75f}, settings);
  // inv = tint * 2 * 0.75; out = 0.5 * inv + 0.5 * 0.25: all exact in binary.
  EXPECT_EQ(out.r, 0.875f);
  EXPECT_EQ(out.g, 0.5f);
  // Blue has inv = 2 * 2 * 0.75 = 3, so out = 1.5 + 0.125 = 1.625. Being above 1, it also pins
  // down that invertPixel does not clamp.
  EXPECT_EQ(out.b, 1.625f);
  EXPECT_EQ(out.a, 0.75f);
}

TEST(InvertPixels, LoadReadsLayoutsAndOutsidePixels) {
  const std::uint8_t byteRGB[3] = {255, 0, 51};
  // Alpha is 0 here so that a stored alpha can be told from the 1 that RGB pixels are given.
  const std::uint16_t shortRGBA[4] = {65535, 0, 0, 0};
  const float floatRGB[3] = {-0.5f, 2.0f, 0.25f};
  struct Case {
    const char* name;
    const void* address;
    PixelFormat format;
    Rgba expected;
  };
  // The last case passes a valid address with one channel, so only the format test can refuse it.
  // The expected 51 / 255 is the same float division that loadPixel makes, which allows an exact
  // comparison.
  const Case cases[] = {
      {"8-bit RGB gets opaque alpha", byteRGB, kByteRGB, {1.0f, 0.0f, 51.0f / 255.0f, 1.0f}},
      {"16-bit RGBA keeps its alpha", shortRGBA, kShortRGBA, {1.0f, 0.0f, 0.0f, 0.0f}},
      {"float RGB is read as stored", floatRGB, kFloatRGB, {-0.5f, 2.0f, 0.25f, 1.0f}},
      {"outside the source is transparent black", nullptr, kFloatRGBA, {0.0f, 0.0f, 0.0f, 0.0f}},
      {"an unhandled layout is transparent black", byteRGB, PixelFormat{SampleDepth::UByte, 1}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rgba got = loadPixel(c.address, c.format);
    EXPECT_EQ(got.r, c.expected.r);
    EXPECT_EQ(got.g, c.expected.g);
    EXPECT_EQ(got.b, c.expected.b);
    EXPECT_EQ(got.a, c.expected.a);
  }
}

TEST(InvertPixels, StoreClampsIntegerDepthsAndKeepsFloats) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float value;
    std::uint8_t expectedByte;
    std::uint16_t expectedShort;
  };
  // 0.5 lands exactly on the rounding edge: 127.5 + 0.5 = 128 for bytes and 32767.5 + 0.5 = 32768
  // for shorts.
  const Case cases[] = {
      {"above one", 1.5f, 255, 65535},      {"negative", -0.2f, 0, 0},          {"NaN", nan, 0, 0},
      {"half rounds up", 0.5f, 128, 32768}, {"infinity", INFINITY, 255, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint8_t bytes[4] = {};
    // One value fills all four channels and the first and last are checked, so alpha must follow
    // the same clamping as colour.
    storePixel(bytes, kByteRGBA, {c.value, c.value, c.value, c.value});
    EXPECT_EQ(bytes[0], c.expectedByte);
    EXPECT_EQ(bytes[3], c.expectedByte);
    std::uint16_t shorts[4] = {};
    storePixel(shorts, kShortRGBA, {c.value, c.value, c.value, c.value});
    EXPECT_EQ(shorts[0], c.expectedShort);
    EXPECT_EQ(shorts[3], c.expectedShort);
    float floats[4] = {};
    storePixel(floats, kFloatRGBA, {c.value, c.value, c.value, c.value});
    // NaN never equals itself, so EXPECT_EQ would fail even when the store kept it as it should.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(floats[0]));
    } else {
      EXPECT_EQ(floats[0], c.value);
    }
  }
}

TEST(InvertPixels, RgbOutputsDropAlpha) {
  struct Case {
    const char* name;
    PixelFormat format;
  };
  const Case cases[] = {{"8-bit", kByteRGB}, {"16-bit", kShortRGB}, {"float", kFloatRGB}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Twelve bytes hold an RGB float pixel; a sentinel after the pixel must survive.
    unsigned char buffer[16];
    // The fill is non-zero because zeros are stored below, which are zero bytes in every depth;
    // any byte written can then be told from one left alone. The four spare bytes also hold a
    // wrongly written fourth float.
    for (unsigned char& byte : buffer) byte = 0xAB;
    storePixel(buffer, c.format, {0.0f, 0.0f, 0.0f, 0.0f});
    const int pixelBytes = c.format.depth == SampleDepth::UByte    ? 3
                           : c.format.depth == SampleDepth::UShort ? 6
                                                                   : 12;
    // The first byte past the pixel must be untouched, and the last byte inside it must be
    // written, so storing too much and storing too little both fail.
    EXPECT_EQ(buffer[pixelBytes], 0xAB);
    EXPECT_EQ(buffer[pixelBytes - 1], 0x00);
  }
}

TEST(InvertPixels, CoordinatesWriteAbsolutePositions) {
  std::uint8_t bytes[4] = {};
  // In C++ -1 % 256 is -1, so wrap256 adds 256 and takes the remainder again to reach 255; 300
  // gives 300 - 256 = 44.
  storeCoordinates(bytes, kByteRGBA, -1, 300, 5.0);
  EXPECT_EQ(bytes[0], 255) << "x mod 256 of -1";
  EXPECT_EQ(bytes[1], 44) << "y mod 256 of 300";
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 255);

  std::uint16_t shorts[4] = {};
  // 513 would fit in a short, yet it must still wrap: 513 - 2 * 256 = 1.
  storeCoordinates(shorts, kShortRGBA, 513, 7, 5.0);
  EXPECT_EQ(shorts[0], 1);
  EXPECT_EQ(shorts[1], 7);
  EXPECT_EQ(shorts[2], 0);
  EXPECT_EQ(shorts[3], 65535);

  float floats[4] = {};
  // Float outputs do not wrap, so the sign and a value above 255 both survive; 12.5 is exact in
  // single precision.
  storeCoordinates(floats, kFloatRGBA, -3, 1080, 12.5);
  EXPECT_EQ(floats[0], -3.0f);
  EXPECT_EQ(floats[1], 1080.0f);
  EXPECT_EQ(floats[2], 12.5f);
  EXPECT_EQ(floats[3], 1.0f);
}

TEST(InvertPixels, ActionFollowsEnabledAndMode) {
  struct Case {
    const char* name;
    bool enabled;
    int mode;
    PixelAction expected;
  };
  const Case cases[] = {
      {"invert", true, 0, PixelAction::Invert},
      {"coordinates", true, 1, PixelAction::Coordinates},
      {"pass through", true, 2, PixelAction::Copy},
      {"disabled overrides invert", false, 0, PixelAction::Copy},
      {"disabled overrides coordinates", false, 1, PixelAction::Copy},
      {"out-of-range mode copies", true, 7, PixelAction::Copy},
      {"negative mode copies", true, -1, PixelAction::Copy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only enabled and mode vary; the other settings keep their defaults, as chooseAction does not
    // look at them.
    InvertSettings settings;
    settings.enabled = c.enabled;
    settings.mode = c.mode;
    EXPECT_EQ(chooseAction(settings), c.expected);
  }
}

}  // namespace
}  // namespace TessaroTest
