// ofxhost bench: renders frames of the pattern at times 0, 1, 2, ... and prints one
// figure per line: "frames: N", "median_ms: M", "min_ms: M", "fps: F" (fps from the
// median); with --memory also the memory: "rss_before_mib" (resident with the host's images made, before
// the first frame), "peak_rss_mib" (the process's peak) and "rss_growth_kib" (resident
// growth from the end of frame 10, or of the last frame if fewer, to the end of the run).
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "commands.h"
#include "ofxhost/pattern.h"
#include "ofxhost/picture.h"
#include "ofxhost/render.h"
#include "platform.h"
#include "session.h"

namespace ofxhost::cli {

Outcome benchCommand(const Arguments& arguments) {
  if (!isAllowedImageSize(arguments.width, arguments.height))
    return Outcome::fail(Failure::Usage,
                         "bench images may hold at most " + std::to_string(kMaxImagePixels) + " pixels");
  Session session;
  if (Outcome opened = openSession(arguments, true, arguments.width, arguments.height, session); !opened.ok())
    return opened;
  if (Outcome applied = applySettings(*session.instance, arguments.settings); !applied.ok()) return applied;

  // At a render scale the host's images shrink as in a proxy render.
  const PixelBuffer picture = scaledPicture(makePattern(arguments.width, arguments.height), arguments.scale);
  ImageSpec imageSpec;
  imageSpec.depth = arguments.depth;
  imageSpec.components = arguments.components;
  imageSpec.bounds = {0, 0, picture.width, picture.height};
  imageSpec.layout = arguments.rows;
  HostImage source(imageSpec);
  HostImage output(imageSpec);
  copyIntoImage(picture, source);

  const std::uint64_t residentBefore = platform::residentBytes();
  std::uint64_t residentSettled = residentBefore;
  const int settledFrame = std::min(arguments.frames, 10);
  const double last = arguments.frames - 1;
  if (Outcome begun = beginSequence(*session.instance, 0, last, arguments.scale); !begun.ok()) return begun;
  std::vector<double> milliseconds;
  for (int frame = 0; frame < arguments.frames; ++frame) {
    FrameRequest request;
    request.time = frame;
    request.output = &output;
    request.source = &source;
    request.sequence = false;
    request.checkSource = false;
    request.renderScale = arguments.scale;
    const auto start = std::chrono::steady_clock::now();
    if (Outcome rendered = renderFrame(*session.instance, request); !rendered.ok()) return rendered;
    const auto stop = std::chrono::steady_clock::now();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    // The logs are for tests; a long run would otherwise count their growth as the plug-in's.
    session.host->clearLogs();
    if (frame + 1 == settledFrame) residentSettled = platform::residentBytes();
  }
  const std::uint64_t residentAfter = platform::residentBytes();
  if (Outcome ended = endSequence(*session.instance, 0, last, arguments.scale); !ended.ok()) return ended;

  std::vector<double> sorted = milliseconds;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  const double median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  std::printf("frames: %d\n", arguments.frames);
  std::printf("median_ms: %.3f\n", median);
  std::printf("min_ms: %.3f\n", sorted.front());
  std::printf("fps: %.2f\n", median > 0 ? 1000.0 / median : 0.0);
  if (!arguments.memory) {
    std::fflush(stdout);
    return Outcome::success();
  }
  constexpr double kMiB = 1024.0 * 1024.0;
  std::printf("rss_before_mib: %.1f\n", static_cast<double>(residentBefore) / kMiB);
  std::printf("peak_rss_mib: %.1f\n", static_cast<double>(platform::peakResidentBytes()) / kMiB);
  std::printf("rss_growth_kib: %lld\n",
              (static_cast<long long>(residentAfter) - static_cast<long long>(residentSettled)) / 1024);
  std::fflush(stdout);
  return Outcome::success();
}

}  // namespace ofxhost::cli
