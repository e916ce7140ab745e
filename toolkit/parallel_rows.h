// Row threading: runs a function of one row over all rows of an image on the host's threads.
//
// Rows are split into one contiguous block per thread; blocks differ in size by at most one
// row. Below 32 rows, or with fewer than two processors, the rows run in order on the
// calling thread, which avoids the hand-off for small images. The host's pool does the
// threading; nothing here allocates.
#pragma once

#include <type_traits>

#include "ofxsMultiThread.h"

namespace Tessaro {

constexpr int kMinRowsForThreads = 32;

// The rows of thread `index` of `count`: [first, last). 32-bit arithmetic, truncating.
struct RowBlock {
  int first;
  int last;
};
inline RowBlock rowBlock(int rows, unsigned int index, unsigned int count) {
  const int i = static_cast<int>(index);
  const int n = static_cast<int>(count);
  return {(i * rows) / n, ((i + 1) * rows) / n};
}

template <typename Fn>
void parallelForRows(int rows, Fn&& fn) {
  if (rows <= 0) return;
  const unsigned int cpus = OFX::MultiThread::getNumCPUs();
  const unsigned int threads = cpus == 0 ? 1 : cpus;

  if (threads < 2 || rows < kMinRowsForThreads) {
    for (int y = 0; y < rows; ++y) fn(y);
    return;
  }

  using RowFunction = std::remove_reference_t<Fn>;
  struct Runner : OFX::MultiThread::Processor {
    int rows;
    RowFunction* fn;
    Runner(int rowCount, RowFunction* rowFunction) : rows(rowCount), fn(rowFunction) {}
    void multiThreadFunction(unsigned int threadIndex, unsigned int threadCount) override {
      const RowBlock block = rowBlock(rows, threadIndex, threadCount);
      for (int y = block.first; y < block.last; ++y) (*fn)(y);
    }
  };
  Runner runner(rows, &fn);
  runner.multiThread(threads);
}

}  // namespace Tessaro
