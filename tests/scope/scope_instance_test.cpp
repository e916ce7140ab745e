// Tests of scope/scope_plugin and scope/scope_render through the project's host: the two
// buttons, the snapshot read at the frame time, keyframes, the master switch and the wipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "float_image.h"
#include "ofxhost/pattern.h"
#include "scope_geometry.h"
#include "scope_host_session.h"
#include "scope_names.h"
#include "scope_process.h"

namespace Tessaro::Scope {
namespace {

using ofxhost::BitDepth;
using Testing::flatPicture;
using Testing::readBack;
using Testing::ScopeSession;

// The working image the plug-in makes of a float picture (row 0 at the bottom).
FloatImage workingImage(const ofxhost::PixelBuffer& picture) {
  FloatImage image;
  image.allocate(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(image.row(y), picture.pixel(0, picture.height - 1 - y), sizeof(float) * 4 * picture.width);
  }
  return image;
}

// What a float output holds for a snapshot: the image function's result, with the master
// switch and the split wipe applied as the back-transfer does (grey divider 0.92).
ofxhost::PixelBuffer expectedFloatOutput(const ofxhost::PixelBuffer& picture, const ScopeParams& params) {
  const FloatImage source = workingImage(picture);
  FloatImage processed;
  processVeyraScope(source, processed, params, true);
  const float fraction = params.wipe > 0.0f ? (params.wipe < 1.0f ? params.wipe : 1.0f) : 0.0f;
  const int split = static_cast<int>(std::roundf(static_cast<float>(picture.width) * fraction));
  const bool divider = params.active && split > 2 && split < picture.width - 2;
  ofxhost::PixelBuffer out = picture;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const float* chosen = params.active && x < split ? processed.pixel(x, y) : source.pixel(x, y);
      float* target = out.pixel(x, picture.height - 1 - y);
      std::memcpy(target, chosen, sizeof(float) * 4);
      if (divider && x == split) target[0] = target[1] = target[2] = 0.92f;
    }
  }
  return out;
}

bool sameBits(const ofxhost::PixelBuffer& a, const ofxhost::PixelBuffer& b) {
  return a.width == b.width && a.height == b.height &&
         std::memcmp(a.rgba.data(), b.rgba.data(), a.rgba.size() * sizeof(float)) == 0;
}

class ScopeInstance : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.ready()) << session.problem(); }
  ScopeSession session;
};

TEST_F(ScopeInstance, ToggleTwiceRestoresTheMasterSwitch) {
  ASSERT_TRUE(session.press(Names::kToggleMaster));
  EXPECT_EQ(session.valueAt(Names::kMasterActive), 0.0);
  ASSERT_TRUE(session.press(Names::kToggleMaster));
  EXPECT_EQ(session.valueAt(Names::kMasterActive), 1.0);
}

// The reset restores the nine values of the monitoring set-up and leaves the input signal:
// it describes the timeline, not a preference.
TEST_F(ScopeInstance, ResetRestoresAllNineValues) {
  struct Value {
    const char* name;
    double changed;
    double byDefault;
  };
  const Value values[] = {
      {Names::kMasterActive, 0.0, 1.0},  {Names::kScopeMode, 4.0, 0.0},
      {Names::kShowLegendBar, 0.0, 1.0}, {Names::kOverlayOpacity, 0.3, 1.0},
      {Names::kSplitWipe, 0.4, 1.0},     {Names::kHighClipIRE, 0.8, 0.95},
      {Names::kLowClipIRE, 0.15, 0.03},  {Names::kSkinTargetIRE, 0.5, 0.62},
      {Names::kGamutLimit, 0.5, 0.82},
  };
  for (const auto& v : values) ASSERT_TRUE(session.set(v.name, v.changed)) << session.problem();
  ASSERT_TRUE(session.set(Names::kInputSignal, 3.0));
  session.host().clearLogs();
  ASSERT_TRUE(session.press(Names::kResetAll)) << session.problem();
  for (const auto& v : values) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(session.valueAt(v.name), v.byDefault);
  }
  EXPECT_EQ(session.valueAt(Names::kInputSignal), 3.0);

  // The host reports each value the plug-in set as a plug-in edit, in the order of the
  // reset; the plug-in answers them without setting anything more.
  std::vector<std::string> pluginEdited;
  for (const auto& action : session.host().actions()) {
    if (action.action != kOfxActionInstanceChanged) continue;
    EXPECT_TRUE(action.status == kOfxStatOK || action.status == kOfxStatReplyDefault) << action.name;
    if (action.reason == kOfxChangePluginEdited) pluginEdited.push_back(action.name);
  }
  const std::vector<std::string> expected{
      Names::kMasterActive,   Names::kScopeMode,     Names::kShowLegendBar,
      Names::kOverlayOpacity, Names::kSplitWipe,     Names::kHighClipIRE,
      Names::kLowClipIRE,     Names::kSkinTargetIRE, Names::kGamutLimit};
  EXPECT_EQ(pluginEdited, expected);
}

TEST_F(ScopeInstance, ToggleIsOnePluginEdit) {
  session.host().clearLogs();
  ASSERT_TRUE(session.press(Names::kToggleMaster));
  int pluginEdits = 0;
  for (const auto& action : session.host().actions()) {
    if (action.action == kOfxActionInstanceChanged && action.reason == kOfxChangePluginEdited) {
      ++pluginEdits;
      EXPECT_EQ(action.name, Names::kMasterActive);
    }
  }
  EXPECT_EQ(pluginEdits, 1);
}

// Each parameter reaches its snapshot field at the frame time: the float output equals the
// image function and back-transfer run on the same snapshot, and differs from the defaults.
TEST_F(ScopeInstance, SnapshotFollowsEveryParameter) {
  struct Case {
    const char* name;
    double value;
    int mode;  // the mode in which the parameter shows
    void (*apply)(ScopeParams&, double);
  };
  const Case cases[] = {
      {Names::kScopeMode, 3, 0, [](ScopeParams& p, double v) { p.mode = static_cast<int>(v); }},
      {Names::kOverlayOpacity, 0.4, 0, [](ScopeParams& p, double v) { p.opacity = static_cast<float>(v); }},
      {Names::kShowLegendBar, 0, 0, [](ScopeParams& p, double v) { p.showScale = v != 0; }},
      {Names::kSplitWipe, 0.5, 0, [](ScopeParams& p, double v) { p.wipe = static_cast<float>(v); }},
      {Names::kMasterActive, 0, 0, [](ScopeParams& p, double v) { p.active = v != 0; }},
      {Names::kHighClipIRE, 0.72, 0, [](ScopeParams& p, double v) { p.highClip = static_cast<float>(v); }},
      {Names::kLowClipIRE, 0.18, 3, [](ScopeParams& p, double v) { p.lowClip = static_cast<float>(v); }},
      {Names::kSkinTargetIRE, 0.45, 2,
       [](ScopeParams& p, double v) { p.skinTarget = static_cast<float>(v); }},
      {Names::kGamutLimit, 0.5, 4, [](ScopeParams& p, double v) { p.gamutCeiling = static_cast<float>(v); }},
      {Names::kInputSignal, 1, 6, [](ScopeParams& p, double v) { p.signal = static_cast<int>(v); }},
  };
  const ofxhost::PixelBuffer picture = ofxhost::makePattern(320, 200);
  constexpr double kTime = 7.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(session.press(Names::kResetAll));
    ASSERT_TRUE(session.set(Names::kScopeMode, c.mode));
    ScopeParams params;
    params.mode = c.mode;
    params.time = kTime;
    const ofxhost::PixelBuffer before = expectedFloatOutput(picture, params);
    ASSERT_TRUE(session.set(c.name, c.value));
    c.apply(params, c.value);
    const ofxhost::PixelBuffer expected = expectedFloatOutput(picture, params);
    const ofxhost::PixelBuffer rendered = readBack(*session.render(picture, BitDepth::Float, kTime));
    EXPECT_TRUE(sameBits(rendered, expected));
    EXPECT_FALSE(sameBits(expected, before)) << "the parameter makes no difference on this picture";
  }
}

TEST_F(ScopeInstance, FreshInstanceRendersTheDefaults) {
  const ofxhost::PixelBuffer picture = ofxhost::makePattern(400, 300);
  EXPECT_TRUE(
      sameBits(readBack(*session.render(picture, BitDepth::Float)), expectedFloatOutput(picture, {})));
}

// A keyed highlight threshold: a flat 80 % grey is left alone by the zebras while the
// threshold is 0.95, and striped once it has come down to 0.7.
TEST_F(ScopeInstance, KeyframedThresholdChangesThePicture) {
  ASSERT_TRUE(session.set(Names::kScopeMode, 3));
  ASSERT_TRUE(session.key(Names::kHighClipIRE, 0.0, 0.95));
  ASSERT_TRUE(session.key(Names::kHighClipIRE, 10.0, 0.7));
  const ofxhost::PixelBuffer grey = flatPicture(64, 48, 0.8f, 0.8f, 0.8f);
  struct Case {
    const char* name;
    double time;
    bool striped;
  };
  const Case cases[] = {
      {"frame 0: 0.95", 0.0, false}, {"frame 5: 0.825", 5.0, false}, {"frame 10: 0.7", 10.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ofxhost::PixelBuffer out = readBack(*session.render(grey, BitDepth::Float, c.time));
    EXPECT_EQ(sameBits(out, grey), !c.striped);
    if (c.striped) {
      EXPECT_EQ(out.pixel(0, 0)[0], 0.98f);
    }
  }
}

// With the master switch off every mode gives back the source exactly, at every depth.
TEST_F(ScopeInstance, MasterOffShowsTheSource) {
  ASSERT_TRUE(session.set(Names::kMasterActive, 0));
  const ofxhost::PixelBuffer picture = ofxhost::makePattern(300, 170);
  for (const BitDepth depth : {BitDepth::Byte, BitDepth::Short, BitDepth::Float}) {
    ofxhost::ImageSpec imageSpec;
    imageSpec.depth = depth;
    imageSpec.bounds = {0, 0, picture.width, picture.height};
    ofxhost::HostImage source(imageSpec);
    ASSERT_TRUE(ofxhost::copyIntoImage(picture, source));
    for (int mode = 0; mode < kModeCount; ++mode) {
      SCOPED_TRACE(::testing::Message() << "depth " << ofxhost::depthName(depth) << ", mode " << mode);
      ASSERT_TRUE(session.set(Names::kScopeMode, mode));
      EXPECT_TRUE(sameBits(readBack(*session.render(picture, depth)), readBack(source)));
    }
  }
}

struct WipeCase {
  const char* name;
  double opacity;
  int column;
  bool scope;    // the column shows the scope picture, else the source
  bool divider;  // the column is the grey divider (235 in 8 bits)
};

// Wipe 0.5 on a 1920-pixel-wide 8-bit frame: the scope left of column 960, the divider at
// 960, the source from 961 on. At opacity 0.0001 the scope is the source, but the divider stays.
TEST_F(ScopeInstance, SplitWipeAndDivider) {
  ASSERT_TRUE(session.set(Names::kSplitWipe, 0.5));
  const ofxhost::PixelBuffer grey = flatPicture(1920, 64, 0.5f, 0.5f, 0.5f);
  const WipeCase cases[] = {
      {"scope side", 1.0, 959, true, false},
      {"divider", 1.0, 960, false, true},
      {"source side", 1.0, 961, false, false},
      {"faint: copy of the source", 0.0001, 959, false, false},
      {"faint: divider stays", 0.0001, 960, false, true},
  };
  const unsigned sourceLevel = 128;     // 0.5 x 255 + 0.5
  const unsigned falseColourRed = 117;  // mid grey's band (0.46, 0.48, 0.50): 0.46 x 255 + 0.5
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(session.set(Names::kOverlayOpacity, c.opacity));
    const auto out = session.render(grey, BitDepth::Byte);
    const unsigned red = out->storedInteger(c.column, 60, 0);  // display row 3, clear of the scale bar
    EXPECT_EQ(red, c.divider ? 235u : (c.scope ? falseColourRed : sourceLevel));
    EXPECT_EQ(out->storedInteger(c.column, 60, 3), 255u) << "alpha";
  }
}

// Values far outside the page's ranges, as a host or a script may send them, render in
// every mode without a fault; beyond the float range they become infinities.
TEST_F(ScopeInstance, ExtremeValuesRender) {
  const ofxhost::PixelBuffer picture = ofxhost::makePattern(160, 120);
  const char* const doubles[] = {Names::kOverlayOpacity, Names::kSplitWipe,     Names::kHighClipIRE,
                                 Names::kLowClipIRE,     Names::kSkinTargetIRE, Names::kGamutLimit};
  for (const double extreme : {1e300, -1e300, 3.5e38, -2.0}) {
    for (const char* name : doubles) ASSERT_TRUE(session.set(name, extreme)) << session.problem();
    for (int mode = 0; mode < kModeCount; ++mode) {
      SCOPED_TRACE(::testing::Message() << "value " << extreme << ", mode " << mode);
      ASSERT_TRUE(session.set(Names::kScopeMode, mode));
      for (const BitDepth depth : {BitDepth::Byte, BitDepth::Float}) session.render(picture, depth, 1e12);
    }
  }
}

// Rows split over threads give the same picture as one thread, in every mode; so does a
// frame too short to be split.
TEST(ScopeThreads, SameResultOnOneAndThreeThreads) {
  ScopeSession serial(1);
  ScopeSession parallel(3);
  ASSERT_TRUE(serial.ready() && parallel.ready());
  for (const auto& [width, height] : {std::pair{640, 360}, std::pair{200, 31}}) {
    const ofxhost::PixelBuffer picture = ofxhost::makePattern(width, height);
    for (int mode = 0; mode < kModeCount; ++mode) {
      SCOPED_TRACE(::testing::Message() << width << " x " << height << ", mode " << mode);
      ASSERT_TRUE(serial.set(Names::kScopeMode, mode));
      ASSERT_TRUE(parallel.set(Names::kScopeMode, mode));
      EXPECT_TRUE(sameBits(readBack(*serial.render(picture, BitDepth::Float, 3.0)),
                           readBack(*parallel.render(picture, BitDepth::Float, 3.0))));
    }
  }
}

// The histogram's sampled rows are counted in blocks on the host's threads. Every row of
// this picture has a grey of its own, so a block counted twice or not at all would move the
// bars; on any number of threads the picture equals the image function's.
TEST(ScopeThreads, HistogramCountedOnThreadsEqualsTheImageFunction) {
  constexpr int kWidth = 640;
  constexpr int kHeight = 360;
  ofxhost::PixelBuffer ramp = flatPicture(kWidth, kHeight, 0.0f, 0.0f, 0.0f);
  for (int y = 0; y < kHeight; ++y) {
    const float grey = static_cast<float>(y) / (kHeight - 1);
    for (int x = 0; x < kWidth; ++x) std::fill_n(ramp.pixel(x, y), 3, grey);
  }
  ScopeParams params;
  params.mode = 5;
  const ofxhost::PixelBuffer expected = expectedFloatOutput(ramp, params);
  for (const unsigned threads : {1u, 2u, 3u, 7u}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    ScopeSession session(threads);
    ASSERT_TRUE(session.ready()) << session.problem();
    ASSERT_TRUE(session.set(Names::kScopeMode, params.mode));
    EXPECT_TRUE(sameBits(readBack(*session.render(ramp, BitDepth::Float)), expected));
  }
}

}  // namespace
}  // namespace Tessaro::Scope
