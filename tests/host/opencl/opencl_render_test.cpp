// Tests of the host rendering on OpenCL (pocl here) with the OpenCL invert fixture: the same
// bytes as the CPU path in every depth, layout, sequence and scale; two instances at once on two
// queues; GPU failures by name and the CPU standing in; device memory flat over a hundred
// renders; the effect's transfers counted; and writes on the device where they do not belong.
// The effect's calls are counted through the counting library, so every test can also prove
// that the effect really rendered on OpenCL; its figures add up over the process, so the tests
// compare them before and after.
#include <gtest/gtest.h>

#include <thread>

#include "ofxhost/opencl.h"
#include "ofxhost/pattern.h"
#include "ofxhost/production.h"
#include "ofxhost/render.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// Renders a generated pattern through the host library in this process. Where pixels are checked,
// an empty OpenCLRender produces the CPU reference and one with a queue produces the frame to
// compare. renderPattern hides whether a frame takes the begin, render and end sequence or a
// single renderFrame call, and gives back packed bytes, so row layout and padding drop out of the
// comparison. The fixture opens the device with call counting before the effect is set up, and
// tests read its counters around a render to see what the effect did.
struct Format {
  BitDepth depth = BitDepth::Float;
  Components components = Components::RGBA;
  RowLayout layout = RowLayout::Packed;
  // Cases that stop after the layout keep this size of 32 by 20.
  int width = 32;
  int height = 20;
};

// Renders the pattern at time 0 through the production sequence (at `scale`), or only the
// render action when `scale` is 0, and returns the output's bytes, rows top-down.
Outcome renderPattern(Instance& instance, const Format& format, double scale, const OpenCLRender& openCL,
                      std::vector<std::byte>& bytes) {
  const PixelBuffer picture = makePattern(format.width, format.height);
  // Zero is a marker for the render action alone, not a real scale, so the exact comparison is
  // intended.
  if (scale == 0) {
    const ImageSpec shape{format.depth, format.components, {0, 0, format.width, format.height}, format.layout};
    HostImage source(shape);
    HostImage output(shape);
    // The pattern is brought into the requested depth, components and row layout here; source and
    // output share one shape.
    copyIntoImage(picture, source);
    FrameRequest request;
    request.output = &output;
    request.source = &source;
    request.openCL = openCL;
    const Outcome rendered = renderFrame(instance, request);
    // This branch fills the bytes even when the render failed, unlike the production branch, which
    // leaves them as they were passed in. Callers must look at the outcome first.
    bytes = packedRowsTopDown(output);
    return rendered;
  }
  ProductionSettings settings;
  settings.depth = format.depth;
  settings.components = format.components;
  settings.layout = format.layout;
  settings.scale = scale;
  settings.openCL = openCL;
  ProductionRender production(instance, settings, {{kOfxImageEffectSimpleSourceClipName, picture}});
  // When begin fails, neither render nor end is called.
  if (Outcome begun = production.begin(0, 0); !begun.ok()) return begun;
  ProducedFrame frame;
  const Outcome rendered = production.render(0, frame);
  if (rendered.ok()) bytes = packedRowsTopDown(*frame.output);
  // The sequence is closed even after a failed render.
  const Outcome ended = production.end();
  // A render failure takes precedence over the result of end; the latter is returned when the
  // render itself went well.
  return rendered.ok() ? ended : rendered;
}

class OpenCLRenderTest : public test::EffectFixture {
 protected:
  std::filesystem::path bundle() const override { return test::fixtureBundle("OpenCLInvert"); }
  HostSettings settings() const override {
    HostSettings s = test::quietSettings();
    s.offersOpenCL = true;
    return s;
  }

  void SetUp() override {
    OpenCLDevice::Options options;
    // The kernel, memory and transfer figures used by the tests come from this counting, so it is
    // asked for before the device is opened.
    options.countEffectCalls = true;
    const Outcome opened = OpenCLDevice::open(options, device);
    ASSERT_TRUE(opened.ok()) << opened.message << " (scripts/install-deps.sh installs pocl)";
    ASSERT_TRUE(OpenCLQueue::create(device, queue).ok());
    // A counter that measures nothing would make the checks on it meaningless, so setup stops here
    // with the reason.
    ASSERT_TRUE(device->effectCounts().measured) << device->effectCounts().why;
    // Runs last, so a missing device or queue ends the setup before the effect's own begins.
    test::EffectFixture::SetUp();
  }

  // The fixture keeps ownership of the queue; the request carries a plain pointer. The second
  // value is true where the output's bytes are read afterwards, and false in the memory test,
  // which never looks at them.
  OpenCLRender onDevice(bool cpuFallback = false) const { return {queue.get(), true, cpuFallback}; }

  std::uint64_t kernelsEnqueued() const { return device->effectCounts().kernelsEnqueued; }

  std::shared_ptr<OpenCLDevice> device;
  // Declared after the device, so it is destroyed before this fixture's reference to the device is
  // dropped.
  std::unique_ptr<OpenCLQueue> queue;
};

TEST_F(OpenCLRenderTest, OutputsEqualTheCpuPathInEveryFormatSequenceAndScale) {
  struct Case {
    const char* name;
    Format format;
    double scale;  // 0: the render action alone
  };
  // Some sizes do not divide evenly: 41 by 29 at half scale is 20.5 by 14.5, so both paths must
  // settle on the same whole size for the bytes to match.
  const Case cases[] = {
      {"byte rgba, production", {BitDepth::Byte, Components::RGBA, RowLayout::Packed}, 1.0},
      {"byte rgb, padded rows", {BitDepth::Byte, Components::RGB, RowLayout::Padded, 33, 17}, 1.0},
      {"short rgba, negative rows, render only", {BitDepth::Short, Components::RGBA, RowLayout::Negative}, 0},
      {"short rgb, half scale", {BitDepth::Short, Components::RGB, RowLayout::Packed, 41, 29}, 0.5},
      {"float rgba, padded rows, render only",
       {BitDepth::Float, Components::RGBA, RowLayout::Padded, 7, 3},
       0},
      {"float rgb, negative rows, quarter scale",
       {BitDepth::Float, Components::RGB, RowLayout::Negative},
       0.25},
      {"float rgba, one pixel", {BitDepth::Float, Components::RGBA, RowLayout::Packed, 1, 1}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::byte> cpu;
    std::vector<std::byte> gpu;
    ASSERT_TRUE(renderPattern(*instance, c.format, c.scale, {}, cpu).ok());
    // Read after the CPU render, so the difference belongs to the OpenCL render alone.
    const std::uint64_t kernelsBefore = kernelsEnqueued();
    const Outcome rendered = renderPattern(*instance, c.format, c.scale, onDevice(), gpu);
    ASSERT_TRUE(rendered.ok()) << rendered.message;
    // Without this check, a frame quietly rendered on the CPU would pass the comparison below.
    EXPECT_EQ(kernelsEnqueued(), kernelsBefore + 1) << "the effect rendered on OpenCL";
    EXPECT_EQ(gpu, cpu);
  }
}

TEST_F(OpenCLRenderTest, TwoInstancesRenderAtOnceOnTwoQueues) {
  Instance* second = nullptr;
  ASSERT_TRUE(host->createInstance("OfxImageEffectContextFilter", &second).ok());
  std::unique_ptr<OpenCLQueue> secondQueue;
  ASSERT_TRUE(OpenCLQueue::create(device, secondQueue).ok());
  // The frames differ in size as well as content: 96 x 54 x 4 is 20736 bytes and 61 x 47 x 3 x 4
  // is 34404. A frame that ended up with the wrong instance could not compare equal.
  const Format formats[2] = {{BitDepth::Byte, Components::RGBA, RowLayout::Packed, 96, 54},
                             {BitDepth::Float, Components::RGB, RowLayout::Negative, 61, 47}};
  // Filled before the threads start and just read by them afterwards.
  std::vector<std::byte> expected[2];
  ASSERT_TRUE(renderPattern(*instance, formats[0], 1.0, {}, expected[0]).ok());
  ASSERT_TRUE(renderPattern(*second, formats[1], 1.0, {}, expected[1]).ok());

  constexpr int kFrames = 12;
  const std::uint64_t kernelsBefore = kernelsEnqueued();
  // Each thread writes to its own index and the main thread reads after both joins, so no lock is
  // needed.
  int wrong[2] = {0, 0};
  Outcome failures[2];
  auto renderMany = [&](int which, Instance& on, OpenCLQueue& queueOf) {
    for (int frame = 0; frame < kFrames; ++frame) {
      std::vector<std::byte> bytes;
      const Outcome rendered = renderPattern(on, formats[which], 1.0, {&queueOf, true, false}, bytes);
      // A later failure overwrites an earlier one. The failed frame is also counted as wrong,
      // because its bytes stay empty.
      if (!rendered.ok()) failures[which] = rendered;
      if (bytes != expected[which]) ++wrong[which];
    }
  };
  // std::thread copies its arguments, so std::ref is needed to pass the instance and the queue
  // themselves.
  std::thread first(renderMany, 0, std::ref(*instance), std::ref(*queue));
  std::thread other(renderMany, 1, std::ref(*second), std::ref(*secondQueue));
  first.join();
  other.join();
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "first instance" : "second instance");
    EXPECT_TRUE(failures[which].ok()) << failures[which].message;
    EXPECT_EQ(wrong[which], 0) << "frames unlike the CPU path's";
  }
  // Twelve frames on each of two queues make 24 kernels.
  EXPECT_EQ(kernelsEnqueued() - kernelsBefore, 2u * kFrames);
}

TEST_F(OpenCLRenderTest, GpuFailuresAreReportedByNameAndTheCpuPathStandsInWhenAsked) {
  struct Case {
    const char* name;
    int failure;  // the fixture's "failure" option
    const char* status;
  };
  const Case cases[] = {
      {"render failed", 1, "kOfxStatGPURenderFailed"},
      {"out of memory", 2, "kOfxStatGPUOutOfMemory"},
      {"program does not build", 3, "kOfxStatGPURenderFailed"},
  };
  const Format format{BitDepth::Short, Components::RGBA, RowLayout::Packed, 24, 16};
  std::vector<std::byte> cpu;
  // Rendered before any failure is set, so this is the undisturbed CPU frame.
  ASSERT_TRUE(renderPattern(*instance, format, 1.0, {}, cpu).ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setValue(*instance, "failure", test::numbers({static_cast<double>(c.failure)})).ok());
    std::vector<std::byte> bytes;
    // The production branch leaves the bytes empty on failure, so what is compared after the
    // fallback can only come from that second render.
    const Outcome failed = renderPattern(*instance, format, 1.0, onDevice(), bytes);
    EXPECT_EQ(failed.failure, Failure::Render);
    EXPECT_NE(failed.message.find(c.status), std::string::npos) << failed.message;

    // The host's warnings pile up across cases, so the check is for growth by exactly one.
    const std::size_t warningsBefore = host->warnings().size();
    const Outcome fellBack = renderPattern(*instance, format, 1.0, onDevice(true), bytes);
    ASSERT_TRUE(fellBack.ok()) << fellBack.message;
    EXPECT_EQ(bytes, cpu);
    const std::vector<std::string> warnings = host->warnings();
    // Also guards the calls to back() below.
    ASSERT_EQ(warnings.size(), warningsBefore + 1);
    EXPECT_NE(warnings.back().find(c.status), std::string::npos) << warnings.back();
    EXPECT_NE(warnings.back().find("rendered again on the CPU"), std::string::npos) << warnings.back();
  }
}

TEST_F(OpenCLRenderTest, DeviceMemoryStaysFlatOverAHundredRendersUnlessTheEffectKeepsBuffers) {
  struct Case {
    const char* name;
    int scratchBytes;
    bool leak;
    std::uint64_t growth;  // of the effect's live device bytes from the first render to the last
  };
  // The baseline is read after the first render and already holds that render's buffer, so 100
  // renders that each keep 4096 bytes grow by 99 x 4096 = 405504.
  const Case cases[] = {
      {"no temporary buffer", 0, false, 0},
      {"a temporary buffer released in each render", 4096, false, 0},
      {"a temporary buffer kept by each render", 4096, true, 99 * 4096},
  };
  const ImageSpec shape{BitDepth::Float, Components::RGBA, {0, 0, 64, 36}, RowLayout::Packed};
  // The same two images serve all the renders, which lets the host counts below show that buffers
  // are reused.
  HostImage source(shape);
  HostImage output(shape);
  fillWithPattern(source);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(
        setValue(*instance, "scratchBytes", test::numbers({static_cast<double>(c.scratchBytes)})).ok());
    ASSERT_TRUE(setValue(*instance, "leakScratch", test::numbers({c.leak ? 1.0 : 0.0})).ok());
    FrameRequest request;
    request.output = &output;
    request.source = &source;
    request.openCL = {queue.get(), false, false};
    OpenCLEffectCounts first;
    OpenCLHostCounts hostFirst;
    for (int frame = 0; frame < 100; ++frame) {
      request.time = frame;
      ASSERT_TRUE(renderFrame(*instance, request).ok()) << "frame " << frame;
      // Costs paid once, such as building the program and the first upload, fall before the
      // baseline.
      if (frame == 0) {
        first = device->effectCounts();
        hostFirst = queue->counts();
      }
    }
    const OpenCLEffectCounts last = device->effectCounts();
    // The counts are unsigned, so memory that shrank would wrap to a huge number and fail too.
    EXPECT_EQ(last.memBytesLive - first.memBytesLive, c.growth);
    // These three are absolute values, not differences from the first frame.
    EXPECT_EQ(last.programsLive, 1u) << "one program, built once for the context";
    EXPECT_EQ(last.kernelsLive, 0u);
    EXPECT_EQ(last.waits, 0u) << "the effect never waits for the queue";
    const OpenCLHostCounts hostLast = queue->counts();
    EXPECT_EQ(hostLast.buffers, hostFirst.buffers);
    EXPECT_EQ(hostLast.bufferBytes, hostFirst.bufferBytes);
    EXPECT_EQ(hostLast.bytesToDevice, hostFirst.bytesToDevice) << "a still source goes up once";
  }
}

TEST_F(OpenCLRenderTest, TheBytesTheEffectMovesBetweenHostAndDeviceAreCounted) {
  struct Case {
    const char* name;
    bool hostRoundTrip;
    Format format;
  };
  const Case cases[] = {
      {"a kernel moves nothing", false, {BitDepth::Float, Components::RGBA, RowLayout::Packed, 40, 30}},
      {"through host memory, float rgba",
       true,
       {BitDepth::Float, Components::RGBA, RowLayout::Packed, 40, 30}},
      {"through host memory, byte rgb", true, {BitDepth::Byte, Components::RGB, RowLayout::Padded, 17, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setValue(*instance, "hostRoundTrip", test::numbers({c.hostRoundTrip ? 1.0 : 0.0})).ok());
    // Counts components only, without row padding: 40 x 30 x 4 x 4 is 19200 bytes, and the padded
    // 17 x 9 byte RGB frame is 459. The cast comes first so that the product is formed in 64 bits.
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(c.format.width) * c.format.height *
                                     bytesPerComponent(c.format.depth) * componentCount(c.format.components);
    std::vector<std::byte> cpu;
    std::vector<std::byte> gpu;
    ASSERT_TRUE(renderPattern(*instance, c.format, 0, {}, cpu).ok());
    const OpenCLEffectCounts before = device->effectCounts();
    ASSERT_TRUE(renderPattern(*instance, c.format, 0, onDevice(), gpu).ok());
    const OpenCLEffectCounts after = device->effectCounts();
    EXPECT_EQ(gpu, cpu);
    // A round trip moves one whole frame each way. The zero for the kernel case shows that the
    // host's own transfers are not part of these figures.
    EXPECT_EQ(after.bytesFromDevice - before.bytesFromDevice, c.hostRoundTrip ? frameBytes : 0);
    EXPECT_EQ(after.bytesToDevice - before.bytesToDevice, c.hostRoundTrip ? frameBytes : 0);
  }
}

TEST_F(OpenCLRenderTest, WritesOnTheDeviceWhereTheyDoNotBelongFailTheRender) {
  // The stray writes are provoked on purpose here, so the fixture must not expect a run without
  // faults.
  expectNoFaults = false;
  struct Case {
    const char* name;
    int fault;  // the fixture's "deviceFault" option
    const char* message;
  };
  const Case cases[] = {
      {"past the output's rows", 1, "wrote past the end of the output image's device buffer"},
      {"into the source", 2, "wrote into the source image's device buffer"},
  };
  const Format format{BitDepth::Byte, Components::RGBA, RowLayout::Packed, 16, 8};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setValue(*instance, "deviceFault", test::numbers({static_cast<double>(c.fault)})).ok());
    std::vector<std::byte> bytes;
    const Outcome rendered = renderPattern(*instance, format, 0, onDevice(), bytes);
    // The bytes are left unchecked; what counts is that the render fails and that the message says
    // which buffer was hit.
    EXPECT_EQ(rendered.failure, Failure::Render);
    EXPECT_NE(rendered.message.find(c.message), std::string::npos) << rendered.message;
  }
}

}  // namespace
}  // namespace ofxhost
