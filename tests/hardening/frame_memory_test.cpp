// What a render holds in memory: nothing that stays behind from frame to frame, at most the
// two float working images beyond the host's own images, and an allocation failure that
// ends the render with the memory status and leaves the host working. Not built in the
// sanitizer trees: their allocators and shadow memory change every figure, and an
// address-space limit cannot coexist with the sanitizers' reservations.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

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

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Bytes the allocator has handed out and not got back (heap and mmap blocks).
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The process's address space in bytes.
std::size_t addressSpace() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long long pages = 0;
  if (statm) {
    if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

struct Rendering {
  std::unique_ptr<ofxhost::Host> host;
  ofxhost::Instance* instance = nullptr;

  explicit Rendering(Effect effect) {
    std::string problem;
    ofxhost::HostSettings settings;
    settings.threads = 2;
    host = loadEffect(effect, settings, problem);
    EXPECT_TRUE(host) << problem;
    if (host) instance = createFilterInstance(*host, problem);
    EXPECT_TRUE(instance) << problem;
  }

  ofxhost::Outcome render(HostImage& output, const HostImage& source, double time) {
    ofxhost::FrameRequest request;
    request.time = time;
    request.output = &output;
    request.source = &source;
    const ofxhost::Outcome outcome = ofxhost::renderFrame(*instance, request);
    host->clearLogs();  // the logs are the tests' and would grow with every frame
    return outcome;
  }
};

class FrameMemory : public ::testing::TestWithParam<Effect> {};

TEST_P(FrameMemory, RendersLeaveNothingBehindFromFrameToFrame) {
  Rendering rendering(GetParam());
  ASSERT_TRUE(rendering.instance);
  // A busy setting of each effect: the histogram of the scope, reframing and guides of the bars.
  const std::map<std::string, std::vector<double>> busy =
      GetParam() == Effect::Scope
          ? std::map<std::string, std::vector<double>>{{"scopeMode", {5}}, {"splitWipe", {0.5}}}
          : std::map<std::string, std::vector<double>>{{"offsetX", {0.2}}, {"guideOverlay", {6}}, {"splitWipe", {0.5}}};
  for (const auto& [name, numbers] : busy) storeUnchecked(*rendering.instance, name, numbers);
  const ImageSpec imageSpec{BitDepth::Float, Components::RGBA, {0, 0, 640, 360}, RowLayout::Packed};
  HostImage source(imageSpec);
  HostImage output(imageSpec);
  ofxhost::copyIntoImage(ofxhost::makePattern(640, 360), source);

  std::size_t settled = 0;
  for (int frame = 0; frame < 200; ++frame) {
    ASSERT_TRUE(rendering.render(output, source, frame).ok());
    if (frame == 9) settled = heapInUse();
  }
  const std::size_t after = heapInUse();
  // Exact but for the allocator's bookkeeping of blocks it reuses: a leak of even one
  // small allocation per frame would be 190 of them.
  EXPECT_LE(after, settled + 4096) << "after 10 frames " << settled << " bytes in use, after 200 " << after;
}

// The render's peak memory beyond the host's images, read from `ofxhost bench --memory`:
// the two float working images (16 bytes a pixel each) and nothing else of size.
TEST_P(FrameMemory, BenchPeakIsTheImagesPlusTwoWorkingImages) {
  const int width = 1280;
  const int height = 720;
  std::ostringstream command;
  command << OFXHOST_EXE << " bench " << bundlePath(GetParam()) << " --width " << width << " --height " << height
          << " --depth byte --frames 60 --threads 2 --memory --strict";
  std::FILE* pipe = popen(command.str().c_str(), "r");
  ASSERT_TRUE(pipe);
  std::map<std::string, double> figures;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos) figures[text.substr(0, colon)] = std::atof(text.c_str() + colon + 1);
  }
  ASSERT_EQ(pclose(pipe), 0) << command.str();
  ASSERT_TRUE(figures.count("peak_rss_mib") && figures.count("rss_before_mib") && figures.count("rss_growth_kib"));
  const double workingImagesMib = 2.0 * width * height * 16 / static_cast<double>(kMiB);
  const double extraMib = figures["peak_rss_mib"] - figures["rss_before_mib"];
  // Slack for thread stacks, the 2 MiB rounding of each working image and allocator pages.
  EXPECT_LE(extraMib, workingImagesMib + 12.0) << "peak " << figures["peak_rss_mib"] << " MiB";
  EXPECT_LE(figures["rss_growth_kib"], 1024.0);
}

// A frame whose working images do not fit: the host's maximum frame in a process whose
// address space is capped just above what it uses. The render must end with the memory
// status and release its images, and the next normal frame must render. Runs in a child
// process (a death test), so the cap ends with it; the exit code says what went wrong.
struct HugeFrame {
  int height;          // of an 8192-pixel-wide 8-bit RGB frame
  std::size_t budget;  // address space left above what the process uses before the render
  const char* fails;   // which allocation the budget leaves out
};

// 8192 x 8192: 192 MiB per host image, 1 GiB per working image, so the first working image
// does not fit. 8192 x 4096: 96 MiB per host image, 512 MiB per working image, so the
// source's working image fits and the effect's own one does not.
const HugeFrame kHugeFrames[] = {{8192, 512 * kMiB, "the source's working image"},
                                 {4096, 768 * kMiB, "the processed working image"}};

[[noreturn]] void renderHugeFrameUnderCap(Effect effect, const HugeFrame& frame) {
  Rendering rendering(effect);
  if (!rendering.instance) std::_Exit(2);
  // A small frame first, so thread stacks and allocator arenas exist before the cap.
  const ImageSpec small{BitDepth::Byte, Components::RGBA, {0, 0, 64, 48}, RowLayout::Packed};
  HostImage smallSource(small);
  HostImage smallOutput(small);
  ofxhost::copyIntoImage(ofxhost::makePattern(64, 48), smallSource);
  if (!rendering.render(smallOutput, smallSource, 0).ok()) std::_Exit(3);

  const ImageSpec huge{BitDepth::Byte, Components::RGB, {0, 0, 8192, frame.height}, RowLayout::Packed};
  HostImage hugeSource(huge);
  HostImage hugeOutput(huge);
  const rlimit cap{addressSpace() + frame.budget, RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(4);
  const ofxhost::Outcome failed = rendering.render(hugeOutput, hugeSource, 1);
  if (failed.ok() || failed.message.find("kOfxStatErrMemory") == std::string::npos) {
    std::fprintf(stderr, "huge frame: %s\n", failed.ok() ? "rendered" : failed.message.c_str());
    std::_Exit(5);
  }
  if (!rendering.host->faults().empty()) std::_Exit(6);  // e.g. images not released
  // The host and the instance go on: a normal frame renders and equals the first.
  HostImage again(small);
  if (!rendering.render(again, smallSource, 0).ok()) std::_Exit(7);
  std::_Exit(imageBytes(again) == imageBytes(smallOutput) ? 0 : 8);
}

TEST_P(FrameMemory, AHugeFrameThatDoesNotFitFailsWithTheMemoryStatusAndTheHostGoesOn) {
  for (const HugeFrame& frame : kHugeFrames) {
    SCOPED_TRACE(std::string("out of memory for ") + frame.fails);
    EXPECT_EXIT(renderHugeFrameUnderCap(GetParam(), frame), ::testing::ExitedWithCode(0), "");
  }
}

INSTANTIATE_TEST_SUITE_P(BothEffects, FrameMemory, ::testing::Values(Effect::Scope, Effect::Bars),
                         [](const ::testing::TestParamInfo<Effect>& info) { return effectName(info.param); });

}  // namespace
}  // namespace Tessaro::Hardening
