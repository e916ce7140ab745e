// The VeyraBars instance through the host: the preset pick, the toggle and reset buttons, the
// snapshot taken at the render time, keyframes of the custom ratio frame by frame, and the
// master switch.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bars_host.h"
#include "bars_image.h"
#include "bars_presets.h"
#include "bars_process.h"

namespace Tessaro::Bars {
namespace {

using Testing::BarsHost;
using Testing::hostImage;
using Testing::hostImageOf;
using Testing::workingImageOf;

struct PickCase {
  const char* name;
  std::function<void(BarsHost&)> change;
  double customRatio;
};

// Every case starts with the custom ratio set plainly to 1.7.
TEST(BarsInstance, PresetPickSeedsTheCustomRatio) {
  const PickCase cases[] = {
      {"picking 1.33 sets the six-decimal float widened", [](BarsHost& h) { h.pick("aspectPreset", {9}); },
       1.3333330154418945},
      {"picking 2.39 sets the float widened", [](BarsHost& h) { h.pick("aspectPreset", {1}); },
       2.390000104904175},
      {"picking 9:16", [](BarsHost& h) { h.pick("aspectPreset", {12}); }, 0.5625},
      {"picking the custom preset leaves it", [](BarsHost& h) { h.pick("aspectPreset", {0}); }, 1.7},
      {"a plain set tells the plug-in nothing", [](BarsHost& h) { h.set("aspectPreset", {9}); }, 1.7},
      {"a change the plug-in made leaves it",
       [](BarsHost& h) {
         h.set("aspectPreset", {9});
         h.changed("aspectPreset", kOfxChangePluginEdited);
       },
       1.7},
      {"a time change leaves it",
       [](BarsHost& h) {
         h.set("aspectPreset", {9});
         h.changed("aspectPreset", kOfxChangeTime);
       },
       1.7},
      {"pick then custom starts from the picked ratio",
       [](BarsHost& h) {
         h.pick("aspectPreset", {6});
         h.pick("aspectPreset", {0});
       },
       static_cast<double>(1.85f)},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarsHost h;
    ASSERT_TRUE(h.ready());
    h.set("customRatio", {1.7});
    c.change(h);
    EXPECT_EQ(h.value("customRatio"), std::vector<double>{c.customRatio});
  }
}

struct ValueRow {
  const char* name;
  std::vector<double> changed;
  std::vector<double> reset;
};

TEST(BarsInstance, ResetRestoresAllThirteenValues) {
  const ValueRow rows[] = {
      {"masterActive", {0}, {1}},      {"aspectPreset", {7}, {1}},
      {"customRatio", {0.9}, {2.39}},  {"barOpacity", {0.3}, {1.0}},
      {"offsetX", {0.2}, {0.0}},       {"offsetY", {-0.4}, {0.0}},
      {"splitWipe", {0.5}, {1.0}},     {"cornerRound", {0.8}, {0.0}},
      {"edgeFeather", {0.9}, {0.08}},  {"matteColor", {0.1, 0.2, 0.3}, {0, 0, 0}},
      {"hairlineBorder", {1}, {0}},    {"guideOverlay", {5}, {0}},
      {"guideOpacity", {0.9}, {0.45}},
  };
  BarsHost h;
  ASSERT_TRUE(h.ready());
  for (const ValueRow& row : rows) h.set(row.name, row.changed);
  h.press("resetAll");
  for (const ValueRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(h.value(row.name), row.reset);
  }
}

TEST(BarsInstance, ToggleTwiceRestoresTheMasterSwitch) {
  for (const double start : {1.0, 0.0}) {
    SCOPED_TRACE(start);
    BarsHost h;
    ASSERT_TRUE(h.ready());
    h.set("masterActive", {start});
    h.press("toggleMaster");
    EXPECT_EQ(h.value("masterActive"), std::vector<double>{1.0 - start});
    h.press("toggleMaster");
    EXPECT_EQ(h.value("masterActive"), std::vector<double>{start});
  }
}

// Counts of pixels exactly at the matte colour (0) along the middle row and column.
struct BarCount {
  int columns = 0;
  int rows = 0;
};

BarCount countBars(const FloatImage& out) {
  BarCount count;
  for (int x = 0; x < out.width; ++x) count.columns += out.pixel(x, out.height / 2)[0] == 0.0f ? 1 : 0;
  for (int y = 0; y < out.height; ++y) count.rows += out.pixel(out.width / 2, y)[0] == 0.0f ? 1 : 0;
  return count;
}

struct FrameCase {
  double time;
  int barColumns;  // on the middle row, both sides
  int barRows;     // on the middle column, both sides
};

// Keys 1.0 at frame 0 and 3.0 at frame 10 on a 64 x 36 frame: square window (14 columns
// of bar each side), 2:1 (2 rows each side), 3:1 (7 rows each side). With the 2.39 preset
// the keys change nothing: 4 rows each side at every frame.
TEST(BarsInstance, KeyframedCustomRatioCountsOnlyForTheCustomPreset) {
  const ofxhost::HostImage source = hostImageOf(Testing::uniformImage(64, 36, 1, 1, 1, 1));
  const struct {
    const char* name;
    int preset;
    std::vector<FrameCase> frames;
  } cases[] = {
      {"custom preset follows the keys", 0, {{0, 28, 0}, {5, 0, 4}, {10, 0, 14}}},
      {"2.39 preset ignores them", 1, {{0, 0, 8}, {5, 0, 8}, {10, 0, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BarsHost h;
    ASSERT_TRUE(h.ready());
    h.set("aspectPreset", {static_cast<double>(c.preset)});
    h.key("customRatio", 0, {1.0});
    h.key("customRatio", 10, {3.0});
    std::vector<FloatImage> frames;
    for (const FrameCase& f : c.frames) {
      SCOPED_TRACE(testing::Message() << "frame " << f.time);
      ofxhost::HostImage output = hostImage(ofxhost::BitDepth::Float, {0, 0, 64, 36});
      h.render(output, source, f.time);
      frames.push_back(workingImageOf(output));
      const BarCount count = countBars(frames.back());
      EXPECT_EQ(count.columns, f.barColumns);
      EXPECT_EQ(count.rows, f.barRows);
    }
    if (c.preset != 0) {
      for (const FloatImage& frame : frames) EXPECT_TRUE(Testing::sameBits(frame, frames.front()));
    }
  }
}

// Every parameter is read at the render time into the snapshot the image function gets:
// the render equals processVeyraBars of the same values, composed with the split wipe.
TEST(BarsInstance, RenderUsesEveryParameterAtTheRenderTime) {
  const FloatImage sourcePixels = Testing::rampImage(97, 61);
  const ofxhost::HostImage source = hostImageOf(sourcePixels, 10, -20);
  BarsHost h;
  ASSERT_TRUE(h.ready());
  h.set("aspectPreset", {0});
  h.key("customRatio", 0, {1.1});
  h.key("customRatio", 6, {2.3});
  h.set("barOpacity", {0.7});
  h.set("offsetX", {0.1});
  h.key("offsetY", 0, {0.0});
  h.key("offsetY", 6, {-0.4});
  h.set("splitWipe", {0.75});
  h.set("cornerRound", {0.3});
  h.set("edgeFeather", {0.6});
  h.set("matteColor", {0.2, 0.4, 0.6});
  h.set("hairlineBorder", {1});
  h.set("guideOverlay", {4});
  h.set("guideOpacity", {0.8});
  ofxhost::HostImage output = hostImage(ofxhost::BitDepth::Float, {10, -20, 107, 41});
  h.render(output, source, 3.0);

  BarsParams params;
  params.preset = 0;
  params.customRatio = static_cast<float>(1.1 + 0.5 * (2.3 - 1.1));
  params.barOpacity = 0.7f;
  params.offsetX = 0.1f;
  params.offsetY = -0.2f;
  params.splitWipe = 0.75f;
  params.cornerRound = 0.3f;
  params.edgeFeather = 0.6f;
  params.matteColor[0] = 0.2f;
  params.matteColor[1] = 0.4f;
  params.matteColor[2] = 0.6f;
  params.hairlineBorder = true;
  params.guideOverlay = 4;
  params.guideOpacity = 0.8f;
  FloatImage processed;
  processVeyraBars(sourcePixels, processed, params);

  const FloatImage out = workingImageOf(output);
  const int split = 73;  // 97 * 0.75 = 72.75, rounded
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const float* expected = x < split ? processed.pixel(x, y) : sourcePixels.pixel(x, y);
      for (int c = 0; c < 4; ++c) {
        const float want = x == split && c < 3 ? 0.92f : expected[c];
        ASSERT_EQ(out.pixel(x, y)[c], want) << "(" << x << ", " << y << ") channel " << c;
      }
    }
  }
}

// A fresh instance: the 2.39 letterbox in black, soft edge, nothing else, over the whole
// frame with no split line; the source alpha passes through.
TEST(BarsInstance, FreshInstanceRendersTheDefaultLetterbox) {
  const FloatImage sourcePixels = Testing::rampImage(192, 108);
  BarsHost h;
  ASSERT_TRUE(h.ready());
  ofxhost::HostImage output = hostImage(ofxhost::BitDepth::Float, {0, 0, 192, 108});
  h.render(output, hostImageOf(sourcePixels));
  FloatImage expected;
  processVeyraBars(sourcePixels, expected, BarsParams{});
  const FloatImage out = workingImageOf(output);
  EXPECT_TRUE(Testing::sameBits(out, expected));
  // 192 / 2.39 = 80.33 rows of window: 13.8 rows of bar each side.
  for (int x = 0; x < 192; ++x) {
    ASSERT_EQ(out.pixel(x, 5)[0], 0.0f) << x;
    ASSERT_EQ(out.pixel(x, 5)[3], sourcePixels.pixel(x, 5)[3]) << x;
  }
  EXPECT_EQ(out.pixel(96, 54)[0], 96.0f);
}

// Rows spread over the host's threads give the same image as rows in order on one thread.
TEST(BarsInstance, ThreadsDoNotChangeTheImage) {
  const FloatImage sourcePixels = Testing::rampWithSpecials(301, 173);
  const ofxhost::HostImage source = hostImageOf(sourcePixels);
  const auto renderWith = [&](unsigned threads, unsigned reportedCpus) {
    ofxhost::HostSettings settings = Testing::quietSettings(threads);
    settings.reportedCpus = reportedCpus;
    BarsHost h(settings);
    ofxhost::HostImage output = hostImage(ofxhost::BitDepth::Float, {0, 0, 301, 173});
    if (!h.ready()) return FloatImage{};
    h.set("offsetX", {0.07});
    h.set("cornerRound", {0.5});
    h.set("hairlineBorder", {1});
    h.set("guideOverlay", {6});
    h.render(output, source);
    return workingImageOf(output);
  };
  const FloatImage serial = renderWith(1, 1);
  const struct {
    unsigned threads;
    unsigned cpus;
  } cases[] = {{2, 2}, {3, 3}, {2, 64}, {4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.cpus << " reported");
    EXPECT_TRUE(Testing::sameBits(renderWith(c.threads, c.cpus), serial));
  }
}

// Switched off, the output is the source exactly whatever else is set, with no split line;
// in 8 bits the stored values come back unchanged.
TEST(BarsInstance, SwitchedOffShowsTheSource) {
  for (const ofxhost::BitDepth depth : {ofxhost::BitDepth::Byte, ofxhost::BitDepth::Short}) {
    SCOPED_TRACE(ofxhost::depthName(depth));
    ofxhost::HostImage source = hostImage(depth, {0, 0, 80, 45});
    for (int y = 0; y < 45; ++y) {
      for (int x = 0; x < 80; ++x) {
        for (int c = 0; c < 4; ++c)
          source.setComponent(x, y, c, static_cast<float>((x * 3 + y * 5 + c * 7) % 17) / 16);
      }
    }
    BarsHost h;
    ASSERT_TRUE(h.ready());
    h.set("splitWipe", {0.5});
    h.set("guideOverlay", {1});
    h.set("offsetX", {0.3});
    h.press("toggleMaster");
    ofxhost::HostImage output = hostImage(depth, {0, 0, 80, 45});
    h.render(output, source);
    EXPECT_EQ(ofxhost::packedRowsTopDown(output), ofxhost::packedRowsTopDown(source));
  }
}

}  // namespace
}  // namespace Tessaro::Bars

namespace Tessaro::Bars {
namespace {

struct DisplayedCase {
  float pixelAspect;
  int preset;
  double customRatio;
};

// Picture (red above a half) counted along the middle column and the middle row.
BarCount pictureLines(const FloatImage& out) {
  BarCount count;
  for (int x = 0; x < out.width; ++x) count.columns += out.pixel(x, out.height / 2)[0] > 0.5f ? 1 : 0;
  for (int y = 0; y < out.height; ++y) count.rows += out.pixel(out.width / 2, y)[0] > 0.5f ? 1 : 0;
  return count;
}

// A source clip tagged with a pixel aspect ratio of 2 (anamorphic) or 0.5 keeps the window
// at the target ratio as displayed: the picture's rows (or columns) counted on a 240 x 180
// frame give the ratio within a row (a column) of the exact window, for several presets and
// a custom ratio; square pixels are the control.
TEST(BarsInstance, NonSquarePixelsKeepTheDisplayedRatio) {
  const DisplayedCase cases[] = {
      {1.0f, 1, 0}, {2.0f, 1, 0},  {2.0f, 6, 0},   {2.0f, 12, 0}, {2.0f, 0, 3.1}, {0.5f, 1, 0},
      {0.5f, 9, 0}, {0.5f, 12, 0}, {0.5f, 0, 1.2}, {0.5f, 10, 0}, {2.0f, 10, 0},
  };
  const ofxhost::HostImage source = hostImageOf(Testing::uniformImage(240, 180, 1, 1, 1, 1));
  for (const DisplayedCase& c : cases) {
    BarsParams params;
    params.preset = c.preset;
    params.customRatio = static_cast<float>(c.customRatio);
    const float ratio = targetRatio(params);
    SCOPED_TRACE(testing::Message() << "pixel aspect ratio " << c.pixelAspect << ", preset " << c.preset
                                    << ", ratio " << ratio);
    ofxhost::HostSettings settings = Testing::quietSettings();
    settings.pixelAspect = c.pixelAspect;
    BarsHost h(settings);
    ASSERT_TRUE(h.ready());
    h.set("aspectPreset", {static_cast<double>(c.preset)});
    if (c.preset == 0) h.set("customRatio", {c.customRatio});
    ofxhost::HostImage output = hostImage(ofxhost::BitDepth::Float, {0, 0, 240, 180});
    h.render(output, source);
    const BarCount picture = pictureLines(workingImageOf(output));
    const float displayedWidth = 240.0f * c.pixelAspect;
    if (ratio > displayedWidth / 180.0f) {  // bars above and below
      EXPECT_EQ(picture.columns, 240);
      EXPECT_NEAR(static_cast<float>(picture.rows), displayedWidth / ratio, 1.0f);
    } else {  // bars left and right
      EXPECT_EQ(picture.rows, 180);
      EXPECT_NEAR(static_cast<float>(picture.columns), 180.0f * ratio / c.pixelAspect, 1.0f);
    }
  }
}

}  // namespace
}  // namespace Tessaro::Bars
