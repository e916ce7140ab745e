// Benchmark of VeyraScope through the project's host: every monitoring mode at 3840 x 2160,
// float RGBA and 8-bit RGBA, on 2 threads, beside the same render at opacity 0 (the early
// exit: the same three passes without per-pixel work). Built, not run by CTest.
//
// A second group times the image function alone on one thread (no host, so the rows run
// serially) against its early-exit copy, with one more case: the stop zones evaluated by
// the plain formula, a power and a logarithm per pixel, to show what the threshold table saves.
//
// The machine may be shared, so each iteration renders the floor and the case back to back
// and the ratio is taken per pair; the table at the end gives the median time of each and
// the median ratio, for the wall clock and for the CPU time of the whole process (both
// threads, kernel time included), which other work disturbs less.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "float_image.h"
#include "ofxhost/host.h"
#include "ofxhost/instance.h"
#include "ofxhost/pattern.h"
#include "ofxhost/render.h"
#include "scope_process.h"
#include "scope_zones.h"

namespace {

constexpr int kWidth = 3840;
constexpr int kHeight = 2160;
constexpr unsigned kThreads = 2;
constexpr int kFloor = -1;        // the opacity-0 render
constexpr int kFormulaStops = 7;  // the image group's extra case, after the seven modes

std::string caseName(int mode) {
  if (mode == kFloor) return "floor";
  if (mode == kFormulaStops) return "mode1-formula";
  return "mode" + std::to_string(mode);
}

std::string benchName(const char* group, int mode) {
  return std::string("scope/") + group + "/" + caseName(mode);
}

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
  ofxhost::ImageSpec imageSpec;
  imageSpec.depth = depth;
  imageSpec.bounds = {0, 0, kWidth, kHeight};
  session.source = std::make_unique<ofxhost::HostImage>(imageSpec);
  session.output = std::make_unique<ofxhost::HostImage>(imageSpec);
  ofxhost::copyIntoImage(ofxhost::makePattern(kWidth, kHeight), *session.source);
  return true;
}

struct Sample {
  double wall;  // milliseconds
  double cpu;   // milliseconds of the process, all threads
};

Sample timed(const std::function<void()>& work) {
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto stop = std::chrono::steady_clock::now();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec * 1e-3; };
  const double cpu = ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime);
  return {std::chrono::duration<double, std::milli>(stop - start).count(), cpu};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs `floorWork` and `caseWork` alternately; the iteration time is the case's.
void pairedRuns(benchmark::State& state, const std::function<void()>& floorWork,
                const std::function<void()>& caseWork) {
  std::vector<double> floorWall, floorCpu, caseWall, caseCpu, wallRatio, cpuRatio;
  for (auto _ : state) {
    const Sample floor = timed(floorWork);
    const Sample sample = timed(caseWork);
    state.SetIterationTime(sample.wall * 1e-3);
    floorWall.push_back(floor.wall);
    floorCpu.push_back(floor.cpu);
    caseWall.push_back(sample.wall);
    caseCpu.push_back(sample.cpu);
    wallRatio.push_back(sample.wall / floor.wall);
    cpuRatio.push_back(floor.cpu > 0 ? sample.cpu / floor.cpu : 0.0);
  }
  state.counters["floor_ms"] = median(floorWall);
  state.counters["floor_cpu_ms"] = median(floorCpu);
  state.counters["case_ms"] = median(caseWall);
  state.counters["case_cpu_ms"] = median(caseCpu);
  state.counters["x_floor"] = median(wallRatio);
  state.counters["x_floor_cpu"] = median(cpuRatio);
}

void renderOnce(Session& session, double time) {
  ofxhost::FrameRequest request;
  request.time = time;
  request.output = session.output.get();
  request.source = session.source.get();
  request.sequence = false;
  request.checkSource = false;
  const ofxhost::Outcome outcome = ofxhost::renderFrame(*session.instance, request);
  if (!outcome.ok()) std::fprintf(stderr, "render failed: %s\n", outcome.message.c_str());
}

void hostRender(benchmark::State& state, ofxhost::BitDepth depth, int mode) {
  Session floor;
  Session session;
  std::string problem;
  if (!openSession(depth, kFloor, floor, problem) || !openSession(depth, mode, session, problem)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  double time = 0;
  pairedRuns(
      state, [&] { renderOnce(floor, time); },
      [&] {
        renderOnce(session, time);
        time += 1;
      });
}

Tessaro::FloatImage patternImage() {
  const ofxhost::PixelBuffer pattern = ofxhost::makePattern(kWidth, kHeight);
  Tessaro::FloatImage image;
  image.allocate(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float* from = pattern.pixel(0, kHeight - 1 - y);
    std::copy(from, from + 4 * kWidth, image.row(y));
  }
  return image;
}

// Mode 1 as the plain formula would run it: the stop zone of every pixel by power and logarithm.
void formulaStopZones(const Tessaro::FloatImage& source, Tessaro::FloatImage& destination) {
  destination.allocate(source.width, source.height);
  for (int y = 0; y < source.height; ++y) {
    const float* in = source.row(y);
    float* out = destination.row(y);
    for (int x = 0; x < source.width; ++x, in += 4, out += 4) {
      const float luma = 0.7152f * in[1] + 0.2126f * in[0] + 0.0722f * in[2];
      const float v = luma > 0.0f ? (luma < 1.0f ? luma : 1.0f) : 0.0f;
      const Tessaro::Scope::Rgb zone = Tessaro::Scope::stopZone(v);
      out[0] = 0.0f * in[0] + 1.0f * zone.r;
      out[1] = 0.0f * in[1] + 1.0f * zone.g;
      out[2] = 0.0f * in[2] + 1.0f * zone.b;
      out[3] = in[3];
    }
  }
}

void imageFunction(benchmark::State& state, int mode) {
  const Tessaro::FloatImage source = patternImage();
  Tessaro::FloatImage destination;  // kept across iterations: its storage is reused
  Tessaro::Scope::ScopeParams floor;
  floor.opacity = 0.0f;
  Tessaro::Scope::ScopeParams params;
  params.mode = mode == kFormulaStops ? 1 : mode;
  params.showScale = false;
  pairedRuns(
      state,
      [&] {
        Tessaro::Scope::processVeyraScope(source, destination, floor, true);
        benchmark::DoNotOptimize(destination.data.data());
      },
      [&] {
        if (mode == kFormulaStops) {
          formulaStopZones(source, destination);
        } else {
          Tessaro::Scope::processVeyraScope(source, destination, params, true);
        }
        benchmark::DoNotOptimize(destination.data.data());
        params.time += 1.0;
      });
}

// Prints the paired medians of every case at the end of the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.error_occurred) rows_.push_back({run.run_name.function_name, run.counters});
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    std::printf("\n%-26s %9s %9s %8s %9s %9s %8s\n", "case", "floor ms", "case ms", "x floor", "floor cpu",
                "case cpu", "x floor");
    for (const auto& [name, counters] : rows_) {
      auto value = [&counters](const char* key) {
        const auto found = counters.find(key);
        return found == counters.end() ? 0.0 : static_cast<double>(found->second);
      };
      std::printf("%-26s %9.1f %9.1f %8.3f %9.1f %9.1f %8.3f\n", name.c_str(), value("floor_ms"),
                  value("case_ms"), value("x_floor"), value("floor_cpu_ms"), value("case_cpu_ms"),
                  value("x_floor_cpu"));
    }
  }

 private:
  std::vector<std::pair<std::string, benchmark::UserCounters>> rows_;
};

benchmark::internal::Benchmark* configure(benchmark::internal::Benchmark* bench, int iterations) {
  return bench->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterations);
}

}  // namespace

int main(int argc, char** argv) {
  for (const auto& [group, depth] :
       {std::pair{"float", ofxhost::BitDepth::Float}, std::pair{"byte", ofxhost::BitDepth::Byte}}) {
    for (int mode = 0; mode < 7; ++mode) {
      configure(benchmark::RegisterBenchmark(benchName(group, mode).c_str(), hostRender, depth, mode), 9);
    }
  }
  for (int mode = 0; mode <= kFormulaStops; ++mode) {
    configure(benchmark::RegisterBenchmark(benchName("image", mode).c_str(), imageFunction, mode), 15);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
