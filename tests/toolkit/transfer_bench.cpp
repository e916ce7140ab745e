// Speed of the shared render pipeline against memory speed: a frame rendered through the probe
// plug-in with a copying image function (transfer in, copy, transfer out) beside a baseline
// that makes the same three passes over buffers of the same sizes with plain memcpy, on the
// same number of threads. The baseline allocates its two working buffers per frame exactly as
// a render must (zeroed, on the working images' allocator), so the comparison is of the
// per-pixel passes; BM_MemcpyReusedBuffers shows raw memory traffic without that allocation.
// Run: toolkit_bench [--benchmark_filter=...].
#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>
#include <vector>

#include "frame_allocator.h"
#include "probe_host.h"

namespace {

using ofxhost::BitDepth;
using ofxhost::Components;

constexpr int kCopyProbe = 2;

// Arguments: width, height, depth (0 byte, 2 float), threads.
BitDepth depthOf(int64_t code) { return code == 0 ? BitDepth::Byte : BitDepth::Float; }

void BM_PipelineCopy(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const unsigned threads = static_cast<unsigned>(state.range(3));
  probe::ProbeHost probe(probe::threads(threads, threads));
  probe.set("probe", {kCopyProbe});
  const ofxhost::HostImage source =
      probe::image(depthOf(state.range(2)), Components::RGBA, {0, 0, width, height});
  ofxhost::HostImage output = probe::image(depthOf(state.range(2)), Components::RGBA, {0, 0, width, height});
  ofxhost::FrameRequest request;
  request.output = &output;
  request.source = &source;
  request.sequence = false;
  request.checkSource = false;
  for (auto _ : state) {
    const ofxhost::Outcome outcome = ofxhost::renderFrame(*probe.instance, request);
    if (!outcome.ok()) state.SkipWithError(outcome.message.c_str());
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

// Copies `bytes` from `from` to `to` in one contiguous block per thread.
void threadedCopy(std::byte* to, const std::byte* from, std::size_t bytes, unsigned threads) {
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) {
    workers.emplace_back([=] {
      const std::size_t first = bytes * t / threads, last = bytes * (t + 1) / threads;
      std::memcpy(to + first, from + first, last - first);
    });
  }
  std::memcpy(to, from, bytes / threads);
  for (std::thread& worker : workers) worker.join();
}

void threadedZero(std::byte* to, std::size_t bytes, unsigned threads) {
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) {
    workers.emplace_back([=] {
      const std::size_t first = bytes * t / threads, last = bytes * (t + 1) / threads;
      std::memset(to + first, 0, last - first);
    });
  }
  std::memset(to, 0, bytes / threads);
  for (std::thread& worker : workers) worker.join();
}

using WorkBuffer = std::vector<float, Tessaro::FrameAllocator<float>>;

// The three passes: into the working image, working image to processed image, processed
// image out to the host image, each written whole.
void threePasses(std::byte* work, std::byte* processed, std::size_t workBytes, const std::byte* hostSource,
                 std::byte* hostOutput, std::size_t hostBytes, unsigned threads) {
  threadedCopy(work, processed, workBytes, threads);
  threadedCopy(processed, work, workBytes, threads);
  threadedCopy(hostOutput, hostSource, hostBytes, threads);
}

void BM_MemcpyBaseline(benchmark::State& state) {
  const std::size_t pixels =
      static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(1));
  const std::size_t hostBytes = pixels * (state.range(2) == 0 ? 4 : 16);
  const unsigned threads = static_cast<unsigned>(state.range(3));
  std::vector<std::byte> hostSource(hostBytes), hostOutput(hostBytes);
  for (auto _ : state) {
    // Sized and zeroed as FloatImage::allocate does: unset values, zeroed on the threads.
    WorkBuffer work, processed;
    work.resize(pixels * 4);
    processed.resize(pixels * 4);
    threadedZero(reinterpret_cast<std::byte*>(work.data()), pixels * 16, threads);
    threadedZero(reinterpret_cast<std::byte*>(processed.data()), pixels * 16, threads);
    threePasses(reinterpret_cast<std::byte*>(work.data()), reinterpret_cast<std::byte*>(processed.data()),
                pixels * 16, hostSource.data(), hostOutput.data(), hostBytes, threads);
    benchmark::DoNotOptimize(hostOutput.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels));
}

void BM_MemcpyReusedBuffers(benchmark::State& state) {
  const std::size_t pixels =
      static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(1));
  const std::size_t hostBytes = pixels * (state.range(2) == 0 ? 4 : 16);
  const unsigned threads = static_cast<unsigned>(state.range(3));
  std::vector<std::byte> hostSource(hostBytes), hostOutput(hostBytes), work(pixels * 16),
      processed(pixels * 16);
  for (auto _ : state) {
    threePasses(work.data(), processed.data(), pixels * 16, hostSource.data(), hostOutput.data(), hostBytes,
                threads);
    benchmark::DoNotOptimize(hostOutput.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels));
}

void frames(benchmark::internal::Benchmark* b) {
  b->ArgNames({"w", "h", "float", "threads"});
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}})
    for (int depth : {0, 2})
      for (int threads : {1, 2}) b->Args({w, h, depth, threads});
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_PipelineCopy)->Apply(frames);
BENCHMARK(BM_MemcpyBaseline)->Apply(frames);
BENCHMARK(BM_MemcpyReusedBuffers)->Apply(frames);

}  // namespace

BENCHMARK_MAIN();
