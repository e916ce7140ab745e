// Several instances of each effect rendering different frames at the same time in one host
// process, each from its own thread, as a host may do with instance-safe effects. Every
// frame must come out exactly as the same instance renders it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <tuple>

#include "hardening_support.h"
#include "ofxhost/pattern.h"
#include "ofxhost/render.h"

namespace Tessaro::Hardening {
namespace {

using ofxhost::BitDepth;
using ofxhost::Components;
using ofxhost::HostImage;
using ofxhost::ImageSpec;
using ofxhost::RowLayout;

struct InstanceSetup {
  Effect effect;
  std::vector<std::pair<std::string, std::vector<double>>> params;
  ImageSpec imageSpec;
};

// Different effects, modes, sizes, depths and layouts, so the instances share nothing but
// the plug-in binaries and the host. Zebras (scope mode 3) change with the frame time.
const InstanceSetup kInstances[] = {
    {Effect::Scope, {{"scopeMode", {3}}, {"splitWipe", {0.6}}},
     {BitDepth::Float, Components::RGBA, {0, 0, 160, 90}, RowLayout::Packed}},
    {Effect::Scope, {{"scopeMode", {5}}, {"overlayOpacity", {0.7}}},
     {BitDepth::Byte, Components::RGB, {-7, 3, 200, 120}, RowLayout::Padded}},
    {Effect::Scope, {{"scopeMode", {1}}, {"showLegendBar", {1}}},
     {BitDepth::Short, Components::RGBA, {0, 0, 97, 64}, RowLayout::Negative}},
    {Effect::Bars, {{"aspectPreset", {12}}, {"guideOverlay", {1}}, {"offsetX", {0.13}}},
     {BitDepth::Float, Components::RGBA, {0, 0, 180, 100}, RowLayout::Negative}},
    {Effect::Bars, {{"aspectPreset", {0}}, {"customRatio", {3.0}}, {"cornerRound", {1}}, {"hairlineBorder", {1}}},
     {BitDepth::Byte, Components::RGBA, {5, 5, 150, 130}, RowLayout::Packed}},
    {Effect::Bars, {{"aspectPreset", {1}}, {"guideOverlay", {6}}, {"splitWipe", {0.4}}},
     {BitDepth::Short, Components::RGB, {0, 0, 128, 72}, RowLayout::Padded}},
};

constexpr int kFrames = 6;

struct Running {
  ofxhost::Instance* instance = nullptr;
  const InstanceSetup* setup = nullptr;
  std::unique_ptr<HostImage> source;
  std::vector<std::vector<std::byte>> frames;  // one output per frame
  std::string problem;
};

// Renders frames 0 .. kFrames - 1 of one instance; every frame has its own source picture.
void renderFrames(Running& run) {
  const ImageSpec& imageSpec = run.setup->imageSpec;
  for (int frame = 0; frame < kFrames; ++frame) {
    HostImage source(imageSpec);
    const OfxRectI b = imageSpec.bounds;
    ofxhost::copyIntoImage(ofxhost::makePattern(b.x2 - b.x1, b.y2 - b.y1), source);
    // A different picture every frame: shift the pattern's values by the frame number.
    for (int y = b.y1; y < b.y2; ++y)
      for (int x = b.x1; x < b.x2; ++x)
        source.setComponent(x, y, 0, source.component(x, y, 0) * (1.0f - 0.1f * static_cast<float>(frame)));
    HostImage output(imageSpec);
    ofxhost::FrameRequest request;
    request.time = frame * 1.5;
    request.output = &output;
    request.source = &source;
    const ofxhost::Outcome rendered = ofxhost::renderFrame(*run.instance, request);
    if (!rendered.ok()) {
      run.problem = rendered.message;
      return;
    }
    run.frames.push_back(imageBytes(output));
  }
}

TEST(ConcurrentRender, InstancesOfBothEffectsRenderTogetherAsAlone) {
  std::string problem;
  // Different thread counts, so a row pass that ran on the other host's threads shows.
  ofxhost::HostSettings scopeSettings;
  scopeSettings.threads = 2;
  ofxhost::HostSettings barsSettings;
  barsSettings.threads = 3;
  std::unique_ptr<ofxhost::Host> scope = loadEffect(Effect::Scope, scopeSettings, problem);
  ASSERT_TRUE(scope) << problem;
  std::unique_ptr<ofxhost::Host> bars = loadEffect(Effect::Bars, barsSettings, problem);
  ASSERT_TRUE(bars) << problem;

  std::vector<Running> alone(std::size(kInstances));
  std::vector<Running> together(std::size(kInstances));
  for (std::size_t i = 0; i < std::size(kInstances); ++i) {
    ofxhost::Host& host = kInstances[i].effect == Effect::Scope ? *scope : *bars;
    for (Running* run : {&alone[i], &together[i]}) {
      run->setup = &kInstances[i];
      run->instance = createFilterInstance(host, problem);
      ASSERT_TRUE(run->instance) << problem;
      for (const auto& [name, numbers] : kInstances[i].params) storeUnchecked(*run->instance, name, numbers);
    }
  }

  for (Running& run : alone) renderFrames(run);
  const std::size_t scopePasses = scope->multiThreadCalls().size();
  const std::size_t barsPasses = bars->multiThreadCalls().size();
  scope->clearLogs();
  bars->clearLogs();
  {
    std::vector<std::thread> threads;
    for (Running& run : together) threads.emplace_back(renderFrames, std::ref(run));
    for (std::thread& t : threads) t.join();
  }

  for (std::size_t i = 0; i < std::size(kInstances); ++i) {
    SCOPED_TRACE("instance " + std::to_string(i) + " of " + effectName(kInstances[i].effect));
    ASSERT_TRUE(alone[i].problem.empty()) << alone[i].problem;
    ASSERT_TRUE(together[i].problem.empty()) << together[i].problem;
    ASSERT_EQ(together[i].frames.size(), static_cast<std::size_t>(kFrames));
    for (int frame = 0; frame < kFrames; ++frame)
      EXPECT_TRUE(together[i].frames[frame] == alone[i].frames[frame]) << "frame " << frame;
    // Frames differ from each other, so equal outputs are not a matter of chance.
    EXPECT_FALSE(alone[i].frames.front() == alone[i].frames.back());
  }
  // Each host saw exactly its own instances' row passes, on its own thread count.
  const std::tuple<ofxhost::Host*, std::size_t, unsigned> hosts[] = {{scope.get(), scopePasses, 2u},
                                                                     {bars.get(), barsPasses, 3u}};
  for (const auto& [host, passes, threads] : hosts) {
    const std::vector<std::string> faults = host->faults();
    EXPECT_TRUE(faults.empty()) << faults.front();
    const std::vector<ofxhost::MultiThreadRecord> calls = host->multiThreadCalls();
    EXPECT_GT(passes, 0u);
    EXPECT_EQ(calls.size(), passes);
    for (const ofxhost::MultiThreadRecord& call : calls)
      EXPECT_EQ(call.osThreads, std::min(threads, call.requested));
  }
}

}  // namespace
}  // namespace Tessaro::Hardening
