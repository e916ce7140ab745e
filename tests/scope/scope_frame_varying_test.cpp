// VeyraScope in a caching production host, parked on a still frame: the output is declared
// frame varying exactly when the picture moves with time (the zebras, switched on and
// visible), so the zebras crawl from frame to frame while every other picture is reused.
// Frames rendered without the cache show whether a picture really moves, so the declaration
// is checked against the effect's own output.
#include <gtest/gtest.h>

#include <algorithm>

#include "ofxhost/production.h"
#include "scope_host_session.h"
#include "scope_names.h"

namespace Tessaro::Scope {
namespace {

namespace N = Names;

struct Key {
  const char* name;
  double time;
  double value;
};

struct VaryingCase {
  const char* name;
  std::vector<std::pair<const char*, double>> settings;
  std::vector<Key> keys;
  bool varying;
};

// Clipped highlights on the left, crushed shadows on the right: zebras on every pixel.
ofxhost::PixelBuffer clippedStill() {
  ofxhost::PixelBuffer still = Testing::flatPicture(48, 36, 1.0f, 1.0f, 1.0f);
  for (int row = 0; row < still.height; ++row)
    for (int x = still.width / 2; x < still.width; ++x)
      for (int c = 0; c < 3; ++c) still.pixel(x, row)[c] = 0.0f;
  return still;
}

constexpr int kFrames = 6;

TEST(ScopeFrameVarying, ZebrasCrawlOnAStillAndEveryOtherPictureIsReused) {
  const VaryingCase cases[] = {
      {"false colour", {}, {}, false},
      {"stop zones", {{N::kScopeMode, 1}}, {}, false},
      {"skin check", {{N::kScopeMode, 2}}, {}, false},
      {"zebras", {{N::kScopeMode, 3}}, {}, true},
      {"gamut guard", {{N::kScopeMode, 4}}, {}, false},
      {"histogram", {{N::kScopeMode, 5}}, {}, false},
      {"zebras switched off", {{N::kScopeMode, 3}, {N::kMasterActive, 0}}, {}, false},
      {"zebras at opacity 0", {{N::kScopeMode, 3}, {N::kOverlayOpacity, 0}}, {}, false},
      {"zebras at half opacity", {{N::kScopeMode, 3}, {N::kOverlayOpacity, 0.5}}, {}, true},
      {"zebras wiped away", {{N::kScopeMode, 3}, {N::kSplitWipe, 0}}, {}, false},
      {"zebras in half the frame", {{N::kScopeMode, 3}, {N::kSplitWipe, 0.5}}, {}, true},
      {"zebras from frame 3 on", {}, {{N::kScopeMode, 0, 0}, {N::kScopeMode, 3, 3}}, true},
      {"zebras faded in",
       {{N::kScopeMode, 3}},
       {{N::kOverlayOpacity, 0, 0}, {N::kOverlayOpacity, 5, 1}},
       true},
      {"zebras faded out throughout",
       {{N::kScopeMode, 3}},
       {{N::kOverlayOpacity, 0, 0}, {N::kOverlayOpacity, 5, 0}},
       false},
  };
  const ofxhost::PixelBuffer still = clippedStill();
  for (const VaryingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::ScopeSession session;
    ASSERT_TRUE(session.ready()) << session.problem();
    for (const auto& [name, value] : c.settings) ASSERT_TRUE(session.set(name, value)) << session.problem();
    for (const Key& k : c.keys) ASSERT_TRUE(session.key(k.name, k.time, k.value)) << session.problem();

    ofxhost::ProductionRender production(session.instance(), {},
                                         {{kOfxImageEffectSimpleSourceClipName, still}});
    ASSERT_TRUE(production.begin(0, kFrames - 1).ok());
    EXPECT_EQ(production.preferences().frameVarying, c.varying);

    // Uncached: the picture at each frame.
    std::vector<std::vector<std::byte>> frames;
    for (int t = 0; t < kFrames; ++t) {
      ofxhost::ProducedFrame frame;
      ASSERT_TRUE(production.render(t, frame).ok());
      frames.push_back(ofxhost::packedRowsTopDown(*frame.output));
    }
    // Cached: which frames the host may show again.
    int reused = 0;
    int rendered = 0;
    for (int t = 1; t < kFrames; ++t) {
      if (ofxhost::mayReuseFrame(session.instance(), production.preferences(), rendered, t)) {
        ++reused;
        // A reused frame must be the picture the effect would have rendered.
        EXPECT_TRUE(frames[static_cast<std::size_t>(t)] == frames[static_cast<std::size_t>(rendered)])
            << "frame " << t << " reused from " << rendered << " but the picture moved";
      } else {
        rendered = t;
      }
    }
    EXPECT_EQ(reused, c.varying ? 0 : kFrames - 1);
    if (c.keys.empty()) {
      // Unanimated: the picture moves exactly when the output was declared varying.
      const bool moved = std::adjacent_find(frames.begin(), frames.end()) == frames.end();
      EXPECT_EQ(moved, c.varying);
    }
    ASSERT_TRUE(production.end().ok());
    EXPECT_TRUE(session.host().faults().empty());
  }
}

TEST(ScopeFrameVarying, TheDecidingParametersAreClipPreferencesSlaves) {
  Testing::ScopeSession session;
  ASSERT_TRUE(session.ready()) << session.problem();
  EXPECT_EQ(session.instance().descriptor.props.getStrings(kOfxImageEffectPropClipPreferencesSlaveParam),
            (std::vector<std::string>{N::kMasterActive, N::kScopeMode, N::kOverlayOpacity, N::kSplitWipe}));

  // A host asks again after the user picks the zebras, and the answer changes.
  ofxhost::ProductionRender production(session.instance(), {},
                                       {{kOfxImageEffectSimpleSourceClipName, clippedStill()}});
  ASSERT_TRUE(production.begin(0, 1).ok());
  EXPECT_FALSE(production.preferences().frameVarying);
  ASSERT_TRUE(ofxhost::userEdit(session.instance(), N::kScopeMode, {{3}, {}}).ok());
  ofxhost::ProducedFrame frame;
  ASSERT_TRUE(production.render(0, frame).ok());
  EXPECT_TRUE(production.preferences().frameVarying);
  ASSERT_TRUE(production.end().ok());
}

}  // namespace
}  // namespace Tessaro::Scope
