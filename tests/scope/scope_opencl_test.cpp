// VeyraScope on OpenCL through the project's host (pocl here), which hands the effect device
// buffers and its queue as a GPU host does: every mode, signal and option, in every depth and
// component layout, at odd sizes and render scales, gives the CPU path's bytes. Two instances
// render at once on two queues; a program that does not build is a GPU failure the CPU can
// stand in for; and a hundred renders move no frame data between host and device and leave
// the effect's device memory where it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ofxhost/host.h"
#include "ofxhost/instance.h"
#include "ofxhost/opencl.h"
#include "ofxhost/pattern.h"
#include "ofxhost/production.h"
#include "ofxhost/render.h"
#include "scope_names.h"

namespace Tessaro::Scope {
namespace {

using ofxhost::BitDepth;
using ofxhost::Components;
using ofxhost::Outcome;
using Settings = std::vector<std::pair<const char*, double>>;

struct Format {
  BitDepth depth = BitDepth::Float;
  Components components = Components::RGBA;
  int width = 97;
  int height = 61;
  ofxhost::RowLayout layout = ofxhost::RowLayout::Packed;
};

// A host that offers OpenCL with a VeyraScope instance, and the device with one queue.
class OpenCLSession {
 public:
  OpenCLSession() {
    ofxhost::HostSettings settings;
    settings.echoMessages = false;
    settings.offersOpenCL = true;
    host_ = std::make_unique<ofxhost::Host>(settings);
    Outcome outcome = host_->load(VEYRASCOPE_BUNDLE);
    if (outcome.ok()) outcome = host_->createInstance("OfxImageEffectContextFilter", &instance_);
    if (outcome.ok()) {
      ofxhost::OpenCLDevice::Options options;
      options.countEffectCalls = true;
      outcome = ofxhost::OpenCLDevice::open(options, device_);
    }
    if (outcome.ok()) outcome = ofxhost::OpenCLQueue::create(device_, queue_);
    if (!outcome.ok()) problem_ = outcome.message + " (scripts/install-deps.sh installs pocl)";
  }

  bool ready() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }
  ofxhost::Instance& instance() { return *instance_; }
  ofxhost::OpenCLDevice& device() { return *device_; }

  // Back to the defaults, the input signal too.
  void reset() {
    ASSERT_TRUE(ofxhost::pressButton(*instance_, Names::kResetAll).ok());
    ASSERT_TRUE(ofxhost::setValue(*instance_, Names::kInputSignal, {{0.0}, {}}).ok());
  }

  void set(const Settings& settings) {
    for (const auto& [name, value] : settings) {
      ASSERT_TRUE(ofxhost::setValue(*instance_, name, {{value}, {}}).ok()) << name;
    }
  }

  // The pattern rendered at `time` with the render action alone, on OpenCL or on the CPU.
  Outcome render(const Format& format, double time, bool onOpenCL, std::vector<std::byte>& bytes,
                 bool cpuFallback = false) {
    const ofxhost::PixelBuffer picture = ofxhost::makePattern(format.width, format.height);
    const ofxhost::ImageSpec shape{
        format.depth, format.components, {0, 0, format.width, format.height}, format.layout};
    ofxhost::HostImage source(shape);
    ofxhost::HostImage output(shape);
    ofxhost::copyIntoImage(picture, source);
    ofxhost::FrameRequest request;
    request.time = time;
    request.output = &output;
    request.source = &source;
    if (onOpenCL) request.openCL = {queue_.get(), true, cpuFallback};
    const Outcome rendered = ofxhost::renderFrame(*instance_, request);
    bytes = ofxhost::packedRowsTopDown(output);
    return rendered;
  }

  // The same through the production sequence at a render scale.
  Outcome produce(const Format& format, double scale, bool onOpenCL, std::vector<std::byte>& bytes) {
    ofxhost::ProductionSettings settings;
    settings.depth = format.depth;
    settings.components = format.components;
    settings.scale = scale;
    if (onOpenCL) settings.openCL = {queue_.get(), true, false};
    ofxhost::ProductionRender production(
        *instance_, settings,
        {{kOfxImageEffectSimpleSourceClipName, ofxhost::makePattern(format.width, format.height)}});
    if (Outcome begun = production.begin(0, 0); !begun.ok()) return begun;
    ofxhost::ProducedFrame frame;
    const Outcome rendered = production.render(0, frame);
    if (rendered.ok()) bytes = ofxhost::packedRowsTopDown(*frame.output);
    const Outcome ended = production.end();
    return rendered.ok() ? ended : rendered;
  }

 private:
  std::unique_ptr<ofxhost::Host> host_;
  ofxhost::Instance* instance_ = nullptr;
  std::shared_ptr<ofxhost::OpenCLDevice> device_;
  std::unique_ptr<ofxhost::OpenCLQueue> queue_;
  std::string problem_;
};

class ScopeOpenCL : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.ready()) << session.problem(); }

  std::uint64_t kernels() { return session.device().effectCounts().kernelsEnqueued; }

  // Renders on the CPU and on OpenCL and expects the same bytes, and a kernel enqueued.
  void expectSameBytes(const Format& format, double time = 0.0) {
    std::vector<std::byte> cpu;
    std::vector<std::byte> gpu;
    ASSERT_TRUE(session.render(format, time, false, cpu).ok());
    const std::uint64_t before = kernels();
    const Outcome rendered = session.render(format, time, true, gpu);
    ASSERT_TRUE(rendered.ok()) << rendered.message;
    EXPECT_GT(kernels(), before) << "the effect rendered on OpenCL";
    EXPECT_TRUE(cpu == gpu) << "OpenCL output differs from the CPU's";
  }

  OpenCLSession session;
};

// Every mode (the stop views in a camera log, PQ and HLG too) in every depth and layout.
TEST_F(ScopeOpenCL, EveryModeInEveryDepthAndLayout) {
  struct View {
    int mode;
    int signal;
  };
  const View views[] = {{0, 0}, {1, 0}, {1, 1}, {1, 9}, {2, 0}, {3, 0},
                        {4, 0}, {5, 0}, {6, 0}, {6, 4}, {6, 10}};
  for (const View& view : views) {
    session.set({{Names::kScopeMode, view.mode}, {Names::kInputSignal, view.signal}});
    for (const BitDepth depth : {BitDepth::Byte, BitDepth::Short, BitDepth::Float}) {
      for (const Components components : {Components::RGBA, Components::RGB}) {
        SCOPED_TRACE(::testing::Message() << "mode " << view.mode << ", signal " << view.signal << ", depth "
                                          << ofxhost::depthName(depth) << ", "
                                          << (components == Components::RGB ? "RGB" : "RGBA"));
        expectSameBytes({depth, components});
      }
    }
  }
}

// Each option on a frame large enough for the scale bar and the histogram box, in float.
TEST_F(ScopeOpenCL, EveryOption) {
  struct Case {
    const char* name;
    Settings settings;
    double time;
  };
  const Case cases[] = {
      {"false colour at low thresholds", {{Names::kHighClipIRE, 0.75}, {Names::kLowClipIRE, 0.18}}, 0.0},
      {"skin target and half opacity",
       {{Names::kScopeMode, 2}, {Names::kSkinTargetIRE, 0.45}, {Names::kOverlayOpacity, 0.5}},
       0.0},
      {"zebras crawled on", {{Names::kScopeMode, 3}, {Names::kHighClipIRE, 0.8}}, 7.0},
      {"gamut guard at a low ceiling", {{Names::kScopeMode, 4}, {Names::kGamutLimit, 0.5}}, 0.0},
      {"histogram with lamps",
       {{Names::kScopeMode, 5}, {Names::kHighClipIRE, 0.7}, {Names::kLowClipIRE, 0.2}},
       0.0},
      {"split wipe with the divider", {{Names::kScopeMode, 1}, {Names::kSplitWipe, 0.4}}, 0.0},
      {"split wipe at the left edge", {{Names::kSplitWipe, 0.005}}, 0.0},
      {"master off", {{Names::kScopeMode, 4}, {Names::kMasterActive, 0}}, 0.0},
      {"opacity below the early exit", {{Names::kOverlayOpacity, 0.00005}, {Names::kSplitWipe, 0.5}}, 0.0},
      {"scale bar off", {{Names::kScopeMode, 6}, {Names::kShowLegendBar, 0}}, 0.0},
      {"stop zones' legend on ACEScct", {{Names::kScopeMode, 1}, {Names::kInputSignal, 2}}, 0.0},
      {"signal stops' legend on PQ", {{Names::kScopeMode, 6}, {Names::kInputSignal, 9}}, 0.0},
      {"signal stops on V-Log at 0.3 opacity",
       {{Names::kScopeMode, 6}, {Names::kInputSignal, 6}, {Names::kOverlayOpacity, 0.3}},
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.reset();
    session.set(c.settings);
    expectSameBytes({BitDepth::Float, Components::RGBA, 333, 187}, c.time);
  }
}

// Sizes below and around the eight-pixel groups, padded host rows, and render scales through
// the production sequence.
TEST_F(ScopeOpenCL, OddSizesRowLayoutsAndRenderScales) {
  session.set({{Names::kScopeMode, 5}});
  for (const auto& [width, height] :
       {std::pair{1, 1}, std::pair{7, 3}, std::pair{161, 85}, std::pair{400, 31}}) {
    SCOPED_TRACE(::testing::Message() << width << " x " << height);
    expectSameBytes({BitDepth::Byte, Components::RGBA, width, height, ofxhost::RowLayout::Padded});
  }
  session.set({{Names::kScopeMode, 6}, {Names::kInputSignal, 1}});
  for (const double scale : {0.5, 0.25}) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    std::vector<std::byte> cpu;
    std::vector<std::byte> gpu;
    ASSERT_TRUE(session.produce({BitDepth::Short, Components::RGBA, 333, 187}, scale, false, cpu).ok());
    const Outcome produced = session.produce({BitDepth::Short, Components::RGBA, 333, 187}, scale, true, gpu);
    ASSERT_TRUE(produced.ok()) << produced.message;
    EXPECT_TRUE(cpu == gpu);
  }
}

TEST(ScopeOpenCLInstances, TwoInstancesRenderAtOnceOnTwoQueues) {
  OpenCLSession first;
  OpenCLSession second;
  ASSERT_TRUE(first.ready() && second.ready()) << first.problem() << second.problem();
  first.set({{Names::kScopeMode, 5}});
  second.set({{Names::kScopeMode, 6}, {Names::kInputSignal, 10}});
  const Format format{BitDepth::Float, Components::RGBA, 640, 360};
  std::vector<std::byte> firstCpu;
  std::vector<std::byte> secondCpu;
  ASSERT_TRUE(first.render(format, 0, false, firstCpu).ok());
  ASSERT_TRUE(second.render(format, 0, false, secondCpu).ok());
  bool firstSame = true;
  bool secondSame = true;
  auto renderMany = [&format](OpenCLSession& session, const std::vector<std::byte>& cpu, bool& same) {
    for (int frame = 0; frame < 10; ++frame) {
      std::vector<std::byte> gpu;
      same = same && session.render(format, 0, true, gpu).ok() && gpu == cpu;
    }
  };
  std::thread one(renderMany, std::ref(first), std::cref(firstCpu), std::ref(firstSame));
  std::thread two(renderMany, std::ref(second), std::cref(secondCpu), std::ref(secondSame));
  one.join();
  two.join();
  EXPECT_TRUE(firstSame);
  EXPECT_TRUE(secondSame);
}

// pocl adds POCL_EXTRA_BUILD_FLAGS to every build: an unknown warning made an error fails the
// build of the program of a context made while it is set.
TEST(ScopeOpenCLFailures, ProgramThatDoesNotBuildIsAGpuFailureTheCpuStandsInFor) {
  ASSERT_EQ(setenv("POCL_EXTRA_BUILD_FLAGS", "-Werror -Wtessaro-forced-failure", 1), 0);
  OpenCLSession session;
  ASSERT_TRUE(session.ready()) << session.problem();
  session.set({{Names::kScopeMode, 2}});
  const Format format{BitDepth::Short, Components::RGB, 120, 90};
  std::vector<std::byte> cpu;
  std::vector<std::byte> gpu;
  ASSERT_TRUE(session.render(format, 0, false, cpu).ok());
  const Outcome failed = session.render(format, 0, true, gpu);
  EXPECT_FALSE(failed.ok());
  EXPECT_NE(failed.message.find("kOfxStatGPURenderFailed"), std::string::npos) << failed.message;
  const Outcome fallen = session.render(format, 0, true, gpu, true);
  unsetenv("POCL_EXTRA_BUILD_FLAGS");
  ASSERT_TRUE(fallen.ok()) << fallen.message;
  EXPECT_TRUE(cpu == gpu) << "the CPU path stood in";
}

// The histogram's per-frame buffers come and go with each render; nothing of the frame crosses
// between host and device.
TEST_F(ScopeOpenCL, AHundredRendersMoveNothingAndKeepNoDeviceMemory) {
  session.set({{Names::kScopeMode, 5}});
  const Format format{BitDepth::Float, Components::RGBA, 256, 144};
  std::vector<std::byte> bytes;
  ASSERT_TRUE(session.render(format, 0, true, bytes).ok());
  const ofxhost::OpenCLEffectCounts first = session.device().effectCounts();
  ASSERT_TRUE(first.measured) << first.why;
  for (int frame = 1; frame < 100; ++frame) ASSERT_TRUE(session.render(format, frame, true, bytes).ok());
  const ofxhost::OpenCLEffectCounts last = session.device().effectCounts();
  EXPECT_EQ(last.memObjectsLive, first.memObjectsLive);
  EXPECT_EQ(last.memBytesLive, first.memBytesLive);
  EXPECT_EQ(last.programsLive, first.programsLive);
  EXPECT_EQ(last.kernelsLive, first.kernelsLive);
  EXPECT_EQ(last.bytesToDevice, 0u);
  EXPECT_EQ(last.bytesFromDevice, 0u);
  EXPECT_EQ(last.waits, 0u) << "the effect never waits for its commands";
  EXPECT_EQ(last.kernelsEnqueued - first.kernelsEnqueued, 3u * 99) << "count, levels, picture";
}

}  // namespace
}  // namespace Tessaro::Scope
