// Tests of the processor and the CPU count over a fake multi-thread suite: when the
// host is asked, with how many threads, and what its statuses become.
#include "ofxsMultiThread.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "FakeSuites.h"

namespace {

using OfxTest::gFakeHost;

// Records every call it gets.
class RecordingProcessor : public OFX::MultiThread::Processor {
 public:
  // The arguments of one call plus the thread it ran on, which lets a test tell a direct call from
  // one handed to another thread.
  struct Call {
    unsigned int index;
    unsigned int count;
    std::thread::id thread;
  };
  std::vector<Call> calls;
  // The largest unsigned value, which no thread index in these tests reaches, so nothing throws by
  // default.
  unsigned int throwAtIndex = ~0u;

  // The call is recorded before the throw, so a failing index is counted too. The vector has no
  // lock: calls must come one at a time, and a test below also reads calls[i] as index i.
  void multiThreadFunction(unsigned int threadIndex, unsigned int threadCount) override {
    calls.push_back({threadIndex, threadCount, std::this_thread::get_id()});
    if (threadIndex == throwAtIndex) throw std::runtime_error("row failed");
  }
};

// Without the suite, or when the query fails, the count is 1 even though the host has 8 to report.
// An answer of 0 is passed on as it is, not raised to 1.
TEST(MultiThread, CpuCountComesFromTheHostWhenItAnswers) {
  struct Case {
    const char* name;
    bool suite;
    unsigned int reported;
    OfxStatus status;
    unsigned int expected;
  };
  const Case cases[] = {
      {"no suite", false, 8, kOfxStatOK, 1},
      {"query fails", true, 8, kOfxStatFailed, 1},
      {"host says 8", true, 8, kOfxStatOK, 8},
      {"host says 0", true, 0, kOfxStatOK, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The third option decides whether the multi-thread suite is present; the other two stay on.
    // Each row gets its own scope.
    OfxTest::ScopedFakeSuites suites(OfxTest::ScopedFakeSuites::Options{true, true, c.suite});
    gFakeHost.reportedCPUs = c.reported;
    gFakeHost.numCPUsStatus = c.status;
    EXPECT_EQ(OFX::MultiThread::getNumCPUs(), c.expected);
  }
}

TEST(MultiThread, OneThreadRunsDirectlyOnTheCallingThread) {
  struct Case {
    const char* name;
    // 0 means "use the host's CPU count", which is how the second row also ends up with one
    // thread.
    unsigned int requested;
    unsigned int reported;
  };
  const Case cases[] = {{"explicit 1", 1, 8}, {"default with a one-CPU host", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfxTest::ScopedFakeSuites suites;
    gFakeHost.reportedCPUs = c.reported;
    RecordingProcessor processor;
    processor.multiThread(c.requested);
    // ASSERT, because the lines below index calls[0], which must exist.
    ASSERT_EQ(processor.calls.size(), 1u);
    EXPECT_EQ(processor.calls[0].index, 0u);
    EXPECT_EQ(processor.calls[0].count, 1u);
    EXPECT_EQ(processor.calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(gFakeHost.multiThreadCalls, 0) << "the host is not involved";
  }
}

// An explicit count wins over the reported one: 5 is asked for although the host has 2. Only a
// request of 0 is replaced, and if the host reports 0 as well, that 0 goes to the host instead of
// taking the direct path.
TEST(MultiThread, HostIsAskedForTheRequestedOrReportedCount) {
  struct Case {
    const char* name;
    unsigned int requested;
    unsigned int reported;
    unsigned int expectedAsked;
  };
  const Case cases[] = {
      {"explicit count", 5, 2, 5},
      {"default takes the host's count", 0, 3, 3},
      {"a host reporting 0 is asked for 0", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfxTest::ScopedFakeSuites suites;
    gFakeHost.reportedCPUs = c.reported;
    RecordingProcessor processor;
    processor.multiThread(c.requested);
    EXPECT_EQ(gFakeHost.multiThreadCalls, 1);
    EXPECT_EQ(gFakeHost.lastThreadsAsked, c.expectedAsked);
    // The fake launches max(asked, 1) threads and each call sees that count.
    const unsigned int launched = c.expectedAsked == 0 ? 1 : c.expectedAsked;
    // ASSERT keeps the loop from indexing past the end when fewer calls arrived.
    ASSERT_EQ(processor.calls.size(), launched);
    for (unsigned int i = 0; i < launched; ++i) {
      EXPECT_EQ(processor.calls[i].index, i);
      EXPECT_EQ(processor.calls[i].count, launched);
    }
  }
}

// The processor passes a failing status on inside a Suite exception, except for memory, which
// becomes bad_alloc.
TEST(MultiThread, HostStatusesBecomeExceptions) {
  struct Case {
    const char* name;
    bool suite;
    OfxStatus status;
    OfxStatus expectedSuiteStatus;  // kOfxStatOK: no Suite exception
    bool expectBadAlloc;
  };
  const Case cases[] = {
      {"success", true, kOfxStatOK, kOfxStatOK, false},
      {"failed", true, kOfxStatFailed, kOfxStatFailed, false},
      {"recursive call", true, kOfxStatErrExists, kOfxStatErrExists, false},
      {"memory", true, kOfxStatErrMemory, kOfxStatOK, true},
      {"no suite counts as failed", false, kOfxStatOK, kOfxStatFailed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfxTest::ScopedFakeSuites suites(OfxTest::ScopedFakeSuites::Options{true, true, c.suite});
    gFakeHost.multiThreadStatus = c.status;
    RecordingProcessor processor;
    OfxStatus thrown = kOfxStatOK;
    bool badAlloc = false;
    try {
      // More than one thread, so the direct path is not taken. Without the suite this must fail;
      // it does not fall back to running on the calling thread.
      processor.multiThread(4);
    } catch (const OFX::Exception::Suite& e) {
      thrown = e.status();
    } catch (const std::bad_alloc&) {
      badAlloc = true;
    }
    EXPECT_EQ(thrown, c.expectedSuiteStatus);
    EXPECT_EQ(badAlloc, c.expectBadAlloc);
  }
}

// Index 1 of 3 throws. The exception is kept while the host runs the other indices and reaches the
// caller of multiThread with its original type.
TEST(MultiThread, AFailureOnAHostThreadIsRethrownToTheCaller) {
  OfxTest::ScopedFakeSuites suites;
  RecordingProcessor processor;
  processor.throwAtIndex = 1;
  EXPECT_THROW(processor.multiThread(3), std::runtime_error);
  EXPECT_EQ(processor.calls.size(), 3u) << "the other indices still ran";
  // The same processor is used again, so this run would throw if the earlier failure were still
  // stored. The calls are not cleared, but their number is no longer checked.
  processor.throwAtIndex = ~0u;
  EXPECT_NO_THROW(processor.multiThread(3)) << "a kept failure does not leak into the next run";
}

}  // namespace
