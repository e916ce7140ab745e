// The copy floor: memcpy of every row, on the host's threads.
#include "copy_floor.h"

#include <chrono>
#include <cstring>

#include "ofxMultiThread.h"

namespace ofxhost::cli {

namespace {

// Measures how long the host's threads take to memcpy a whole image. timeHostCopy puts a CopyJob
// on its stack and passes it to the multithread suite, whose calls to copyRows each copy one block
// of rows; multiThread returns after they finish, so the job outlives them. Geometry is read from
// the source alone, so both images need the same bounds and pixel format.
struct CopyJob {
  const HostImage* source;
  HostImage* output;
};

void copyRows(unsigned int index, unsigned int count, void* argument) {
  const CopyJob& job = *static_cast<const CopyJob*>(argument);
  const int rows = job.source->height();
  const int y1 = job.source->imageSpec().bounds.y1;
  const int x1 = job.source->imageSpec().bounds.x1;
  const auto rowBytes =
      static_cast<std::size_t>(job.source->width()) * static_cast<std::size_t>(job.source->bytesPerPixel());
  // The same contiguous blocks as the plug-ins' row threading.
  const int first = static_cast<int>((static_cast<long long>(index) * rows) / count);
  // Each block ends where the next begins: 10 rows on 3 threads give 0-3, 3-6 and 6-10.
  const int last = static_cast<int>((static_cast<long long>(index + 1) * rows) / count);
  for (int y = first; y < last; ++y)
    std::memcpy(job.output->pixelAddress(x1, y1 + y), job.source->pixelAddress(x1, y1 + y), rowBytes);
}

}  // namespace

double timeHostCopy(Host& host, const HostImage& source, HostImage& output) {
  const auto* suite = static_cast<const OfxMultiThreadSuiteV1*>(host.fetchSuite(kOfxMultiThreadSuite, 1));
  const Host::ActingOnThread acting(&host);
  unsigned int cpus = 1;
  if (suite->multiThreadNumCPUs(&cpus) != kOfxStatOK || cpus == 0) cpus = 1;
  CopyJob job{&source, &output};
  const auto start = std::chrono::steady_clock::now();
  const OfxStatus status = suite->multiThread(copyRows, cpus, &job);
  const auto stop = std::chrono::steady_clock::now();
  // No duration is negative, so callers can test for it.
  if (status != kOfxStatOK) return -1.0;
  return std::chrono::duration<double, std::milli>(stop - start).count();
}

}  // namespace ofxhost::cli
