// Benchmark of VeyraScope through the project's host: every monitoring mode at 3840 x 2160,
// float RGBA and 8-bit RGBA, on 2 threads, beside the same render at opacity 0 (the early
// exit: the same three passes without per-pixel work). Built, not run by CTest.
//
// After the run it prints each mode's time as a multiple of that floor, per depth.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "ofxhost/host.h"
#include "ofxhost/instance.h"
#include "ofxhost/pattern.h"
#include "ofxhost/render.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr unsigned kThreads = 2;
constexpr int kFloor = -1;  // the opacity-0 render

struct Session {
  std::unique_ptr<ofxhost::Host> host;
  ofxhost::Instance* instance = nullptr;
  std::unique_ptr<ofxhost::HostImage> source;
  std::unique_ptr<ofxhost::HostImage> output;
};

bool openSession(ofxhost::BitDepth depth, int mode, Session& session, std::string& problem) {
  ofxhost::HostSettings settings;
  settings.threads = kThreads;
  settings.echoMessages = false;
  settings.projectWidth = kWidth;
  settings.projectHeight = kHeight;
  session.host = std::make_unique<ofxhost::Host>(settings);
  ofxhost::Outcome outcome = session.host->load(VEYRASCOPE_BUNDLE);
  if (outcome.ok()) outcome = session.host->createInstance("OfxImageEffectContextFilter", &session.instance);
  if (outcome.ok()) {
    outcome = mode == kFloor ? ofxhost::setValue(*session.instance, "overlayOpacity", {{0.0}, {}})
                             : ofxhost::setValue(*session.instance, "scopeMode", {{double(mode)}, {}});
  }
  if (!outcome.ok()) {
    problem = outcome.message;
    return false;
  }
  ofxhost::ImageSpec spec;
  spec.depth = depth;
  spec.bounds = {0, 0, kWidth, kHeight};
  session.source = std::make_unique<ofxhost::HostImage>(spec);
  session.output = std::make_unique<ofxhost::HostImage>(spec);
  ofxhost::copyIntoImage(ofxhost::makePattern(kWidth, kHeight), *session.source);
  return true;
}

void renderScope(benchmark::State& state, ofxhost::BitDepth depth, int mode) {
  Session session;
  std::string problem;
  if (!openSession(depth, mode, session, problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  double time = 0;
  for (auto _ : state) {
    ofxhost::FrameRequest request;
    request.time = time;
    request.output = session.output.get();
    request.source = session.source.get();
    request.sequence = false;
    request.checkSource = false;
    const ofxhost::Outcome outcome = ofxhost::renderFrame(*session.instance, request);
    if (!outcome.ok()) {
      state.SkipWithError(outcome.message.c_str());
      return;
    }
    time += 1;
  }
}

std::string benchName(const char* depth, int mode) {
  return std::string("scope/") + depth + "/" +
         (mode == kFloor ? std::string("floor") : "mode" + std::to_string(mode));
}

// Collects the minimum real time of each benchmark, for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "min") continue;
      minimumMs_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    std::printf("\n%-8s %-6s %10s %8s\n", "depth", "mode", "min ms", "x floor");
    for (const char* depth : {"float", "byte"}) {
      const auto floor = minimumMs_.find(benchName(depth, kFloor));
      if (floor == minimumMs_.end()) continue;
      for (int mode = kFloor; mode < 6; ++mode) {
        const auto found = minimumMs_.find(benchName(depth, mode));
        if (found == minimumMs_.end()) continue;
        std::printf("%-8s %-6s %10.1f %8.3f\n", depth,
                    mode == kFloor ? "floor" : std::to_string(mode).c_str(), found->second,
                    found->second / floor->second);
      }
    }
  }

 private:
  std::map<std::string, double> minimumMs_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [depthName, depth] :
       {std::pair{"float", ofxhost::BitDepth::Float}, std::pair{"byte", ofxhost::BitDepth::Byte}}) {
    for (int mode = kFloor; mode < 6; ++mode) {
      benchmark::RegisterBenchmark(benchName(depthName, mode).c_str(), renderScope, depth, mode)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(4)
          ->Repetitions(5)
          ->ComputeStatistics("min",
                              [](const std::vector<double>& v) {
                                double least = v.front();
                                for (double x : v) least = x < least ? x : least;
                                return least;
                              })
          ->ReportAggregatesOnly(true);
    }
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
