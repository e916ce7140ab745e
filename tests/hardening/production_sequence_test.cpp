// Both effects driven the way production hosts drive them: the full action sequence around
// each render (clip preferences, region of definition, is-identity, regions of interest, the
// sequence bracket) at render scales 1, 0.5 and 0.25, in 8-bit and float. The effects
// compute the whole output from the image they are given, so every output must equal a
// full-scale render, under the minimal sequence, of the picture the host scaled, bit for bit.
#include <gtest/gtest.h>

#include "hardening_support.h"
#include "ofxhost/pattern.h"
#include "ofxhost/picture.h"
#include "ofxhost/production.h"
#include "ofxhost/render.h"

namespace Tessaro::Hardening {
namespace {

using ofxhost::BitDepth;

struct Setting {
  const char* name;
  std::vector<double> value;
};

struct EffectCase {
  Effect effect;
  const char* label;
  std::vector<Setting> settings;
};

const EffectCase kCases[] = {
    {Effect::Scope, "false colour with the scale bar", {}},
    {Effect::Scope, "stop zones", {{"scopeMode", {1}}}},
    {Effect::Scope, "zebras", {{"scopeMode", {3}}, {"lowClipIRE", {0.2}}}},
    {Effect::Scope, "histogram, split", {{"scopeMode", {5}}, {"splitWipe", {0.6}}}},
    {Effect::Bars, "default letterbox", {}},
    {Effect::Bars,
     "9:16 with corners, border and safe zone",
     {{"aspectPreset", {12}}, {"cornerRound", {0.8}}, {"hairlineBorder", {1}}, {"guideOverlay", {5}}}},
    {Effect::Bars,
     "reframed academy with thirds",
     {{"aspectPreset", {9}}, {"offsetX", {0.21}}, {"offsetY", {-0.13}}, {"guideOverlay", {1}}}},
};

// The output's stored values, top-down and packed.
std::vector<std::byte> rendered(Effect effect, const EffectCase& c, const ofxhost::PixelBuffer& picture,
                                BitDepth depth, double scale, bool production) {
  std::string problem;
  std::unique_ptr<ofxhost::Host> host = loadEffect(effect, {}, problem);
  EXPECT_TRUE(host) << problem;
  if (!host) return {};
  ofxhost::Instance* instance = createFilterInstance(*host, problem);
  EXPECT_TRUE(instance) << problem;
  if (!instance) return {};
  for (const Setting& s : c.settings)
    EXPECT_TRUE(ofxhost::setValue(*instance, s.name, {s.value, {}}).ok()) << s.name;
  if (production) {
    ofxhost::ProductionSettings settings;
    settings.depth = depth;
    settings.scale = scale;
    ofxhost::ProductionRender render(*instance, settings, {{kOfxImageEffectSimpleSourceClipName, picture}});
    ofxhost::ProducedFrame frame;
    ofxhost::Outcome outcome = render.begin(4, 4);
    if (outcome.ok()) outcome = render.render(4, frame);
    if (outcome.ok()) outcome = render.end();
    EXPECT_TRUE(outcome.ok()) << outcome.message;
    EXPECT_TRUE(host->faults().empty());
    return frame.output ? ofxhost::packedRowsTopDown(*frame.output) : std::vector<std::byte>{};
  }
  const ofxhost::ImageSpec imageSpec{
      depth, ofxhost::Components::RGBA, {0, 0, picture.width, picture.height}, ofxhost::RowLayout::Packed};
  ofxhost::HostImage source(imageSpec), output(imageSpec);
  ofxhost::copyIntoImage(picture, source);
  ofxhost::FrameRequest request;
  request.time = 4;
  request.output = &output;
  request.source = &source;
  const ofxhost::Outcome outcome = ofxhost::renderFrame(*instance, request);
  EXPECT_TRUE(outcome.ok()) << outcome.message;
  return ofxhost::packedRowsTopDown(output);
}

TEST(ProductionSequence, EveryScaleEqualsAFullScaleRenderOfTheScaledPicture) {
  const ofxhost::PixelBuffer picture = ofxhost::makePattern(203, 117);
  for (const EffectCase& c : kCases) {
    for (BitDepth depth : {BitDepth::Byte, BitDepth::Float}) {
      for (double scale : {1.0, 0.5, 0.25}) {
        SCOPED_TRACE(testing::Message() << effectName(c.effect) << ", " << c.label << ", "
                                        << ofxhost::depthName(depth) << ", scale " << scale);
        const std::vector<std::byte> full = rendered(c.effect, c, picture, depth, scale, true);
        const std::vector<std::byte> minimal =
            rendered(c.effect, c, ofxhost::scaledPicture(picture, scale), depth, 1.0, false);
        ASSERT_FALSE(full.empty());
        EXPECT_TRUE(full == minimal);
      }
    }
  }
}

}  // namespace
}  // namespace Tessaro::Hardening
