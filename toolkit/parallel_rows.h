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

// How many blocks `rows` rows are split into: the host's processor count (a count of 0
// counts as 1), or 1 when the rows stay on the calling thread. Asks the host once.
inline unsigned int rowThreads(int rows) {
  if (rows <= 0) return 1;
  const unsigned int cpus = OFX::MultiThread::getNumCPUs();
  const unsigned int threads = cpus == 0 ? 1 : cpus;
  return threads < 2 || rows < kMinRowsForThreads ? 1 : threads;
}

// Calls fn(block, index) for every block index below `threads` (from rowThreads(rows)):
// on the calling thread when it is 1, else once per index on the host's threads, returning
// when all have returned. A pipeline that keeps working memory per thread indexes it by
// `index`, which no two running blocks share.
template <typename Fn>
void parallelForRowBlocks(int rows, unsigned int threads, Fn&& fn) {
  if (rows <= 0) return;
  if (threads < 2) {
    fn(RowBlock{0, rows}, 0u);
    return;
  }

  using BlockFunction = std::remove_reference_t<Fn>;
  struct Runner : OFX::MultiThread::Processor {
    int rows;
    BlockFunction* fn;
    Runner(int rowCount, BlockFunction* blockFunction) : rows(rowCount), fn(blockFunction) {}
    void multiThreadFunction(unsigned int threadIndex, unsigned int threadCount) override {
      const RowBlock block = rowBlock(rows, threadIndex, threadCount);
      if (block.first < block.last) (*fn)(block, threadIndex);
    }
  };
  Runner runner(rows, &fn);
  runner.multiThread(threads);
}

// Calls fn(y) for every row y below `rows`, split as above.
template <typename Fn>
void parallelForRows(int rows, Fn&& fn) {
  parallelForRowBlocks(rows, rowThreads(rows), [&fn](RowBlock block, unsigned int) {
    for (int y = block.first; y < block.last; ++y) fn(y);
  });
}

}  // namespace Tessaro
