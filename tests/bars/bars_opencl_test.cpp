// VeyraBars rendering on the host's OpenCL queue (pocl here) through the project's host: every
// preset in every depth and layout, every option, odd sizes, source bounds other than the
// output's, render scales and non-square pixels give the CPU path's output, byte and short
// images byte for byte and float images bit for bit (a NaN matching any NaN). The effect's
// OpenCL calls are counted: each render enqueues its one kernel, and the frame never crosses
// between host and device on the effect's side.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bars_host.h"
#include "bars_image.h"
#include "ofxhost/opencl.h"
#include "ofxhost/pattern.h"
#include "ofxhost/production.h"
#include "ofxhost/render.h"

namespace Tessaro::Bars {
namespace {

using ofxhost::BitDepth;
using ofxhost::Components;
using ofxhost::HostImage;
using ofxhost::ImageSpec;
using ofxhost::Outcome;
using ofxhost::RowLayout;
using Testing::BarsHost;

// One parameter by its script name, with its value as a list of components: a scalar such as
// offsetX holds one number, matteColor holds three.
struct Setting {
  const char* name;
  std::vector<double> value;
};
using Settings = std::vector<Setting>;

// Pixel depth and channel layout of an image. Bounds and row layout are chosen separately by each
// test.
struct Format {
  BitDepth depth = BitDepth::Float;
  Components components = Components::RGBA;
};

// Joins depth and layout for the trace messages, so a failure inside a nested loop tells which
// format it came from.
std::string formatName(const Format& format) {
  return std::string(ofxhost::depthName(format.depth)) + " " + ofxhost::componentsName(format.components);
}

// The full product of three depths and two layouts, six entries. A depth or layout added to the
// tests has to be added here to be swept.
const Format kEveryFormat[] = {
    {BitDepth::Byte, Components::RGBA},  {BitDepth::Byte, Components::RGB},
    {BitDepth::Short, Components::RGBA}, {BitDepth::Short, Components::RGB},
    {BitDepth::Float, Components::RGBA}, {BitDepth::Float, Components::RGB},
};

// The host must offer OpenCL before the effect is loaded and described, so this is set in the
// settings and not per render. The pixel aspect belongs to the host as well, which is why a test
// that varies it builds a new host for each value.
ofxhost::HostSettings openCLSettings(double pixelAspect = 1.0) {
  ofxhost::HostSettings settings = Testing::quietSettings(2);
  settings.offersOpenCL = true;
  settings.pixelAspect = pixelAspect;
  return settings;
}

// The test pattern in the image's depth and layout.
HostImage patternImage(const ImageSpec& shape) {
  // The pattern is made at the size of the bounds, not at their far corner: bounds {-20, -10, 41,
  // 27} give a 61 x 37 pattern, whatever the origin. An unqualified copyIntoImage is found through
  // its HostImage argument's namespace.
  HostImage image(shape);
  const OfxRectI& b = shape.bounds;
  copyIntoImage(ofxhost::makePattern(b.x2 - b.x1, b.y2 - b.y1), image);
  return image;
}

// Whether the OpenCL output equals the CPU output: every stored integer, every float's bits,
// any NaN for a NaN.
testing::AssertionResult sameOutput(const HostImage& cpu, const HostImage& gpu) {
  // Bounds, depth and channel count are read from the CPU image alone, so the caller must pass two
  // images of the same shape. Bounds are half-open: x2 and y2 are not visited.
  const OfxRectI b = cpu.imageSpec().bounds;
  const bool isFloat = cpu.imageSpec().depth == BitDepth::Float;
  for (int y = b.y1; y < b.y2; ++y) {
    for (int x = b.x1; x < b.x2; ++x) {
      for (int c = 0; c < cpu.components(); ++c) {
        bool same = false;
        if (isFloat) {
          const float want = cpu.component(x, y, c);
          const float got = gpu.component(x, y, c);
          // Comparing bits is stricter than ==, which would take -0 for +0. It would also reject
          // two NaNs with different payloads, so a pair of NaNs is accepted separately.
          same = std::bit_cast<std::uint32_t>(want) == std::bit_cast<std::uint32_t>(got) ||
                 (std::isnan(want) && std::isnan(got));
        } else {
          // Byte and short images are compared by the stored code, so no conversion to float can
          // hide a difference of one step.
          same = cpu.storedInteger(x, y, c) == gpu.storedInteger(x, y, c);
        }
        if (!same) {
          // Stops at the first difference, scanning rows upward from y1, and reports that one
          // channel. Later pixels may differ too.
          return testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") channel " << c << ": OpenCL " << gpu.component(x, y, c)
                 << ", CPU " << cpu.component(x, y, c);
        }
      }
    }
  }
  return testing::AssertionSuccess();
}

// Opens an OpenCL device and queue and holds the check that the tests share: render on the CPU,
// render the same request on the device, compare pixels and call counts. A new fixture object is
// built for each test, so a test gets its own device and queue.
class BarsOpenCLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ofxhost::OpenCLDevice::Options options;
    // Without this option the device is not asked to count, and the checks on kernels, bytes and
    // waits have nothing to read.
    options.countEffectCalls = true;
    const Outcome opened = ofxhost::OpenCLDevice::open(options, device);
    ASSERT_TRUE(opened.ok()) << opened.message << " (scripts/install-deps.sh installs pocl)";
    ASSERT_TRUE(ofxhost::OpenCLQueue::create(device, queue).ok());
    // A fatal failure in SetUp skips the test body, so a device whose calls could not be counted
    // stops here with the reason instead of comparing meaningless numbers later.
    ASSERT_TRUE(device->effectCounts().measured) << device->effectCounts().why;
  }

  // Hands out a borrowed queue pointer. The fixture keeps ownership, so a request made from it
  // must not be used after the test ends.
  ofxhost::OpenCLRender onDevice() const { return {queue.get(), true, false}; }

  // The page's defaults, then the settings.
  static void apply(ofxhost::Instance& instance, const Settings& settings) {
    // The reset comes first because the tests reuse one instance for many cases: without it, a
    // guide or offset from the previous case would stay on in the next.
    BarsHost::expectOk(ofxhost::pressButton(instance, "resetAll"));
    for (const Setting& s : settings) BarsHost::expectOk(ofxhost::setValue(instance, s.name, {s.value, {}}));
  }
  // Shortcut for the host's own instance. The overload above serves the test that creates a second
  // instance.
  static void apply(BarsHost& h, const Settings& settings) { apply(*h.instance, settings); }

  // Renders the source into an output of `outputSpec` on the CPU, then on OpenCL, and
  // expects the same output, rendered by the effect's kernel without moving the frame.
  void expectSameOnOpenCL(BarsHost& h, const HostImage& source, const ImageSpec& outputSpec) {
    // Two separate images, so the device's result cannot be the CPU's pixels left in a shared
    // buffer. The ASSERTs below return from this helper only, and a calling loop goes on to its
    // next case.
    HostImage cpu(outputSpec);
    HostImage gpu(outputSpec);
    ofxhost::FrameRequest request;
    request.source = &source;
    request.output = &cpu;
    const Outcome cpuRendered = ofxhost::renderFrame(*h.instance, request);
    ASSERT_TRUE(cpuRendered.ok()) << cpuRendered.message;
    // The counts are cumulative, so they are read just before and just after the OpenCL render.
    // Only the differences say what this one frame did.
    const ofxhost::OpenCLEffectCounts before = device->effectCounts();
    request.output = &gpu;
    request.openCL = onDevice();
    const Outcome gpuRendered = ofxhost::renderFrame(*h.instance, request);
    ASSERT_TRUE(gpuRendered.ok()) << gpuRendered.message;
    const ofxhost::OpenCLEffectCounts after = device->effectCounts();
    // Equal pixels alone would prove little, since a render that quietly took the CPU path would
    // match perfectly. Exactly one more kernel shows that the device did the work, and this holds
    // for settings that leave the picture unchanged too.
    EXPECT_EQ(after.kernelsEnqueued, before.kernelsEnqueued + 1) << "the effect rendered on OpenCL";
    EXPECT_EQ(after.bytesToDevice, before.bytesToDevice);
    EXPECT_EQ(after.bytesFromDevice, before.bytesFromDevice);
    EXPECT_EQ(after.waits, before.waits) << "the effect never waits for the queue";
    EXPECT_TRUE(sameOutput(cpu, gpu));
    const std::vector<std::string> faults = h.host.faults();
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
  }

  // The pattern in `format` over the same bounds for the source and the output.
  void expectSameOnOpenCL(BarsHost& h, const Format& format, int width, int height) {
    // Source and output share this one shape, starting at the origin with packed rows. Tests of
    // other bounds or row layouts call the first overload directly.
    const ImageSpec shape{format.depth, format.components, {0, 0, width, height}, RowLayout::Packed};
    expectSameOnOpenCL(h, patternImage(shape), shape);
  }

  std::shared_ptr<ofxhost::OpenCLDevice> device;
  // Declared after the device so that it is destroyed before it: members are destroyed in reverse
  // order of declaration.
  std::unique_ptr<ofxhost::OpenCLQueue> queue;
};

// Every preset, the custom ratio among them, in every depth and layout: the 61 x 37 frame
// (1.65:1) gets bars above and below from some presets and beside it from others.
TEST_F(BarsOpenCLTest, EveryPresetInEveryDepthAndLayout) {
  BarsHost h(openCLSettings());
  ASSERT_TRUE(h.ready());
  // Preset 0 is the one that takes customRatio. At 1.2 the window in a 61 x 37 frame is 37 * 1.2 =
  // 44.4 columns wide, which leaves bars of 8.3 columns on each side. At 2.39 it is 61 / 2.39 =
  // 25.5 rows high, with bars of about 5.7 rows above and below.
  for (int preset = 0; preset <= 12; ++preset) {
    for (const Format& format : kEveryFormat) {
      SCOPED_TRACE(testing::Message() << "preset " << preset << ", " << formatName(format));
      apply(
          h,
          {{"aspectPreset", {static_cast<double>(preset)}}, {"customRatio", {1.2}}, {"edgeFeather", {0.3}}});
      expectSameOnOpenCL(h, format, 61, 37);
    }
  }
}

// Every option and guide, each in three formats.
TEST_F(BarsOpenCLTest, EveryOptionInThreeFormats) {
  // The settings are applied over the defaults, so a case lists only what it changes.
  struct Case {
    const char* name;
    Settings settings;
  };
  // Several values sit on either side of a limit at the 79 x 45 size used below. An offset of
  // 0.0005 is 0.04 columns, too small to resample, while 0.003 is 0.24 columns and does resample.
  // A split at 0.02 lies 1.6 columns from the left edge. Changing the frame size would move these
  // cases off their limits.
  const Case cases[] = {
      {"rounded corners", {{"cornerRound", {0.6}}}},
      {"fully rounded square window", {{"aspectPreset", {10}}, {"cornerRound", {1}}}},
      {"no softness", {{"edgeFeather", {0}}}},
      {"full softness", {{"edgeFeather", {1}}, {"aspectPreset", {12}}}},
      {"bar colour and opacity", {{"matteColor", {0.2, 0.4, 0.6}}, {"barOpacity", {0.35}}}},
      {"gold border over no bars", {{"hairlineBorder", {1}}, {"barOpacity", {0}}}},
      {"gold border over tinted rounded bars",
       {{"hairlineBorder", {1}},
        {"barOpacity", {0.4}},
        {"matteColor", {0.9, 0.1, 0.3}},
        {"cornerRound", {0.5}}}},
      {"rule of thirds", {{"guideOverlay", {1}}, {"guideOpacity", {0.8}}}},
      {"phi grid", {{"guideOverlay", {2}}}},
      {"crosshair", {{"guideOverlay", {3}}, {"guideOpacity", {1}}}},
      {"diagonals in rounded corners",
       {{"guideOverlay", {4}}, {"guideOpacity", {0.6}}, {"cornerRound", {0.4}}}},
      {"9:16 zone in the 9:16 window", {{"guideOverlay", {5}}, {"aspectPreset", {12}}}},
      {"9:16 zone in a square window",
       {{"guideOverlay", {5}}, {"aspectPreset", {10}}, {"guideOpacity", {0.9}}}},
      {"safe areas", {{"guideOverlay", {6}}, {"guideOpacity", {0.7}}}},
      {"a guide too faint to draw", {{"guideOverlay", {1}}, {"guideOpacity", {0.001}}}},
      {"reframe right and down", {{"offsetX", {0.13}}, {"offsetY", {-0.21}}}},
      {"reframe to the range ends", {{"offsetX", {-0.5}}, {"offsetY", {0.5}}}},
      {"reframe by a fraction of a pixel", {{"offsetX", {0.003}}, {"offsetY", {-0.004}}}},
      {"a shift below the threshold", {{"offsetX", {0.0005}}}},
      {"custom ratio", {{"aspectPreset", {0}}, {"customRatio", {1.1}}}},
      {"custom ratio wider than any preset", {{"aspectPreset", {0}}, {"customRatio", {3.2}}}},
      {"split wipe at the middle", {{"splitWipe", {0.5}}, {"guideOverlay", {1}}}},
      {"split wipe at the left edge", {{"splitWipe", {0}}}},
      {"split too near the edge for a divider", {{"splitWipe", {0.02}}}},
      {"master off", {{"masterActive", {0}}, {"splitWipe", {0.5}}, {"offsetX", {0.2}}}},
      {"everything at once",
       {{"aspectPreset", {6}},
        {"barOpacity", {0.8}},
        {"matteColor", {0.05, 0.1, 0.2}},
        {"offsetX", {-0.07}},
        {"offsetY", {0.11}},
        {"cornerRound", {0.7}},
        {"edgeFeather", {0.5}},
        {"hairlineBorder", {1}},
        {"guideOverlay", {6}},
        {"guideOpacity", {0.5}},
        {"splitWipe", {0.6}}}},
  };
  // Covers each depth once and both layouts, which keeps the sweep short. The full set of formats
  // is left to the preset test.
  const Format formats[] = {{BitDepth::Float, Components::RGBA},
                            {BitDepth::Short, Components::RGB},
                            {BitDepth::Byte, Components::RGBA}};
  BarsHost h(openCLSettings());
  ASSERT_TRUE(h.ready());
  for (const Case& c : cases) {
    for (const Format& format : formats) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << formatName(format));
      apply(h, c.settings);
      expectSameOnOpenCL(h, format, 79, 45);
    }
  }
}

// Framing that reaches every path of the kernel, used by the tests of sizes and bounds.
const Settings kFullFraming = {{"offsetX", {0.09}},     {"offsetY", {-0.13}},  {"cornerRound", {0.5}},
                               {"hairlineBorder", {1}}, {"guideOverlay", {6}}, {"splitWipe", {0.8}}};

// Odd and tiny frames, and sources whose bounds are not the output's: the working image
// takes opaque black where the source holds no pixel, and the reframe samples it there too.
TEST_F(BarsOpenCLTest, OddSizesAndSourceBoundsUnlikeTheOutput) {
  // Source and output shapes are held apart because several cases give them different bounds, and
  // one gives them different layouts.
  struct Case {
    const char* name;
    ImageSpec source;
    ImageSpec output;
  };
  const auto imageOf = [](BitDepth depth, Components components, OfxRectI bounds,
                          RowLayout layout = RowLayout::Packed) {
    return ImageSpec{depth, components, bounds, layout};
  };
  // In the offset case the source ends at column 50 and spans rows 4 to 29, so output columns 50
  // to 60, rows 0 to 3 and rows 30 to 36 have no source pixel. In the case of a source apart from
  // the output, no pixel is shared at all. The negative origin checks that positions are taken
  // relative to the bounds and not to zero.
  const Case cases[] = {
      {"one pixel", imageOf(BitDepth::Float, Components::RGBA, {0, 0, 1, 1}),
       imageOf(BitDepth::Float, Components::RGBA, {0, 0, 1, 1})},
      {"2 x 3", imageOf(BitDepth::Byte, Components::RGB, {0, 0, 2, 3}),
       imageOf(BitDepth::Byte, Components::RGB, {0, 0, 2, 3})},
      {"one column", imageOf(BitDepth::Short, Components::RGBA, {0, 0, 1, 40}),
       imageOf(BitDepth::Short, Components::RGBA, {0, 0, 1, 40})},
      {"one row", imageOf(BitDepth::Float, Components::RGB, {0, 0, 40, 1}),
       imageOf(BitDepth::Float, Components::RGB, {0, 0, 40, 1})},
      {"7 x 5", imageOf(BitDepth::Byte, Components::RGBA, {0, 0, 7, 5}),
       imageOf(BitDepth::Byte, Components::RGBA, {0, 0, 7, 5})},
      {"97 x 61 padded rows", imageOf(BitDepth::Short, Components::RGB, {0, 0, 97, 61}, RowLayout::Padded),
       imageOf(BitDepth::Short, Components::RGB, {0, 0, 97, 61}, RowLayout::Padded)},
      {"negative origin, rows stored top-down",
       imageOf(BitDepth::Float, Components::RGBA, {-20, -10, 41, 27}, RowLayout::Negative),
       imageOf(BitDepth::Float, Components::RGBA, {-20, -10, 41, 27}, RowLayout::Negative)},
      {"source offset against the output", imageOf(BitDepth::Float, Components::RGBA, {-7, 4, 50, 30}),
       imageOf(BitDepth::Float, Components::RGBA, {0, 0, 61, 37})},
      {"source inside the output", imageOf(BitDepth::Byte, Components::RGBA, {10, 8, 40, 25}),
       imageOf(BitDepth::Byte, Components::RGBA, {0, 0, 61, 37})},
      {"source beyond the output", imageOf(BitDepth::Short, Components::RGBA, {-30, -20, 90, 60}),
       imageOf(BitDepth::Short, Components::RGBA, {0, 0, 61, 37})},
      {"source apart from the output", imageOf(BitDepth::Float, Components::RGB, {100, 100, 120, 110}),
       imageOf(BitDepth::Float, Components::RGB, {0, 0, 33, 21})},
      {"rgb source, rgba output", imageOf(BitDepth::Float, Components::RGB, {0, 0, 45, 31}),
       imageOf(BitDepth::Float, Components::RGBA, {0, 0, 45, 31})},
  };
  BarsHost h(openCLSettings());
  ASSERT_TRUE(h.ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    apply(h, kFullFraming);
    // The pattern fills the source's own bounds, so it moves with them. The output takes its shape
    // from the case alone.
    expectSameOnOpenCL(h, patternImage(c.source), c.output);
  }
}

// Float images carry anything: NaN, infinities, negatives and values above 1, reframed,
// matted, bordered and guided.
TEST_F(BarsOpenCLTest, FloatValuesBeyondTheUnitRange) {
  const Settings cases[] = {
      kFullFraming,
      {{"barOpacity", {0.5}}, {"hairlineBorder", {1}}, {"guideOverlay", {4}}, {"guideOpacity", {0.3}}},
  };
  // One source serves both cases and also gives the output its shape. With NaNs in the picture,
  // the comparison relies on its rule that one NaN matches another.
  const HostImage source = Testing::hostImageOf(Testing::rampWithSpecials(83, 47));
  BarsHost h(openCLSettings());
  ASSERT_TRUE(h.ready());
  for (const Settings& settings : cases) {
    // The cases carry no names, so the label is told from the number of settings: six for the full
    // framing, four for the other. A new case with six settings would be labelled wrongly.
    SCOPED_TRACE(settings.size() == kFullFraming.size() ? "reframed" : "in place");
    apply(h, settings);
    expectSameOnOpenCL(h, source, source.imageSpec());
  }
}

// Through the production sequence at render scales (the inputs scaled by the host, the
// sequence bracket on OpenCL too), and on non-square pixels.
TEST_F(BarsOpenCLTest, RenderScalesAndNonSquarePixels) {
  struct Case {
    const char* name;
    double scale;
    double pixelAspect;
    Format format;
    Settings settings;
  };
  // Both non-square shapes are covered, 2.0 for wide pixels and 0.5 for narrow ones, the latter
  // combined with a render scale so that the two corrections have to work together.
  const Case cases[] = {
      {"half scale", 0.5, 1.0, {BitDepth::Float, Components::RGBA}, kFullFraming},
      {"quarter scale, 9:16",
       0.25,
       1.0,
       {BitDepth::Byte, Components::RGB},
       {{"aspectPreset", {12}}, {"guideOverlay", {3}}}},
      {"anamorphic",
       1.0,
       2.0,
       {BitDepth::Short, Components::RGBA},
       {{"cornerRound", {1}}, {"hairlineBorder", {1}}, {"guideOverlay", {5}}}},
      {"squeezed, half scale",
       0.5,
       0.5,
       {BitDepth::Float, Components::RGB},
       {{"aspectPreset", {6}}, {"guideOverlay", {3}}, {"offsetY", {0.2}}}},
  };
  // At half scale 130 x 74 comes to 65 x 37. At quarter scale it would be 32.5 x 18.5, so that
  // case also covers sizes that do not divide evenly.
  const ofxhost::PixelBuffer picture = ofxhost::makePattern(130, 74);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pixel aspect is a host setting, hence a new host for each case.
    BarsHost h(openCLSettings(c.pixelAspect));
    ASSERT_TRUE(h.ready());
    apply(h, c.settings);
    // Index 0 holds the CPU result and index 1 the OpenCL result, matching the loop variable
    // below.
    std::unique_ptr<HostImage> outputs[2];
    for (int onOpenCL = 0; onOpenCL < 2; ++onOpenCL) {
      ofxhost::ProductionSettings settings;
      settings.depth = c.format.depth;
      settings.components = c.format.components;
      settings.scale = c.scale;
      // Left unset on the first pass, which makes that pass the CPU reference.
      if (onOpenCL) settings.openCL = onDevice();
      ofxhost::ProductionRender production(*h.instance, settings,
                                           {{kOfxImageEffectSimpleSourceClipName, picture}});
      // The calls must run in the order begin, render, end. The kernel count is read after begin
      // and again after end.
      ASSERT_TRUE(production.begin(0, 0).ok());
      const std::uint64_t kernelsBefore = device->effectCounts().kernelsEnqueued;
      ofxhost::ProducedFrame frame;
      const Outcome rendered = production.render(0, frame);
      ASSERT_TRUE(rendered.ok()) << rendered.message;
      ASSERT_TRUE(production.end().ok());
      // The loop variable doubles as the expected number of kernels: none on the CPU pass, one on
      // the OpenCL pass.
      EXPECT_EQ(device->effectCounts().kernelsEnqueued, kernelsBefore + static_cast<std::uint64_t>(onOpenCL));
      outputs[onOpenCL] = std::move(frame.output);
    }
    // The pixel comparison takes its bounds from the CPU image, so a different width is reported
    // here in its own right.
    EXPECT_EQ(outputs[1]->width(), outputs[0]->width());
    EXPECT_TRUE(sameOutput(*outputs[0], *outputs[1]));
  }
}

// A hundred frames in one instance keep no device memory and build the program once; the
// effect releases every kernel it made, and the program at its unload.
TEST_F(BarsOpenCLTest, AHundredFramesKeepNothingOnTheDeviceAndUnloadReleasesTheProgram) {
  // Held by pointer so that the host can be destroyed in the middle of the test while the
  // fixture's device stays alive to be asked what is left.
  auto h = std::make_unique<BarsHost>(openCLSettings());
  ASSERT_TRUE(h->ready());
  apply(*h, kFullFraming);
  const ImageSpec shape{BitDepth::Float, Components::RGBA, {0, 0, 64, 36}, RowLayout::Packed};
  const HostImage source = patternImage(shape);
  HostImage output(shape);
  ofxhost::FrameRequest request;
  request.source = &source;
  request.output = &output;
  request.openCL = {queue.get(), false, false};
  const ofxhost::OpenCLEffectCounts before = device->effectCounts();
  ofxhost::OpenCLEffectCounts first;
  for (int frame = 0; frame < 100; ++frame) {
    request.time = frame;
    ASSERT_TRUE(ofxhost::renderFrame(*h->instance, request).ok()) << "frame " << frame;
    // Taken after the first frame, when one-time work such as building the program is done. Memory
    // that stays live from then on is allowed, but growth over the next 99 frames is not.
    if (frame == 0) first = device->effectCounts();
  }
  const ofxhost::OpenCLEffectCounts last = device->effectCounts();
  EXPECT_EQ(last.memBytesLive, first.memBytesLive);
  EXPECT_EQ(last.programsLive, 1u) << "one program, built once for the context";
  // Kernels are made and released within the renders, so none may be live between frames, unlike
  // the program, which is kept.
  EXPECT_EQ(last.kernelsLive, 0u);
  EXPECT_EQ(last.kernelsEnqueued - before.kernelsEnqueued, 100u);
  EXPECT_EQ(last.waits, before.waits) << "the effect never waits for the queue";
  EXPECT_EQ(last.bytesToDevice, before.bytesToDevice);
  EXPECT_EQ(last.bytesFromDevice, before.bytesFromDevice);
  h.reset();  // the host unloads the plug-in
  // Read only after the host is gone: the program is meant to live until the plug-in is unloaded.
  EXPECT_EQ(device->effectCounts().programsLive, 0u);
}

// Two instances with different framing render at once on two queues of one context, sharing
// its program: each gets its own picture.
TEST_F(BarsOpenCLTest, TwoInstancesRenderAtOnceOnTwoQueues) {
  const Settings framings[2] = {kFullFraming,
                                {{"aspectPreset", {12}}, {"guideOverlay", {3}}, {"barOpacity", {0.6}}}};
  const ImageSpec specs[2] = {{BitDepth::Byte, Components::RGBA, {0, 0, 96, 54}, RowLayout::Packed},
                              {BitDepth::Float, Components::RGB, {0, 0, 61, 47}, RowLayout::Packed}};
  BarsHost h(openCLSettings());
  ASSERT_TRUE(h.ready());
  // The host already owns the first instance. The second is created in the same host, so both run
  // in one loaded plug-in and share what it keeps for the context.
  ofxhost::Instance* instances[2] = {h.instance, nullptr};
  ASSERT_TRUE(h.host.createInstance(kOfxImageEffectContextFilter, &instances[1]).ok());
  std::unique_ptr<ofxhost::OpenCLQueue> queues[2];
  std::vector<HostImage> sources;
  std::vector<HostImage> expected;
  for (int which = 0; which < 2; ++which) {
    apply(*instances[which], framings[which]);
    // Both queues are made from the fixture's one device, which is what makes the two instances
    // share a context.
    ASSERT_TRUE(ofxhost::OpenCLQueue::create(device, queues[which]).ok());
    sources.push_back(patternImage(specs[which]));
    expected.emplace_back(specs[which]);
  }
  // The references are rendered on the CPU one after the other, before the threads start, so they
  // cannot be affected by the concurrency under test.
  for (int which = 0; which < 2; ++which) {
    ofxhost::FrameRequest request;
    request.source = &sources[which];
    request.output = &expected[which];
    ASSERT_TRUE(ofxhost::renderFrame(*instances[which], request).ok());
  }
  constexpr int kFrames = 12;
  // Each thread writes only the element at its own index, and the main thread reads them after the
  // joins, so no lock is needed. Failures are collected here and reported from the main thread.
  int wrong[2] = {0, 0};
  Outcome failures[2];
  const auto renderMany = [&](int which) {
    for (int frame = 0; frame < kFrames; ++frame) {
      // A new output for each frame, so a render that wrote nothing cannot pass on the pixels of
      // the frame before it.
      HostImage output(specs[which]);
      ofxhost::FrameRequest request;
      request.source = &sources[which];
      request.output = &output;
      request.openCL = {queues[which].get(), true, false};
      const Outcome rendered = ofxhost::renderFrame(*instances[which], request);
      if (!rendered.ok()) failures[which] = rendered;
      if (!sameOutput(expected[which], output)) ++wrong[which];
    }
  };
  // Read before the threads start and again after both have joined. The counter is shared by the
  // two queues, so only the total can be checked: 2 * 12 = 24 kernels.
  const std::uint64_t kernelsBefore = device->effectCounts().kernelsEnqueued;
  std::thread first(renderMany, 0);
  std::thread second(renderMany, 1);
  first.join();
  second.join();
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "first instance" : "second instance");
    EXPECT_TRUE(failures[which].ok()) << failures[which].message;
    EXPECT_EQ(wrong[which], 0) << "frames unlike the CPU path's";
  }
  EXPECT_EQ(device->effectCounts().kernelsEnqueued - kernelsBefore, 2u * kFrames);
}

// pocl adds POCL_EXTRA_BUILD_FLAGS to every build: an unknown warning made an error fails the
// build of the program for a context made while it is set. The render then fails as a GPU
// failure, and the CPU stands in when asked.
TEST(BarsOpenCLFailures, ProgramThatDoesNotBuildIsAGpuFailureTheCpuStandsInFor) {
  // Set before the device is opened, because it must be in place when the context is made. This is
  // why the test does not use the fixture, whose SetUp opens a device first.
  ASSERT_EQ(setenv("POCL_EXTRA_BUILD_FLAGS", "-Werror -Wtessaro-forced-failure", 1), 0);
  std::shared_ptr<ofxhost::OpenCLDevice> device;
  std::unique_ptr<ofxhost::OpenCLQueue> queue;
  ASSERT_TRUE(ofxhost::OpenCLDevice::open({}, device).ok());
  ASSERT_TRUE(ofxhost::OpenCLQueue::create(device, queue).ok());
  BarsHost h(openCLSettings());
  ASSERT_TRUE(h.ready());
  // No reset is needed here: the host is new, so the settings go straight onto the defaults.
  for (const Setting& setting : kFullFraming) h.set(setting.name, setting.value);
  const ImageSpec shape{BitDepth::Short, Components::RGB, {0, 0, 80, 45}, RowLayout::Packed};
  const HostImage source = patternImage(shape);
  HostImage cpu(shape);
  HostImage gpu(shape);
  ofxhost::FrameRequest request;
  request.source = &source;
  request.output = &cpu;
  // The CPU reference, rendered without OpenCL and so unaffected by the build flags.
  ASSERT_TRUE(ofxhost::renderFrame(*h.instance, request).ok());
  request.output = &gpu;
  request.openCL = {queue.get(), true, false};
  const Outcome failed = ofxhost::renderFrame(*h.instance, request);
  // Checks the status name in the message and not just that the render failed, so a failure for
  // some other reason does not pass.
  EXPECT_NE(failed.message.find("kOfxStatGPURenderFailed"), std::string::npos) << failed.message;
  // The same request is sent again with only this flag changed, so the different result comes from
  // the fallback.
  request.openCL.cpuFallback = true;
  const Outcome fallen = ofxhost::renderFrame(*h.instance, request);
  // The variable stays set through both OpenCL renders, so the fallback is tried against the same
  // failing build, and it is removed before the next ASSERT can return.
  unsetenv("POCL_EXTRA_BUILD_FLAGS");
  ASSERT_TRUE(fallen.ok()) << fallen.message;
  EXPECT_TRUE(sameOutput(cpu, gpu)) << "the CPU path stood in";
}

}  // namespace
}  // namespace Tessaro::Bars
