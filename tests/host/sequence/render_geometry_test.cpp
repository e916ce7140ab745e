// Tests of image geometry in renders of the real test plug-in: a source whose bounds
// differ from the output's, the coordinates diagnostic on bounds away from (0, 0) in
// every row layout (host and plug-in agree on pixel addresses), and a missing source.
#include <gtest/gtest.h>

#include "ofxhost/pattern.h"
#include "ofxhost/render.h"
#include "test_support.h"

namespace ofxhost {
namespace {

using test::numbers;

class RenderGeometry : public test::EffectFixture {};

// A 4 x 4 source sits at (2, 1) inside an 8 x 6 output, so 16 of the 48 pixels have a source and
// the rest form a border on all four sides.
TEST_F(RenderGeometry, SourcePixelsOutsideItsBoundsReadAsTransparentBlack) {
  HostImage output(ImageSpec{BitDepth::Float, Components::RGBA, {0, 0, 8, 6}, RowLayout::Packed});
  // Padded rows here against packed ones in the output make the plug-in use each image's own row
  // stride.
  HostImage source(ImageSpec{BitDepth::Float, Components::RGBA, {2, 1, 6, 5}, RowLayout::Padded});
  ASSERT_TRUE(copyIntoImage(makePattern(4, 4), source));
  FrameRequest request;
  request.output = &output;
  request.source = &source;
  const Outcome rendered = renderFrame(*instance, request);
  ASSERT_TRUE(rendered.ok()) << rendered.message;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
      const bool inside = x >= 2 && x < 6 && y >= 1 && y < 5;
      for (int c = 0; c < 4; ++c) {
        // The condition also keeps component() from being called with coordinates outside the
        // source's bounds.
        const float s = inside ? source.component(x, y, c) : 0.0f;
        // Colour is inverted and alpha carried over, so a pixel without source must come out as 1,
        // 1, 1 with alpha 0, not as black.
        EXPECT_EQ(output.component(x, y, c), c < 3 ? 1.0f - s : s) << "channel " << c;
      }
    }
  }
}

struct CoordinatesCase {
  BitDepth depth;
  RowLayout layout;
};

// Joins the fixture that supplies host and instance with the test parameter, so each case runs on
// a new fixture object.
class CoordinatesRender : public test::EffectFixture,
                          public ::testing::WithParamInterface<CoordinatesCase> {};

TEST_P(CoordinatesRender, EachPixelHoldsItsOwnAbsoluteCoordinates) {
  const CoordinatesCase& c = GetParam();
  // Switches the plug-in from inverting to writing coordinates.
  ASSERT_TRUE(setValue(*instance, "mode", numbers({1})).ok());
  // The negative x1 and the non-zero y1 expose an address computed from the image's corner instead
  // of from absolute coordinates.
  const OfxRectI bounds{-5, 3, 7, 12};
  HostImage output(ImageSpec{c.depth, Components::RGBA, bounds, c.layout});
  // Left unfilled because the expected values do not depend on its pixels. It is still supplied,
  // since a render without a source leaves the output untouched.
  HostImage source(ImageSpec{c.depth, Components::RGBA, bounds, c.layout});
  FrameRequest request;
  // Expected back in the third channel of float images.
  request.time = 4;
  request.output = &output;
  request.source = &source;
  const Outcome rendered = renderFrame(*instance, request);
  ASSERT_TRUE(rendered.ok()) << rendered.message;
  for (int y = bounds.y1; y < bounds.y2; ++y) {
    for (int x = bounds.x1; x < bounds.x2; ++x) {
      SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
      if (c.depth == BitDepth::Float) {
        EXPECT_EQ(output.component(x, y, 0), static_cast<float>(x));
        EXPECT_EQ(output.component(x, y, 1), static_cast<float>(y));
        EXPECT_EQ(output.component(x, y, 2), 4.0f);
        EXPECT_EQ(output.component(x, y, 3), 1.0f);
      } else {
        // The remainder of a negative number is negative in C++, so 256 is added before the second
        // one: x = -5 gives -5, then 251, and 251 is stored. For x = 6 the result stays 6.
        EXPECT_EQ(output.storedInteger(x, y, 0), static_cast<unsigned>((x % 256 + 256) % 256));
        // y runs from 3 to 11 here, so a single remainder is enough.
        EXPECT_EQ(output.storedInteger(x, y, 1), static_cast<unsigned>(y % 256));
        EXPECT_EQ(output.storedInteger(x, y, 2), 0u);
        EXPECT_EQ(output.storedInteger(x, y, 3), c.depth == BitDepth::Byte ? 255u : 65535u);
      }
    }
  }
}

// Float covers the three row layouts; byte and short are run with negative rows alone.
INSTANTIATE_TEST_SUITE_P(Layouts, CoordinatesRender,
                         ::testing::Values(CoordinatesCase{BitDepth::Float, RowLayout::Negative},
                                           CoordinatesCase{BitDepth::Float, RowLayout::Packed},
                                           CoordinatesCase{BitDepth::Float, RowLayout::Padded},
                                           CoordinatesCase{BitDepth::Byte, RowLayout::Negative},
                                           CoordinatesCase{BitDepth::Short, RowLayout::Negative}),
                         [](const ::testing::TestParamInfo<CoordinatesCase>& info) {
                           // The test library requires unique names of letters, digits and
                           // underscores, so the depth and layout pairs in the list must not
                           // repeat.
                           return std::string(depthName(info.param.depth)) + "_" +
                                  layoutName(info.param.layout);
                         });

TEST_F(RenderGeometry, AMissingSourceLeavesTheOutputUntouchedAndSucceeds) {
  HostImage output(ImageSpec{BitDepth::Byte, Components::RGBA, {0, 0, 9, 5}, RowLayout::Negative});
  // The output starts with a pattern, so that an output the plug-in cleared would differ from one
  // it left alone.
  ASSERT_TRUE(copyIntoImage(makePattern(9, 5), output));
  const std::vector<std::byte> before = packedRowsTopDown(output);
  FrameRequest request;
  request.output = &output;
  request.source = nullptr;
  const Outcome rendered = renderFrame(*instance, request);
  ASSERT_TRUE(rendered.ok()) << rendered.message;
  EXPECT_EQ(packedRowsTopDown(output), before);
  // The closing action must still be sent when the render had nothing to do.
  EXPECT_EQ(host->actions().back().action, kOfxImageEffectActionEndSequenceRender);
}

TEST_F(RenderGeometry, TheRenderIsBracketedAndArgumentsCarryTheFrame) {
  HostImage output(ImageSpec{BitDepth::Float, Components::RGB, {0, 0, 4, 4}, RowLayout::Packed});
  HostImage source(ImageSpec{BitDepth::Float, Components::RGB, {0, 0, 4, 4}, RowLayout::Packed});
  // Setting up the fixture has already logged actions, so the checks below index from this count.
  const std::size_t before = host->actions().size();
  FrameRequest request;
  request.time = 3;
  request.output = &output;
  request.source = &source;
  ASSERT_TRUE(renderFrame(*instance, request).ok());
  const std::vector<ActionRecord> actions = host->actions();
  // Exactly three actions: renderFrame sends no preference or region queries of its own. Being
  // fatal, the check also guards the indexing that follows.
  ASSERT_EQ(actions.size(), before + 3);
  EXPECT_EQ(actions[before].action, kOfxImageEffectActionBeginSequenceRender);
  EXPECT_EQ(actions[before + 1].action, kOfxImageEffectActionRender);
  EXPECT_EQ(actions[before + 1].status, kOfxStatOK);
  EXPECT_EQ(actions[before + 2].action, kOfxImageEffectActionEndSequenceRender);
  // The clips report what this frame delivered.
  EXPECT_EQ(instance->findClip("Source")->props.getString(kOfxImageEffectPropComponents),
            kOfxImageComponentRGB);
  EXPECT_EQ(instance->findClip("Output")->props.getString(kOfxImageEffectPropPixelDepth), kOfxBitDepthFloat);
  // The images are RGB, and without an alpha channel the clip has to report itself as opaque.
  EXPECT_EQ(instance->findClip("Output")->props.getString(kOfxImageEffectPropPreMultiplication),
            kOfxImageOpaque);
}

}  // namespace
}  // namespace ofxhost
