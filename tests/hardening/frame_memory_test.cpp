// What a render holds in memory: nothing that stays behind from frame to frame, a few
// working rows per thread beyond the host's own images (kept by the instance, bounded, freed
// with it), no fresh pages once frames follow each other, and an allocation failure that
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
#include <thread>
#include <vector>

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
          : std::map<std::string, std::vector<double>>{
                {"offsetX", {0.2}}, {"guideOverlay", {6}}, {"splitWipe", {0.5}}};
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

// `ofxhost bench --memory` of a 1280 x 720 float frame: its figures by name.
std::map<std::string, double> benchFigures(Effect effect, const char* depth) {
  std::ostringstream command;
  command << OFXHOST_EXE << " bench " << bundlePath(effect) << " --width 1280 --height 720 --depth " << depth
          << " --frames 60 --threads 2 --memory --strict";
  std::map<std::string, double> figures;
  std::FILE* pipe = popen(command.str().c_str(), "r");
  if (!pipe) return figures;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos) figures[text.substr(0, colon)] = std::atof(text.c_str() + colon + 1);
  }
  if (pclose(pipe) != 0) figures.clear();
  return figures;
}

// The render's peak memory beyond the host's images is far below the two float working
// images (16 bytes a pixel each) a render once held, and once frames follow each other a
// frame faults in fewer than 1 % of those images' pages: the working rows are reused.
TEST_P(FrameMemory, BenchPeakAndPageFaultsStayFarBelowTwoWorkingImages) {
  for (const char* depth : {"byte", "float"}) {
    SCOPED_TRACE(depth);
    std::map<std::string, double> figures = benchFigures(GetParam(), depth);
    ASSERT_TRUE(figures.count("peak_extra_mib") && figures.count("faults_max_frame") &&
                figures.count("rss_growth_kib"));
    const double workingImagesBytes = 2.0 * 1280 * 720 * 16;
    // Slack for the pool's thread stacks and allocator pages; the rows themselves are 0.3 MiB.
    EXPECT_LE(figures["peak_extra_mib"], 8.0);
    EXPECT_LT(figures["faults_max_frame"], 0.01 * workingImagesBytes / 4096);
    EXPECT_LE(figures["rss_growth_kib"], 1024.0);
  }
}

// Instances keep their working rows between frames: at most threads x rows x width x 16
// bytes each, however many frames and sizes they render, and nothing once destroyed. Here
// several instances render at once on their own threads, as a host renders several
// effects of a timeline, each through frames of changing sizes.
TEST_P(FrameMemory, InstancesKeepBoundedRowsAndReleaseThemWhenDestroyed) {
  constexpr int kInstances = 4;
  constexpr unsigned kThreads = 2;
  constexpr int kWidest = 1920;
  std::string problem;
  ofxhost::HostSettings settings;
  settings.threads = kThreads;
  std::unique_ptr<ofxhost::Host> host = loadEffect(GetParam(), settings, problem);
  ASSERT_TRUE(host) << problem;
  std::vector<ofxhost::Instance*> instances;
  for (int i = 0; i < kInstances; ++i) {
    instances.push_back(createFilterInstance(*host, problem));
    ASSERT_TRUE(instances.back()) << problem;
    // Reframing makes the bars keep the most rows.
    if (GetParam() == Effect::Bars) storeUnchecked(*instances.back(), "offsetY", {0.1});
  }
  const int sizes[][2] = {{640, 360}, {kWidest, 1080}, {1280, 720}, {kWidest, 64}, {320, 240}};
  std::vector<std::vector<HostImage>> sources(kInstances);
  std::vector<std::vector<HostImage>> outputs(kInstances);
  for (int i = 0; i < kInstances; ++i) {
    for (const auto& size : sizes) {
      const ImageSpec imageSpec{
          BitDepth::Float, Components::RGBA, {0, 0, size[0], size[1]}, RowLayout::Packed};
      sources[i].emplace_back(imageSpec);
      outputs[i].emplace_back(imageSpec);
      ofxhost::fillWithPattern(sources[i].back());
    }
  }
  std::vector<int> failures(kInstances, 0);
  // Every instance on its own thread, frame k at size k (mod the sizes) or always the last.
  const auto renderAtOnce = [&](int frames, bool smallestOnly) {
    std::vector<std::thread> threads;
    for (int i = 0; i < kInstances; ++i) {
      threads.emplace_back([&, i] {
        for (int frame = 0; frame < frames; ++frame) {
          const std::size_t k =
              smallestOnly ? std::size(sizes) - 1 : static_cast<std::size_t>(frame) % std::size(sizes);
          ofxhost::FrameRequest request;
          request.time = frame;
          request.output = &outputs[i][k];
          request.source = &sources[i][k];
          if (!ofxhost::renderFrame(*instances[i], request).ok()) ++failures[i];
        }
      });
    }
    for (std::thread& t : threads) t.join();
    host->clearLogs();
  };
  // The host's own things first (its pool threads, its logs' room), with tiny rows.
  renderAtOnce(20, true);
  const std::size_t before = heapInUse();
  renderAtOnce(20, false);
  for (int i = 0; i < kInstances; ++i) EXPECT_EQ(failures[i], 0) << "instance " << i;
  // Four rows a thread at most (the bars' three source rows and the processed row).
  const std::size_t perInstance = std::size_t{kThreads} * 4 * kWidest * 16;
  const std::size_t rendering = heapInUse();
  EXPECT_LE(rendering, before + kInstances * perInstance + 16 * 1024)
      << "in use before the frames " << before << ", after " << rendering;
  for (ofxhost::Instance* instance : instances) ASSERT_TRUE(host->destroyInstance(*instance).ok());
  EXPECT_LE(heapInUse(), before + 16 * 1024) << "the destroyed instances left their rows behind";
}

// A frame whose working rows do not fit: an 8192-pixel-wide frame in a process whose address
// space is capped just above what it uses, after a small frame has made the instance's rows
// (far too short for it). The render must end with the memory status and release its
// images, and the next normal frame must render. Runs in a child process (a death test), so
// the cap ends with it; the exit code says what went wrong.
[[noreturn]] void renderWideFrameUnderCap(Effect effect) {
  Rendering rendering(effect);
  if (!rendering.instance) std::_Exit(2);
  // A small frame first, so pool threads and allocator arenas exist before the cap.
  const ImageSpec small{BitDepth::Byte, Components::RGBA, {0, 0, 64, 48}, RowLayout::Packed};
  HostImage smallSource(small);
  HostImage smallOutput(small);
  ofxhost::copyIntoImage(ofxhost::makePattern(64, 48), smallSource);
  if (!rendering.render(smallOutput, smallSource, 0).ok()) std::_Exit(3);

  // Its rows need 0.5 MiB (scope) or 1 MiB (bars) on the two threads.
  const ImageSpec wide{BitDepth::Byte, Components::RGB, {0, 0, 8192, 256}, RowLayout::Packed};
  HostImage wideSource(wide);
  HostImage wideOutput(wide);
  const rlimit cap{addressSpace() + 128 * 1024, RLIM_INFINITY};
  if (setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(4);
  const ofxhost::Outcome failed = rendering.render(wideOutput, wideSource, 1);
  if (failed.ok() || failed.message.find("kOfxStatErrMemory") == std::string::npos) {
    std::fprintf(stderr, "wide frame: %s\n", failed.ok() ? "rendered" : failed.message.c_str());
    std::_Exit(5);
  }
  if (!rendering.host->faults().empty()) std::_Exit(6);  // e.g. images not released
  // The host and the instance go on: a normal frame renders and equals the first.
  HostImage again(small);
  if (!rendering.render(again, smallSource, 0).ok()) std::_Exit(7);
  std::_Exit(imageBytes(again) == imageBytes(smallOutput) ? 0 : 8);
}

TEST_P(FrameMemory, AFrameWhoseRowsDoNotFitFailsWithTheMemoryStatusAndTheHostGoesOn) {
  EXPECT_EXIT(renderWideFrameUnderCap(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(BothEffects, FrameMemory, ::testing::Values(Effect::Scope, Effect::Bars),
                         [](const ::testing::TestParamInfo<Effect>& info) { return effectName(info.param); });

}  // namespace
}  // namespace Tessaro::Hardening
