// Row threading: how many blocks, which rows each block holds, and when the rows stay on the
// calling thread. Pure cases run without a host; the rest go through the probe plug-in in the
// project's host, which reports the processor count it is told to and records each
// multiThread call.
#include "parallel_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "probe_host.h"

namespace {

using ofxhost::BitDepth;
using ofxhost::Components;

TEST(RowBlocks, SplitRowsIntoContiguousBlocksDifferingByAtMostOne) {
  // 100 rows on 8 threads: 0-11, 12-24, 25-36, 37-49, 50-61, 62-74, 75-86, 87-99.
  const std::vector<int> starts{0, 12, 25, 37, 50, 62, 75, 87, 100};
  for (unsigned i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const Tessaro::RowBlock block = Tessaro::rowBlock(100, i, 8);
    EXPECT_EQ(block.first, starts[i]);
    EXPECT_EQ(block.last, starts[i + 1]);
  }
}

// Zero and negative row counts are valid input and must return without calling the function, as an
// empty image rectangle can produce them.
TEST(ParallelForRows, NoRowsRunNothing) {
  for (int rows : {0, -1, -1000}) {
    int calls = 0;
    Tessaro::parallelForRows(rows, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0) << rows;
  }
}

TEST(ParallelForRows, WithoutAHostRowsRunInOrderOnTheCallingThread) {
  std::vector<int> order;
  // The unguarded push_back relies on the rows staying on one thread. A hundred rows are enough to
  // be split when a host reports several processors, so here it is the absence of a host that
  // keeps them together.
  Tessaro::parallelForRows(100, [&](int y) { order.push_back(y); });
  ASSERT_EQ(order.size(), 100u);
  for (int y = 0; y < 100; ++y) EXPECT_EQ(order[y], y);
}

// One traced render: per row, the host thread index and the order in which it ran.
struct Trace {
  std::vector<int> threadIndex;
  std::vector<int> sequence;
  std::vector<bool> spawned;
  std::vector<ofxhost::MultiThreadRecord> multiThreadCalls;
};

// Renders an image three pixels wide in the probe's "Rows" mode and reads the first pixel of each
// row back as thread index, sequence number and spawned flag. osThreads sets the host's threads,
// while reportedCpus is what the plug-in is told, so the two can differ.
Trace traceRows(int rows, unsigned osThreads, unsigned reportedCpus) {
  probe::ProbeHost probe(probe::threads(osThreads, reportedCpus));
  probe.set("probe", {1});
  ofxhost::HostImage output = probe::image(BitDepth::Float, Components::RGBA, {0, 0, 3, rows});
  const ofxhost::HostImage source = probe::image(BitDepth::Float, Components::RGBA, {0, 0, 3, rows});
  // Clearing must come after the setup and before the render, so that the recorded calls belong to
  // this render alone.
  probe.host.clearLogs();
  probe.render(output, &source);
  Trace trace;
  for (int y = 0; y < rows; ++y) {
    trace.threadIndex.push_back(static_cast<int>(output.component(0, y, 0)));
    trace.sequence.push_back(static_cast<int>(output.component(0, y, 1)));
    trace.spawned.push_back(output.component(0, y, 2) == 1.0f);
  }
  // The records are copied into the trace because the host is destroyed when this function
  // returns.
  trace.multiThreadCalls = probe.host.multiThreadCalls();
  return trace;
}

TEST(ParallelForRows, SmallImagesAndSingleProcessorHostsStayOnTheCallingThread) {
  struct Case {
    const char* name;
    int rows;
    unsigned reportedCpus;
  };
  const Case cases[] = {
      {"31 rows on 16 processors", 31, 16},
      {"1 row on 16 processors", 1, 16},
      {"64 rows on 1 processor", 64, 1},
      {"64 rows on 0 processors (as 1)", 64, 0},
  };
  // The 31-row case sits just under the limit, as 32 rows on the same 16 processors are split in
  // the next test. Staying on the calling thread shows in three ways: no multiThread call, rows
  // run in order, and no row on a spawned thread.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trace trace = traceRows(c.rows, 2, c.reportedCpus);
    EXPECT_TRUE(trace.multiThreadCalls.empty());
    for (int y = 0; y < c.rows; ++y) {
      EXPECT_EQ(trace.sequence[y], y) << "row " << y;
      EXPECT_FALSE(trace.spawned[y]) << "row " << y;
    }
  }
}

TEST(ParallelForRows, LargerImagesRunOneBlockPerReportedProcessor) {
  struct Case {
    const char* name;
    int rows;
    unsigned reportedCpus;
    int emptyBlocks;
  };
  const Case cases[] = {
      {"32 rows on 16 processors: 16 blocks of 2", 32, 16, 0},
      {"40 rows on 64 processors: 24 blocks empty", 40, 64, 24},
      {"100 rows on 8 processors", 100, 8, 0},
      {"33 rows on 2 processors", 33, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Trace trace = traceRows(c.rows, 2, c.reportedCpus);
    // This has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(trace.multiThreadCalls.size(), 1u);
    const ofxhost::MultiThreadRecord& call = trace.multiThreadCalls.front();
    EXPECT_EQ(call.requested, c.reportedCpus);
    // Blocks without rows are still called: 40 rows on 64 processors make 64 calls.
    EXPECT_EQ(call.calls.size(), c.reportedCpus);

    std::vector<int> rowsPerBlock(c.reportedCpus, 0);
    for (int y = 0; y < c.rows; ++y) {
      // The thread index written by the row selects its block, and the row must lie from first up
      // to but not including last. This leans on rowBlock itself, whose arithmetic is checked
      // separately above.
      const Tessaro::RowBlock expected =
          Tessaro::rowBlock(c.rows, static_cast<unsigned>(trace.threadIndex[y]), c.reportedCpus);
      EXPECT_GE(y, expected.first) << "row " << y << " ran on thread " << trace.threadIndex[y];
      EXPECT_LT(y, expected.last) << "row " << y << " ran on thread " << trace.threadIndex[y];
      ++rowsPerBlock[static_cast<std::size_t>(trace.threadIndex[y])];
      // Within a block the rows run in increasing order.
      if (y > 0 && trace.threadIndex[y] == trace.threadIndex[y - 1]) {
        // Order is compared only between neighbours in the same block, since separate blocks may
        // interleave freely.
        EXPECT_GT(trace.sequence[y], trace.sequence[y - 1]) << "row " << y;
      }
    }
    int empty = 0;
    for (int count : rowsPerBlock) {
      empty += count == 0;
      // No block may exceed the rounded-down share by more than one row: 100 rows on 8 gives at
      // most 13, and 40 rows on 64 at most 1.
      EXPECT_LE(count, c.rows / static_cast<int>(c.reportedCpus) + 1);
    }
    EXPECT_EQ(empty, c.emptyBlocks);
  }
}

}  // namespace
