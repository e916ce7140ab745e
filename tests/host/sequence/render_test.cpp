// Tests of rendering the real test plug-in in every depth, component layout and row
// layout: 8- and 16-bit results exact, float results computed the same way here.
#include "ofxhost/render.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ofxhost/pattern.h"
#include "test_support.h"

namespace ofxhost {
namespace {

using test::numbers;

struct RenderCase {
  BitDepth depth;
  Components components;
  RowLayout layout;
};

std::string caseName(const ::testing::TestParamInfo<RenderCase>& info) {
  return std::string(depthName(info.param.depth)) + "_" + componentsName(info.param.components) + "_" +
         layoutName(info.param.layout);
}

// The plug-in's settings for these renders, as the floats it computes with.
constexpr float kMix = 0.75f;
constexpr float kTint[3] = {1.0f, 0.5f, 0.25f};
constexpr float kGain = 1.5f;

// What the plug-in stores for a value: floats as they are, integers clamped, scaled,
// plus a half, truncated.
float stored(float value, BitDepth depth) {
  if (depth == BitDepth::Float) return value;
  const float scale = depth == BitDepth::Byte ? 255.0f : 65535.0f;
  const float clamped = std::clamp(value, 0.0f, 1.0f);
  return static_cast<float>(static_cast<unsigned>(clamped * scale + 0.5f)) / scale;
}

class InvertRender : public test::EffectFixture, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(InvertRender, EveryPixelIsTheTintedGainedMixedInverse) {
  const RenderCase& c = GetParam();
  ASSERT_TRUE(setValue(*instance, "mix", numbers({kMix})).ok());
  ASSERT_TRUE(setValue(*instance, "tint", numbers({kTint[0], kTint[1], kTint[2]})).ok());
  ASSERT_TRUE(setValue(*instance, "gain", numbers({kGain})).ok());

  ImageSpec imageSpec{c.depth, c.components, {0, 0, 13, 7}, c.layout};
  HostImage source(imageSpec), output(imageSpec);
  ASSERT_TRUE(copyIntoImage(makePattern(13, 7), source));
  FrameRequest request;
  request.output = &output;
  request.source = &source;
  const Outcome rendered = renderFrame(*instance, request);
  ASSERT_TRUE(rendered.ok()) << rendered.message;

  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) {
      for (int ch = 0; ch < source.components(); ++ch) {
        SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y) + " channel " +
                     std::to_string(ch));
        const float s = source.component(x, y, ch);
        float expected = s;  // alpha is kept
        if (ch < 3) {
          const float inverted = kTint[ch] * kGain * (1.0f - s);
          expected = kMix * inverted + (1.0f - kMix) * s;
        }
        EXPECT_EQ(output.component(x, y, ch), stored(expected, c.depth));
      }
    }
  }
}

std::vector<RenderCase> everyLayout() {
  std::vector<RenderCase> cases;
  for (BitDepth depth : {BitDepth::Byte, BitDepth::Short, BitDepth::Float})
    for (Components components : {Components::RGBA, Components::RGB})
      for (RowLayout layout : {RowLayout::Packed, RowLayout::Padded, RowLayout::Negative})
        cases.push_back({depth, components, layout});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, InvertRender, ::testing::ValuesIn(everyLayout()), caseName);

}  // namespace
}  // namespace ofxhost
