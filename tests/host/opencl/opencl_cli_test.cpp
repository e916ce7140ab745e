// Tests of `ofxhost render|bench --gpu opencl` as a program: the same files as the CPU path, a
// plug-in without OpenCL refused in one line, GPU failures by name and --gpu-fallback, a machine
// without OpenCL (the CPU path still works), describe's GPU support, and bench's figures of what
// the effect moved, or its honest "not measured".
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "test_support.h"

namespace ofxhost {
namespace {

using test::ToolRun;

// Runs the program as a child process with an argument list and judges it by its exit code, the
// captured text and the files left in the test's folder. A test calls run, or runWithout when
// loading the OpenCL library has to fail, and linesOf and figure then take the captured text
// apart. No expected picture is stored: where pixels matter, the CPU path renders a reference
// first and the bytes of the two files are compared.
std::string openCLBundle() { return test::fixtureBundle("OpenCLInvert").string(); }

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line end adds no empty entry: "a\n" gives one line and an empty text gives none. The
  // tests that demand exactly one line of error text depend on this.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The value of "name: value" in bench's output; empty when absent.
std::string figure(const std::string& out, const std::string& name) {
  // The match has to start the line and include ": ", so asking for effect_bytes_moved does not
  // pick up the line of effect_bytes_moved_per_frame. The first matching line wins.
  for (const std::string& line : linesOf(out))
    if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
  return {};
}

class OpenCLCli : public test::ToolTest {
 protected:
  // Starts the tool with LD_PRELOAD set for the child, so this test process keeps its normal
  // library loading. The path macro has to be a string literal, because it is joined to
  // "LD_PRELOAD=" at compile time.
  ToolRun runWithout(const std::vector<std::string>& arguments) const {
    // In the address sanitizer tree the preloaded library comes before the sanitizer's runtime,
    // which the runtime would refuse; the other options stay as the run set them.
    std::string asan = "ASAN_OPTIONS=";
    // Options already set come first, separated by a colon: a given "detect_leaks=0" yields
    // "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0". With the variable unset no stray
    // colon appears.
    if (const char* given = std::getenv("ASAN_OPTIONS")) asan.append(given).append(":");
    asan.append("verify_asan_link_order=0");
    return test::runTool(folder, arguments, {"LD_PRELOAD=" OFXHOST_TEST_NO_OPENCL_LIBRARY, asan});
  }
};

TEST_F(OpenCLCli, RendersTheSameFilesAsTheCpuPath) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    // Three frames become the range "0-2", and the files are then read back as numbers 0, 1 and 2.
    int frames;  // rendered as --frames 0-(frames - 1)
  };
  const Case cases[] = {
      {"byte rgb", {"--depth", "byte", "--components", "rgb"}, 1},
      {"short, negative rows, half scale", {"--depth", "short", "--rows", "negative", "--scale", "0.5"}, 1},
      {"float, render action only, three frames", {"--depth", "float", "--minimal"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> cpu = {"render",
                                    openCLBundle(),
                                    "--in",
                                    "pattern:45x27",
                                    "--strict",
                                    "--frames",
                                    "0-" + std::to_string(c.frames - 1)};
    cpu.insert(cpu.end(), c.options.begin(), c.options.end());
    // Copied after the case's options went in, so the two runs differ just in the output path and
    // the GPU options.
    std::vector<std::string> gpu = cpu;
    cpu.insert(cpu.end(), {"--out", path("cpu.#.raw")});
    // Naming device 0 means that the machine running this test needs at least one OpenCL device.
    gpu.insert(gpu.end(), {"--out", path("gpu.#.raw"), "--gpu", "opencl", "--cl-device", "0"});
    const ToolRun onCpu = run(cpu);
    const ToolRun onGpu = run(gpu);
    ASSERT_EQ(onCpu.exitCode, 0) << onCpu.err;
    ASSERT_EQ(onGpu.exitCode, 0) << onGpu.err;
    // The runs write to different paths, so equal text also requires that standard output mentions
    // neither the file names nor the GPU.
    EXPECT_EQ(onGpu.out, onCpu.out) << "the same frames reported";
    for (int frame = 0; frame < c.frames; ++frame) {
      const std::string onCpuFile = test::readAll(path("cpu." + std::to_string(frame) + ".raw"));
      // Two empty reads would compare equal below, so the reference must hold something first.
      EXPECT_FALSE(onCpuFile.empty());
      EXPECT_EQ(test::readAll(path("gpu." + std::to_string(frame) + ".raw")), onCpuFile) << "frame " << frame;
    }
  }
}

TEST_F(OpenCLCli, UsageProblemsGetOneLineAndExitOne) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    // Fragments that must all appear in the single error line, in whatever order.
    std::vector<std::string> mentions;
  };
  const std::string invert = test::invertBundle().string();
  const std::string out = path("out.raw");
  // The last case asks for index 7, so it relies on the machine having fewer than eight OpenCL
  // devices.
  const Case cases[] = {
      {"a plug-in without OpenCL",
       {"render", invert, "--in", "pattern:8x8", "--out", out, "--gpu", "opencl"},
       {"com.tessaro.test.invert", "does not render on OpenCL", "OfxImageEffectPropOpenCLRenderSupported"}},
      {"another GPU API",
       {"render", invert, "--in", "pattern:8x8", "--out", out, "--gpu", "cuda"},
       {"'cuda'"}},
      {"a device without --gpu",
       {"render", openCLBundle(), "--in", "pattern:8x8", "--out", out, "--cl-device", "0"},
       {"--cl-device", "--gpu opencl"}},
      {"a fallback without --gpu",
       {"bench", openCLBundle(), "--width", "8", "--height", "8", "--gpu-fallback"},
       {"--gpu-fallback", "--gpu opencl"}},
      {"a device the system lacks",
       {"render", openCLBundle(), "--in", "pattern:8x8", "--out", out, "--gpu", "opencl", "--cl-device", "7"},
       {"--cl-device 7", "OpenCL device(s)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun r = run(c.arguments);
    // Exit code 1 marks a request refused up front; a render that fails on the GPU exits with 4
    // instead, as the next test expects.
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::string> lines = linesOf(r.err);
    // This must be an ASSERT, since lines[0] is read right after it.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    for (const std::string& word : c.mentions) EXPECT_NE(lines[0].find(word), std::string::npos) << lines[0];
    // The cases share one output path, so a file written by one of them would also fail those that
    // follow.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST_F(OpenCLCli, AGpuFailureIsNamedAndTheFallbackRendersTheCpuFrame) {
  const std::vector<std::string> render = {"render", openCLBundle(), "--in", "pattern:30x20", "--strict"};
  // Extends a copy of the common arguments, so no option leaks from one run into the next.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = render;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  ASSERT_EQ(run(with({"--out", path("cpu.raw")})).exitCode, 0);
  const ToolRun failed = run(with({"--out", path("gpu.raw"), "--gpu", "opencl", "--set", "failure=2"}));
  EXPECT_EQ(failed.exitCode, 4);
  EXPECT_NE(failed.err.find("kOfxStatGPUOutOfMemory (1001)"), std::string::npos) << failed.err;
  // Besides showing that a failed render leaves no file, this ensures that the gpu.raw compared at
  // the end was written by the fallback run.
  EXPECT_FALSE(std::filesystem::exists(path("gpu.raw")));

  const ToolRun fellBack =
      run(with({"--out", path("gpu.raw"), "--gpu", "opencl", "--set", "failure=1", "--gpu-fallback"}));
  // The fallback turns the GPU failure into success, but the cause still has to reach the error
  // stream as a warning.
  ASSERT_EQ(fellBack.exitCode, 0) << fellBack.err;
  EXPECT_NE(fellBack.err.find("ofxhost: warning: "), std::string::npos) << fellBack.err;
  EXPECT_NE(fellBack.err.find("kOfxStatGPURenderFailed"), std::string::npos) << fellBack.err;
  EXPECT_NE(fellBack.err.find("rendered again on the CPU"), std::string::npos) << fellBack.err;
  EXPECT_EQ(test::readAll(path("gpu.raw")), test::readAll(path("cpu.raw")));
}

TEST_F(OpenCLCli, WithoutAnOpenCLLibraryTheHostSaysSoAndTheCpuPathStillRenders) {
  const std::string bundle = openCLBundle();
  // The reference comes from the normal environment, so the comparison shows that a missing
  // library changes nothing in the CPU output.
  ASSERT_EQ(run({"render", bundle, "--in", "pattern:20x10", "--out", path("usual.raw")}).exitCode, 0);
  const ToolRun cpu = runWithout({"render", bundle, "--in", "pattern:20x10", "--out", path("cpu.raw")});
  ASSERT_EQ(cpu.exitCode, 0) << cpu.err;
  EXPECT_EQ(test::readAll(path("cpu.raw")), test::readAll(path("usual.raw")));
  EXPECT_EQ(runWithout({"describe", bundle}).exitCode, 0);

  for (const std::vector<std::string>& gpu :
       {std::vector<std::string>{"render", bundle, "--in", "pattern:20x10", "--out", path("gpu.raw"), "--gpu",
                                 "opencl"},
        std::vector<std::string>{"bench", bundle, "--width", "20", "--height", "10", "--gpu", "opencl"}}) {
    // The first argument is the subcommand, which tells a failing render from a failing bench.
    SCOPED_TRACE(gpu[0]);
    const ToolRun r = runWithout(gpu);
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::string> lines = linesOf(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("--gpu opencl: no OpenCL library"), std::string::npos) << lines[0];
    // The library's name opens the message that the preloaded dlerror hands out.
    EXPECT_NE(lines[0].find("libOpenCL.so.1"), std::string::npos) << lines[0];
  }
}

TEST_F(OpenCLCli, DescribeShowsEachEffectsGpuSupport) {
  struct Case {
    std::string bundle;
    const char* openCLBuffers;
  };
  const Case cases[] = {{openCLBundle(), "true"}, {test::invertBundle().string(), "false"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    const ToolRun text = run({"describe", c.bundle});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The whole line up to its line end is matched, so the order and wording of the six entries
    // are fixed. Just the first differs between the two bundles.
    EXPECT_NE(
        text.out.find(std::string("  GPU render: OpenCL buffers ") + c.openCLBuffers +
                      "; OpenCL images false; CUDA false; CUDA streams false; Metal false; OpenGL false\n"),
        std::string::npos)
        << text.out;
    const ToolRun json = run({"describe", c.bundle, "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The JSON value is the quoted string "true" or "false", not a bare boolean.
    EXPECT_NE(json.out.find(std::string("\"openCLBuffers\": \"") + c.openCLBuffers + "\""), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"gpuRender\""), std::string::npos);
  }
}

TEST_F(OpenCLCli, BenchReportsTheBytesTheEffectMovedOrThatItCouldNotMeasureThem) {
  const std::vector<std::string> bench = {"bench", openCLBundle(), "--width", "64",    "--height",
                                          "32",    "--frames",     "5",       "--gpu", "opencl"};
  const ToolRun kept = run(bench);
  ASSERT_EQ(kept.exitCode, 0) << kept.err;
  EXPECT_EQ(figure(kept.out, "frames"), "5");
  EXPECT_FALSE(figure(kept.out, "median_ms").empty());
  EXPECT_NE(figure(kept.out, "opencl_device"), "");
  EXPECT_EQ(figure(kept.out, "effect_bytes_moved_per_frame"), "0") << kept.out;
  // Five frames with one kernel for each.
  EXPECT_EQ(figure(kept.out, "effect_kernels_enqueued"), "5");
  EXPECT_EQ(figure(kept.out, "effect_waits"), "0");
  EXPECT_EQ(figure(kept.out, "host_bytes_from_device"), "0") << "frames stay on the device";

  std::vector<std::string> roundTrip = bench;
  roundTrip.insert(roundTrip.end(), {"--set", "hostRoundTrip=1"});
  const ToolRun moved = run(roundTrip);
  ASSERT_EQ(moved.exitCode, 0) << moved.err;
  // One frame is 64 x 32 pixels of 4 components at 4 bytes, which is 32768 bytes; five frames send
  // 163840 bytes up.
  EXPECT_EQ(figure(moved.out, "effect_bytes_to_device"), std::to_string(5 * 64 * 32 * 4 * 4));
  // The per-frame figure adds both directions: 32768 bytes up and 32768 down make 65536.
  EXPECT_EQ(figure(moved.out, "effect_bytes_moved_per_frame"), std::to_string(2 * 64 * 32 * 4 * 4));

  // A copy of the program without the counting library beside it cannot measure, and says so.
  const std::filesystem::path alone = folder / "alone" / "ofxhost";
  // copy_file does not create directories, so the parent has to exist first.
  std::filesystem::create_directories(alone.parent_path());
  std::filesystem::copy_file(OFXHOST_EXE, alone);
  const ToolRun unmeasured = test::runTool(folder, bench, {}, alone.string());
  ASSERT_EQ(unmeasured.exitCode, 0) << unmeasured.err;
  // Only the prefix is compared, because the reason follows it on the same line.
  EXPECT_EQ(figure(unmeasured.out, "effect_bytes_moved").rfind("not measured: ", 0), 0u) << unmeasured.out;
  // Without a measurement the per-frame line has no number to show, and figure returns an empty
  // string for it. A "0" here would wrongly claim that nothing was moved.
  EXPECT_EQ(figure(unmeasured.out, "effect_bytes_moved_per_frame"), "");
  EXPECT_EQ(figure(unmeasured.out, "frames"), "5");
}

}  // namespace
}  // namespace ofxhost
