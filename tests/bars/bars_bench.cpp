// Speed of VeyraBars at 3840 x 2160, 2 host threads, float RGBA and 8-bit RGBA: whole renders
// through the project's host, each beside the same render with the master switch off (the
// same three passes with a plain copy in the middle), which is the floor. Every iteration
// renders the three scenes in turn, so that a busy machine slows them alike; the table at
// the end compares medians and minimums. The image function alone against its copy is
// shown too, where the per-pixel work shows without the transfers.
// Built, not run by CTest: run bars_bench and read the table it ends with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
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
constexpr std::size_t kSceneCount = std::size(kScenes);

// Milliseconds of every frame of every scene, per group ("render float", "image float").
std::map<std::string, std::vector<std::vector<double>>> gSamples;

double millisecondsOf(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void renderSideBySide(benchmark::State& state, const char* depthName, ofxhost::BitDepth depth) {
  ofxhost::HostSettings settings;
  settings.threads = kThreads;
  settings.echoMessages = false;
  ofxhost::Host host(settings);
  if (!host.load(VEYRABARS_BUNDLE).ok()) {
    state.SkipWithError("cannot load VeyraBars");
    return;
  }
  const ofxhost::ImageSpec imageSpec{
      depth, ofxhost::Components::RGBA, {0, 0, kWidth, kHeight}, ofxhost::RowLayout::Packed};
  ofxhost::HostImage source(imageSpec);
  ofxhost::copyIntoImage(ofxhost::makePattern(kWidth, kHeight), source);
  std::vector<ofxhost::HostImage> outputs;
  std::vector<ofxhost::Instance*> instances;
  for (const Scene& scene : kScenes) {
    ofxhost::Instance* instance = nullptr;
    if (!host.createInstance(kOfxImageEffectContextFilter, &instance).ok()) {
      state.SkipWithError("cannot create an instance");
      return;
    }
    for (const auto& [name, value] : scene.settings) ofxhost::setValue(*instance, name, {value, {}});
    instances.push_back(instance);
    outputs.emplace_back(imageSpec);
  }
  std::vector<std::vector<double>> samples(kSceneCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kSceneCount; ++i) {
      ofxhost::FrameRequest request;
      request.output = &outputs[i];
      request.source = &source;
      request.sequence = false;
      request.checkSource = false;
      bool ok = true;
      samples[i].push_back(millisecondsOf([&] { ok = ofxhost::renderFrame(*instances[i], request).ok(); }));
      if (!ok) {
        state.SkipWithError("render failed");
        return;
      }
    }
  }
  gSamples[std::string("render ") + depthName] = samples;
}

// The image function alone, on the calling thread, on working images that stay allocated.
void imageSideBySide(benchmark::State& state) {
  Tessaro::FloatImage source;
  source.allocate(kWidth, kHeight);
  for (std::size_t i = 0; i < source.data.size(); ++i)
    source.data[i] = static_cast<float>(i % 1021) / 1020.0f;
  std::vector<Tessaro::Bars::BarsParams> params(kSceneCount);
  for (std::size_t i = 0; i < kSceneCount; ++i) {
    for (const auto& [name, value] : kScenes[i].settings) {
      Tessaro::Bars::BarsParams& p = params[i];
      if (name == "masterActive") p.active = value[0] != 0;
      if (name == "offsetX") p.offsetX = static_cast<float>(value[0]);
      if (name == "offsetY") p.offsetY = static_cast<float>(value[0]);
      if (name == "cornerRound") p.cornerRound = static_cast<float>(value[0]);
      if (name == "hairlineBorder") p.hairlineBorder = value[0] != 0;
      if (name == "guideOverlay") p.guideOverlay = static_cast<int>(value[0]);
    }
  }
  Tessaro::FloatImage processed;
  processed.allocate(kWidth, kHeight);
  std::vector<std::vector<double>> samples(kSceneCount);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kSceneCount; ++i) {
      samples[i].push_back(
          millisecondsOf([&] { Tessaro::Bars::processVeyraBars(source, processed, params[i]); }));
      benchmark::DoNotOptimize(processed.data.data());
    }
  }
  gSamples["image float"] = samples;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

void printTable() {
  std::printf("\n%-14s %-10s %10s %9s %8s %9s %8s\n", "group", "scene", "median ms", "x floor", "min ms",
              "x floor", "target");
  for (const auto& [group, samples] : gSamples) {
    const bool render = group.rfind("render", 0) == 0;
    const double floorMedian = median(samples[0]);
    const double floorMinimum = minimum(samples[0]);
    for (std::size_t i = 0; i < kSceneCount; ++i) {
      const double ratio = median(samples[i]) / floorMedian;
      // The targets are for whole renders; the image function alone is shown for insight.
      const char* verdict = kScenes[i].target <= 0       ? "floor"
                            : !render                    ? "-"
                            : ratio <= kScenes[i].target ? "met"
                                                         : "MISSED";
      std::printf("%-14s %-10s %10.2f %9.3f %8.2f %9.3f %8s\n", group.c_str(), kScenes[i].name,
                  median(samples[i]), ratio, minimum(samples[i]), minimum(samples[i]) / floorMinimum,
                  verdict);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark(
      "render/float/side_by_side",
      [](benchmark::State& state) { renderSideBySide(state, "float", ofxhost::BitDepth::Float); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(15);
  benchmark::RegisterBenchmark(
      "render/byte/side_by_side",
      [](benchmark::State& state) { renderSideBySide(state, "byte", ofxhost::BitDepth::Byte); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(15);
  benchmark::RegisterBenchmark("image/float/side_by_side", imageSideBySide)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(15);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  printTable();
  benchmark::Shutdown();
  return 0;
}
