// ofxhost bench: renders frames of the pattern at times 0, 1, 2, ... and prints one
// figure per line: "frames: N", "median_ms: M", "min_ms: M", "fps: F" (fps from the
// median). With --copy, after every render the host copies its source image into the
// output image itself (the floor of any filter, see copy_floor.h): "copy_median_ms",
// "copy_min_ms" and "copy_ratio" (the median over frames of render time / copy time of the
// same frame, so that a drifting machine speed cancels out). With --memory also the memory:
// "rss_before_mib" (resident with the host's images made, before the first frame),
// "peak_rss_mib" (the process's peak), "peak_extra_mib" (the two differences),
// "rss_growth_kib" (resident growth from the end of frame 10, or of the last frame if
// fewer, to the end of the run), the page faults of the first render, "faults_first_frame"
// (where a plug-in and the host's thread pool make what they keep), and those of the renders
// after the third: "faults_per_frame" (mean) and "faults_max_frame" (the most one frame took).
// With --gpu opencl the frames render on OpenCL and stay on the device, as in a host that keeps
// its frames there: the source goes up once, no output comes back, and the time of a frame is
// the render action with the host's wait for the queue. Then also, in bytes over the whole run:
// "host_bytes_to_device" and "host_bytes_from_device" (what the host itself moved),
// "host_device_bytes" (the buffers it holds), and from the counting library between the effect
// and OpenCL (ofxhost/opencl.h) "effect_bytes_to_device", "effect_bytes_from_device" and
// "effect_bytes_moved_per_frame" (the goal is 0), "effect_waits" (clFinish and clWaitForEvents
// calls; the host synchronises), "effect_kernels_enqueued", "effect_device_objects_live" and
// "effect_device_bytes_live" after the last frame, and "effect_device_bytes_growth" (live bytes
// from the end of frame 10, or of the last frame if fewer, to the end). Where the library could
// not stand between the effect and OpenCL, one line "effect_bytes_moved: not measured: <why>"
// replaces the effect's figures: nothing else could tell them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "commands.h"
#include "copy_floor.h"
#include "ofxhost/opencl.h"
#include "ofxhost/pattern.h"
#include "ofxhost/picture.h"
#include "ofxhost/render.h"
#include "platform/platform.h"
#include "session.h"

namespace ofxhost::cli {

namespace {

// Frames before this one may still fault in what a plug-in keeps for the next frames.
constexpr int kSteadyFrame = 3;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n == 0) return 0;
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

OpenCLEffectCounts effectCounts(const Session& session) {
  return session.openCLDevice ? session.openCLDevice->effectCounts() : OpenCLEffectCounts{};
}

void printOpenCLFigures(const Session& session, int frames, const OpenCLEffectCounts& before,
                        const OpenCLEffectCounts& settled) {
  const OpenCLHostCounts host = session.openCLQueue->counts();
  const OpenCLEffectCounts effect = effectCounts(session);
  std::printf("opencl_device: %s\n", session.openCLDevice->description().c_str());
  std::printf("host_bytes_to_device: %llu\n", static_cast<unsigned long long>(host.bytesToDevice));
  std::printf("host_bytes_from_device: %llu\n", static_cast<unsigned long long>(host.bytesFromDevice));
  std::printf("host_device_bytes: %llu\n", static_cast<unsigned long long>(host.bufferBytes));
  if (!effect.measured) {
    std::printf("effect_bytes_moved: not measured: %s\n", effect.why.c_str());
    return;
  }
  // Every frame rendered on OpenCL; an effect that did so without one call through the counter
  // found another copy of the library.
  if (effect.calls == before.calls) {
    std::printf(
        "effect_bytes_moved: not measured: none of the effect's OpenCL calls passed through the "
        "counting library\n");
    return;
  }
  const std::uint64_t toDevice = effect.bytesToDevice - before.bytesToDevice;
  const std::uint64_t fromDevice = effect.bytesFromDevice - before.bytesFromDevice;
  std::printf("effect_bytes_to_device: %llu\n", static_cast<unsigned long long>(toDevice));
  std::printf("effect_bytes_from_device: %llu\n", static_cast<unsigned long long>(fromDevice));
  std::printf("effect_bytes_moved_per_frame: %.0f\n", static_cast<double>(toDevice + fromDevice) / frames);
  std::printf("effect_waits: %llu\n", static_cast<unsigned long long>(effect.waits - before.waits));
  std::printf("effect_kernels_enqueued: %llu\n",
              static_cast<unsigned long long>(effect.kernelsEnqueued - before.kernelsEnqueued));
  std::printf("effect_device_objects_live: %llu\n", static_cast<unsigned long long>(effect.memObjectsLive));
  std::printf("effect_device_bytes_live: %llu\n", static_cast<unsigned long long>(effect.memBytesLive));
  std::printf("effect_device_bytes_growth: %lld\n",
              static_cast<long long>(effect.memBytesLive) - static_cast<long long>(settled.memBytesLive));
}

}  // namespace

Outcome benchCommand(const Arguments& arguments) {
  if (!isAllowedImageSize(arguments.width, arguments.height))
    return Outcome::fail(Failure::Usage,
                         "bench images may hold at most " + std::to_string(kMaxImagePixels) + " pixels");
  Session session;
  if (Outcome opened = openSession(arguments, true, arguments.width, arguments.height, session); !opened.ok())
    return opened;
  // Edits are made where the run starts: frame 0, the first one rendered.
  if (Outcome applied = applySettings(*session.instance, arguments.settings, 0); !applied.ok())
    return applied;

  // At a render scale the host's images shrink as in a proxy render. At full scale the
  // pattern goes straight into the source image: a float copy of the whole frame would set
  // the peak that --memory reports.
  std::optional<PixelBuffer> scaled;
  if (arguments.scale != 1.0)
    scaled = scaledPicture(makePattern(arguments.width, arguments.height), arguments.scale);
  ImageSpec imageSpec;
  imageSpec.depth = arguments.depth;
  imageSpec.components = arguments.components;
  imageSpec.bounds = {0, 0, scaled ? scaled->width : arguments.width,
                      scaled ? scaled->height : arguments.height};
  imageSpec.layout = arguments.rows;
  HostImage source(imageSpec);
  HostImage output(imageSpec);
  if (scaled) {
    copyIntoImage(*scaled, source);
    scaled.reset();
  } else {
    fillWithPattern(source);
  }

  const OpenCLRender openCL = openCLRender(arguments, session, false);
  const OpenCLEffectCounts effectBefore = effectCounts(session);
  OpenCLEffectCounts effectSettled = effectBefore;
  const std::uint64_t residentBefore = platform::residentBytes();
  std::uint64_t residentSettled = residentBefore;
  const int settledFrame = std::min(arguments.frames, 10);
  const double last = arguments.frames - 1;
  if (Outcome begun = beginSequence(*session.instance, 0, last, arguments.scale, openCL); !begun.ok())
    return begun;
  std::vector<double> milliseconds;
  std::vector<double> copyMilliseconds;
  std::vector<double> copyRatios;
  std::vector<double> steadyFaults;
  double firstFrameFaults = 0;
  for (int frame = 0; frame < arguments.frames; ++frame) {
    FrameRequest request;
    request.time = frame;
    request.output = &output;
    request.source = &source;
    request.sequence = false;
    request.checkSource = false;
    request.openCL = openCL;
    const std::uint64_t faultsBefore = platform::pageFaults();
    request.renderScale = arguments.scale;
    const auto start = std::chrono::steady_clock::now();
    if (Outcome rendered = renderFrame(*session.instance, request); !rendered.ok()) return rendered;
    const auto stop = std::chrono::steady_clock::now();
    const std::uint64_t faultsAfter = platform::pageFaults();
    const double renderMs = std::chrono::duration<double, std::milli>(stop - start).count();
    milliseconds.push_back(renderMs);
    const auto faults = static_cast<double>(faultsAfter - faultsBefore);
    if (frame == 0) firstFrameFaults = faults;
    if (frame >= kSteadyFrame) steadyFaults.push_back(faults);
    if (arguments.copy) {
      const double copyMs = timeHostCopy(*session.host, source, output);
      if (copyMs < 0)
        return Outcome::fail(Failure::Render, "the host could not start its threads for the copy");
      copyMilliseconds.push_back(copyMs);
      if (copyMs > 0) copyRatios.push_back(renderMs / copyMs);
    }
    // The logs are for tests; a long run would otherwise count their growth as the plug-in's.
    session.host->clearLogs();
    if (frame + 1 == settledFrame) {
      residentSettled = platform::residentBytes();
      effectSettled = effectCounts(session);
    }
  }
  const std::uint64_t residentAfter = platform::residentBytes();
  showWarnings(session);
  if (Outcome ended = endSequence(*session.instance, 0, last, arguments.scale, openCL); !ended.ok())
    return ended;

  const double renderMedian = median(milliseconds);
  std::printf("frames: %d\n", arguments.frames);
  std::printf("median_ms: %.3f\n", renderMedian);
  std::printf("min_ms: %.3f\n", *std::min_element(milliseconds.begin(), milliseconds.end()));
  std::printf("fps: %.2f\n", renderMedian > 0 ? 1000.0 / renderMedian : 0.0);
  if (arguments.copy) {
    std::printf("copy_median_ms: %.3f\n", median(copyMilliseconds));
    std::printf("copy_min_ms: %.3f\n", *std::min_element(copyMilliseconds.begin(), copyMilliseconds.end()));
    std::printf("copy_ratio: %.3f\n", median(copyRatios));
  }
  if (arguments.memory) {
    constexpr double kMiB = 1024.0 * 1024.0;
    const std::uint64_t peak = platform::peakResidentBytes();
    std::printf("rss_before_mib: %.1f\n", static_cast<double>(residentBefore) / kMiB);
    std::printf("peak_rss_mib: %.1f\n", static_cast<double>(peak) / kMiB);
    std::printf("peak_extra_mib: %.1f\n",
                (static_cast<double>(peak) - static_cast<double>(residentBefore)) / kMiB);
    std::printf("rss_growth_kib: %lld\n",
                (static_cast<long long>(residentAfter) - static_cast<long long>(residentSettled)) / 1024);
    double faultSum = 0;
    double faultMax = 0;
    for (const double faults : steadyFaults) {
      faultSum += faults;
      faultMax = std::max(faultMax, faults);
    }
    const double faultMean = steadyFaults.empty() ? 0.0 : faultSum / static_cast<double>(steadyFaults.size());
    std::printf("faults_first_frame: %.0f\n", firstFrameFaults);
    std::printf("faults_per_frame: %.1f\n", faultMean);
    std::printf("faults_max_frame: %.0f\n", faultMax);
  }
  if (session.openCLQueue) printOpenCLFigures(session, arguments.frames, effectBefore, effectSettled);
  std::fflush(stdout);
  return Outcome::success();
}

}  // namespace ofxhost::cli
