// Tests of regions of definition against the project, through the ofxhost program: a region
// is clipped to the project's extent before it sizes an image (an infinite one becomes the
// extent, a finite one beyond it loses what lies outside), and an effect without inputs fills
// the project's frame, transparent black outside its region.
#include <gtest/gtest.h>

#include "ofxhost/raw_file.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// The colours the fixtures paint inside their regions.
constexpr float kInfiniteColour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
constexpr float kRectangleColour[4] = {0.25f, 0.5f, 1.0f, 1.0f};

struct FrameCase {
  const char* name;
  const char* fixture;
  std::vector<std::string> options;
  int width;  // of the output file
  int height;
  OfxRectI painted;  // in pixels, y up; the rest is transparent black
  const float* colour;
  float tolerance;  // of the stored values: 0 for floats, a step for bytes
};

class ProjectFrame : public test::ToolTest {};

TEST_F(ProjectFrame, AnEffectWithoutInputsFillsTheProjectFrameAroundItsClippedRegion) {
  const std::vector<std::string> frame{"--size", "64x40"};
  auto with = [&](std::vector<std::string> options) {
    options.insert(options.begin(), frame.begin(), frame.end());
    return options;
  };
  const FrameCase cases[] = {
      {"infinite region: the frame",
       "Infinite",
       {"--size", "40x24"},
       40,
       24,
       {0, 0, 40, 24},
       kInfiniteColour,
       0},
      {"infinite region at half scale",
       "Infinite",
       {"--size", "40x24", "--scale", "0.5"},
       20,
       12,
       {0, 0, 20, 12},
       kInfiniteColour,
       0},
      {"infinite region on pixels twice as wide",
       "Infinite",
       {"--size", "40x24", "--par", "2"},
       40,
       24,
       {0, 0, 40, 24},
       kInfiniteColour,
       0},
      {"infinite region of a letterboxed project: the whole frame",
       "Infinite",
       {"--size", "40x24", "--project-offset", "0,4", "--project-size", "40,16"},
       40,
       24,
       {0, 0, 40, 24},
       kInfiniteColour,
       0},
      {"rectangle at its normalised defaults",
       "Rectangle",
       with({}),
       64,
       40,
       {16, 10, 48, 30},
       kRectangleColour,
       0},
      {"rectangle in the general context",
       "Rectangle",
       with({"--context", "general"}),
       64,
       40,
       {16, 10, 48, 30},
       kRectangleColour,
       0},
      {"rectangle set in canonical units",
       "Rectangle",
       with({"--set", "corner=10,5", "--set", "size=20,10"}),
       64,
       40,
       {10, 5, 30, 15},
       kRectangleColour,
       0},
      {"128 x 87 rectangle in a 640 x 427 project",
       "Rectangle",
       {"--size", "640x427", "--set", "corner=100,50", "--set", "size=128,87"},
       640,
       427,
       {100, 50, 228, 137},
       kRectangleColour,
       0},
      {"rectangle past the top right, clipped",
       "Rectangle",
       with({"--set", "corner=50,30", "--set", "size=40,40"}),
       64,
       40,
       {50, 30, 64, 40},
       kRectangleColour,
       0},
      {"rectangle past the bottom left, clipped",
       "Rectangle",
       with({"--set", "corner=-10,-6", "--set", "size=20,12"}),
       64,
       40,
       {0, 0, 10, 6},
       kRectangleColour,
       0},
      {"rectangle outside the frame",
       "Rectangle",
       with({"--set", "corner=70,50", "--set", "size=10,10"}),
       64,
       40,
       {0, 0, 0, 0},
       kRectangleColour,
       0},
      {"rectangle at half scale",
       "Rectangle",
       with({"--scale", "0.5"}),
       32,
       20,
       {8, 5, 24, 15},
       kRectangleColour,
       0},
      {"rectangle on pixels twice as wide",
       "Rectangle",
       with({"--par", "2"}),
       64,
       40,
       {16, 10, 48, 30},
       kRectangleColour,
       0},
      {"rectangle in bytes without alpha",
       "Rectangle",
       with({"--depth", "byte", "--components", "rgb"}),
       64,
       40,
       {16, 10, 48, 30},
       kRectangleColour,
       1.0f / 255},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments{"render", test::fixtureBundle(c.fixture).string(), "--out",
                                       path("out.raw")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const test::ToolRun r = run(arguments);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    PixelBuffer out;
    RawHeader header;
    ASSERT_TRUE(readRawFile(folder / "out.raw", out, &header).ok());
    ASSERT_EQ(out.width, c.width);
    ASSERT_EQ(out.height, c.height);
    const bool alpha = header.components == Components::RGBA;
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool inside = x >= c.painted.x1 && x < c.painted.x2 && y >= c.painted.y1 && y < c.painted.y2;
        const float* pixel = out.pixel(x, c.height - 1 - y);
        for (int ch = 0; ch < 4; ++ch) {
          // Files without alpha read back opaque.
          const float expected = ch == 3 && !alpha ? 1.0f : inside ? c.colour[ch] : 0.0f;
          if (std::abs(pixel[ch] - expected) > c.tolerance && wrong++ < 3)
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << ch << " is " << pixel[ch]
                          << ", expected " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A filter keeps its source's region; grown past the project, it is clipped to the project
// (the input's size), so the output is the input's size with no uncovered pixel.
TEST_F(ProjectFrame, AFiltersRegionPastTheProjectIsClippedToIt) {
  const test::ToolRun r = run({"render", test::fixtureBundle("Identity").string(), "--in", "pattern:20x12",
                               "--set", "grow=4", "--set", "amount=0.5", "--out", path("grown.raw")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  PixelBuffer out;
  ASSERT_TRUE(readRawFile(folder / "grown.raw", out).ok());
  ASSERT_EQ(out.width, 20);
  ASSERT_EQ(out.height, 12);
  int magenta = 0;
  for (int row = 0; row < 12; ++row)
    for (int x = 0; x < 20; ++x)
      magenta += out.pixel(x, row)[0] == 1.0f && out.pixel(x, row)[1] == 0.0f && out.pixel(x, row)[2] == 1.0f;
  EXPECT_EQ(magenta, 0);
}

TEST_F(ProjectFrame, AnInvertedRegionIsStillNoImage) {
  const test::ToolRun r = run({"render", test::fixtureBundle("Rectangle").string(), "--size", "64x40",
                               "--set", "size=-5,10", "--out", path("inverted.raw")});
  EXPECT_EQ(r.exitCode, 4) << r.err;
  EXPECT_NE(r.err.find("region of definition"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("which is no image"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(folder / "inverted.raw"));
}

}  // namespace
}  // namespace ofxhost
