// Speed of VeyraBars at 3840 x 2160, 2 host threads, float RGBA and 8-bit RGBA: whole renders
// through the project's host, each beside the same render with the master switch off (the
// same three passes with a plain copy in the middle), which is the floor. Also the image
// function alone against its copy, where the per-pixel work shows without the transfers.
// Built, not run by CTest: run bars_bench and read the table it ends with.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bars_process.h"
#include "float_image.h"
#include "ofxhost/host.h"
#include "ofxhost/instance.h"
#include "ofxhost/pattern.h"
#include "ofxhost/render.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr unsigned kThreads = 2;

using Settings = std::vector<std::pair<std::string, std::vector<double>>>;

struct Scene {
  const char* name;
  Settings settings;
  double target;  // allowed time as a multiple of the floor; 0 for the floor itself
};

const Scene kScenes[] = {
    {"off", {{"masterActive", {0}}}, 0.0},
    {"letterbox", {}, 1.2},
    {"reframed",
     {{"offsetX", {0.1}},
      {"offsetY", {-0.07}},
      {"cornerRound", {0.6}},
      {"hairlineBorder", {1}},
      {"guideOverlay", {1}}},
     1.5},
};

const std::pair<const char*, ofxhost::BitDepth> kDepths[] = {{"float", ofxhost::BitDepth::Float},
                                                             {"byte", ofxhost::BitDepth::Byte}};

void renderBench(benchmark::State& state, ofxhost::BitDepth depth, const Scene& scene) {
  ofxhost::HostSettings settings;
  settings.threads = kThreads;
  settings.echoMessages = false;
  ofxhost::Host host(settings);
  ofxhost::Instance* instance = nullptr;
  if (!host.load(VEYRABARS_BUNDLE).ok() ||
      !host.createInstance(kOfxImageEffectContextFilter, &instance).ok()) {
    state.SkipWithError("cannot load VeyraBars");
    return;
  }
  for (const auto& [name, value] : scene.settings) ofxhost::setValue(*instance, name, {value, {}});
  const ofxhost::ImageSpec spec{
      depth, ofxhost::Components::RGBA, {0, 0, kWidth, kHeight}, ofxhost::RowLayout::Packed};
  ofxhost::HostImage source(spec);
  ofxhost::HostImage output(spec);
  ofxhost::copyIntoImage(ofxhost::makePattern(kWidth, kHeight), source);
  ofxhost::FrameRequest request;
  request.output = &output;
  request.source = &source;
  request.sequence = false;
  request.checkSource = false;
  for (auto _ : state) {
    if (!ofxhost::renderFrame(*instance, request).ok()) {
      state.SkipWithError("render failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// The image function alone on working images that stay allocated between frames, on the
// calling thread.
void imageBench(benchmark::State& state, const Scene& scene) {
  Tessaro::FloatImage source;
  source.allocate(kWidth, kHeight);
  for (std::size_t i = 0; i < source.data.size(); ++i)
    source.data[i] = static_cast<float>(i % 1021) / 1020.0f;
  Tessaro::Bars::BarsParams params;
  for (const auto& [name, value] : scene.settings) {
    if (name == "masterActive") params.active = value[0] != 0;
    if (name == "offsetX") params.offsetX = static_cast<float>(value[0]);
    if (name == "offsetY") params.offsetY = static_cast<float>(value[0]);
    if (name == "cornerRound") params.cornerRound = static_cast<float>(value[0]);
    if (name == "hairlineBorder") params.hairlineBorder = value[0] != 0;
    if (name == "guideOverlay") params.guideOverlay = static_cast<int>(value[0]);
  }
  Tessaro::FloatImage processed;
  processed.allocate(kWidth, kHeight);
  for (auto _ : state) {
    Tessaro::Bars::processVeyraBars(source, processed, params);
    benchmark::DoNotOptimize(processed.data.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// Keeps the median of every benchmark for the closing table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printTable() const {
    std::printf("\n%-8s %-10s %-10s %10s %9s %8s\n", "group", "depth", "scene", "median ms", "x floor",
                "target");
    for (const char* group : {"render", "image"}) {
      const bool render = std::string(group) == "render";
      for (const auto& [depthName, depth] : kDepths) {
        if (!render && depth != ofxhost::BitDepth::Float) continue;
        const std::string prefix = std::string(group) + "/" + (render ? std::string(depthName) + "/" : "");
        const auto floor = medians_.find(prefix + "off");
        for (const Scene& scene : kScenes) {
          const auto found = medians_.find(prefix + scene.name);
          if (found == medians_.end() || floor == medians_.end()) continue;
          const double ratio = found->second / floor->second;
          // The targets are for whole renders; the image function alone is shown for insight.
          const char* verdict = scene.target <= 0       ? "floor"
                                : !render               ? "-"
                                : ratio <= scene.target ? "met"
                                                        : "MISSED";
          std::printf("%-8s %-10s %-10s %10.2f %9.3f %8s\n", group, render ? depthName : "float", scene.name,
                      found->second, ratio, verdict);
        }
      }
    }
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [depthName, depth] : kDepths) {
    for (const Scene& scene : kScenes) {
      benchmark::RegisterBenchmark(
          (std::string("render/") + depthName + "/" + scene.name).c_str(),
          [depth = depth, &scene](benchmark::State& state) { renderBench(state, depth, scene); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Repetitions(7);
    }
  }
  for (const Scene& scene : kScenes) {
    benchmark::RegisterBenchmark((std::string("image/") + scene.name).c_str(),
                                 [&scene](benchmark::State& state) { imageBench(state, scene); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(7);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printTable();
  benchmark::Shutdown();
  return 0;
}
