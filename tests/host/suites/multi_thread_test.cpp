// Tests of the multi-thread suite: every thread index runs once over a pool no larger
// than the configured thread count, nested calls are refused, n = 0 runs nothing, thread
// indices and spawned flags are right on the workers, mutexes are real and checked; and
// the reported processor count is independent of the pool (64 with 2 threads, or 0).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "ofxhost/pattern.h"
#include "ofxhost/render.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// Collects what the indices of one multiThread call saw, passed to observe as the opaque argument.
// The containers are written under the mutex and the two atomics outside it; the tests read the
// containers without a lock, which works only because multiThread returns after the last index has
// finished.
struct Observed {
  const OfxMultiThreadSuiteV1* suite = nullptr;
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::vector<unsigned> indices;
  // Pushed under the same lock as indices, so entry k of both comes from the same call and the
  // vectors compare element by element.
  std::vector<unsigned> reportedIndices;
  std::atomic<int> spawned{0};
  std::atomic<OfxStatus> nested{kOfxStatOK};
};

void observe(unsigned index, unsigned max, void* arg) {
  auto* o = static_cast<Observed*>(arg);
  // An out of range start: if multiThreadIndex wrote nothing, 999 would show up against the small
  // indices used here.
  unsigned reported = 999;
  o->suite->multiThreadIndex(&reported);
  o->spawned += o->suite->multiThreadIsSpawnedThread();
  // Only index 0 tries, so nested has a single writer. It tries before the lock is taken: were the
  // nested call accepted, its own observe calls would need this mutex and wait for a thread that
  // holds it.
  if (index == 0) o->nested = o->suite->multiThread(observe, max, arg);
  std::lock_guard lock(o->mutex);
  o->threads.insert(std::this_thread::get_id());
  o->indices.push_back(index);
  o->reportedIndices.push_back(reported);
}

HostSettings threadSettings(unsigned threads, std::optional<unsigned> cpus) {
  HostSettings s = test::quietSettings();
  s.threads = threads;
  s.reportedCpus = cpus;
  return s;
}

// threads is the pool limit, requested the number of indices asked for; the expected pool is the
// smaller, 2 for {2, 7} and 3 for {4, 3}.
struct PoolCase {
  const char* name;
  unsigned threads;
  unsigned requested;
};

TEST(MultiThreadSuite, RunsEveryIndexOnceOverAPoolOfAtMostTheConfiguredThreads) {
  const PoolCase cases[] = {{"more indices than threads", 2, 7},
                            {"fewer indices than threads", 4, 3},
                            {"one thread", 1, 5},
                            {"one index", 3, 1}};
  for (const PoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    Host host(threadSettings(c.threads, std::nullopt));
    Observed o;
    o.suite = static_cast<const OfxMultiThreadSuiteV1*>(host.fetchSuite(kOfxMultiThreadSuite, 1));
    ASSERT_EQ(o.suite->multiThread(observe, c.requested, &o), kOfxStatOK);
    std::vector<unsigned> sorted = o.indices;
    std::sort(sorted.begin(), sorted.end());
    std::vector<unsigned> every(c.requested);
    for (unsigned i = 0; i < c.requested; ++i) every[i] = i;
    EXPECT_EQ(sorted, every);
    EXPECT_EQ(o.indices, o.reportedIndices) << "multiThreadIndex differs from the index passed";
    EXPECT_EQ(o.spawned, static_cast<int>(c.requested));
    // An upper bound only: one worker may take several indices before another gets any, so 7
    // indices on 2 threads may show 1 or 2 ids. The record's osThreads is the exact figure.
    EXPECT_LE(o.threads.size(), std::min(c.threads, c.requested));
    EXPECT_EQ(o.threads.count(std::this_thread::get_id()), 0u) << "work ran on the calling thread";
    EXPECT_EQ(o.nested.load(), kOfxStatErrExists);
    const std::vector<MultiThreadRecord> records = host.multiThreadCalls();
    ASSERT_EQ(records.size(), 1u);  // the nested call was refused before it counted
    EXPECT_EQ(records[0].requested, c.requested);
    EXPECT_EQ(records[0].osThreads, std::min(c.threads, c.requested));
    EXPECT_EQ(records[0].calls.size(), c.requested);
    for (const ThreadCall& call : records[0].calls) EXPECT_EQ(call.threadMax, c.requested);
  }
}

TEST(MultiThreadSuite, ZeroThreadsRunsNothingAndSucceeds) {
  Host host(threadSettings(2, std::nullopt));
  Observed o;
  o.suite = static_cast<const OfxMultiThreadSuiteV1*>(host.fetchSuite(kOfxMultiThreadSuite, 1));
  EXPECT_EQ(o.suite->multiThread(observe, 0, &o), kOfxStatOK);
  EXPECT_TRUE(o.indices.empty());
  // An empty request is still logged as a call, with no thread calls in it.
  ASSERT_EQ(host.multiThreadCalls().size(), 1u);
  EXPECT_TRUE(host.multiThreadCalls()[0].calls.empty());
}

TEST(MultiThreadSuite, OutsideThreadsTheIndexIsZeroAndNothingIsSpawned) {
  Host host(threadSettings(2, std::nullopt));
  const auto* suite = static_cast<const OfxMultiThreadSuiteV1*>(host.fetchSuite(kOfxMultiThreadSuite, 1));
  unsigned index = 7;
  EXPECT_EQ(suite->multiThreadIndex(&index), kOfxStatOK);
  EXPECT_EQ(index, 0u);
  EXPECT_EQ(suite->multiThreadIsSpawnedThread(), 0);
  EXPECT_EQ(suite->multiThread(nullptr, 2, nullptr), kOfxStatFailed);
}

// An empty cpus leaves the reported count to follow threads, while 0 is a count in its own right.
struct CpuCase {
  const char* name;
  unsigned threads;
  std::optional<unsigned> cpus;
  unsigned expected;
};

TEST(MultiThreadSuite, TheReportedProcessorCountIsItsOwnSetting) {
  const CpuCase cases[] = {{"64 processors on 2 threads", 2, 64, 64},
                           {"no processors", 2, 0, 0},
                           {"unset follows the threads", 3, std::nullopt, 3}};
  for (const CpuCase& c : cases) {
    SCOPED_TRACE(c.name);
    Host host(threadSettings(c.threads, c.cpus));
    const auto* suite = static_cast<const OfxMultiThreadSuiteV1*>(host.fetchSuite(kOfxMultiThreadSuite, 1));
    unsigned count = 99;
    EXPECT_EQ(suite->multiThreadNumCPUs(&count), kOfxStatOK);
    EXPECT_EQ(count, c.expected);
  }
}

TEST(MultiThreadSuite, MutexesLockRecursivelyAndRefuseStrangers) {
  Host host(test::quietSettings());
  const auto* suite = static_cast<const OfxMultiThreadSuiteV1*>(host.fetchSuite(kOfxMultiThreadSuite, 1));
  OfxMutexHandle mutex = nullptr;
  ASSERT_EQ(suite->mutexCreate(&mutex, 0), kOfxStatOK);
  EXPECT_EQ(suite->mutexUnLock(mutex), kOfxStatFailed) << "unlocking an unlocked mutex";
  ASSERT_EQ(suite->mutexLock(mutex), kOfxStatOK);
  ASSERT_EQ(suite->mutexLock(mutex), kOfxStatOK);
  OfxStatus strangerTry = kOfxStatOK;
  OfxStatus strangerUnlock = kOfxStatOK;
  // The owner may lock again, so a refusal shows only from a second thread.
  std::thread stranger([&] {
    strangerTry = suite->mutexTryLock(mutex);
    strangerUnlock = suite->mutexUnLock(mutex);
  });
  // The statuses are plain variables; joining first makes the thread's writes visible here.
  stranger.join();
  EXPECT_EQ(strangerTry, kOfxStatFailed);
  EXPECT_EQ(strangerUnlock, kOfxStatFailed);
  ASSERT_EQ(suite->mutexUnLock(mutex), kOfxStatOK);
  ASSERT_EQ(suite->mutexUnLock(mutex), kOfxStatOK);
  std::thread taker([&] {
    strangerTry = suite->mutexTryLock(mutex);
    // Released by the thread that took it; once that thread has ended, no other could unlock it.
    suite->mutexUnLock(mutex);
  });
  taker.join();
  EXPECT_EQ(strangerTry, kOfxStatOK) << "a released mutex is free for others";
  EXPECT_EQ(suite->mutexDestroy(mutex), kOfxStatOK);
  EXPECT_EQ(suite->mutexLock(mutex), kOfxStatErrBadHandle) << "a destroyed mutex";
  EXPECT_EQ(suite->mutexDestroy(mutex), kOfxStatErrBadHandle);
}

TEST(MultiThreadSuite, AMutexCreatedLockedBelongsToItsCreator) {
  Host host(test::quietSettings());
  const auto* suite = static_cast<const OfxMultiThreadSuiteV1*>(host.fetchSuite(kOfxMultiThreadSuite, 1));
  OfxMutexHandle mutex = nullptr;
  // The count 2 stands for two locks already held by this thread, so two unlocks succeed and the
  // third fails.
  ASSERT_EQ(suite->mutexCreate(&mutex, 2), kOfxStatOK);
  OfxStatus other = kOfxStatOK;
  std::thread([&] { other = suite->mutexTryLock(mutex); }).join();
  EXPECT_EQ(other, kOfxStatFailed);
  EXPECT_EQ(suite->mutexUnLock(mutex), kOfxStatOK);
  EXPECT_EQ(suite->mutexUnLock(mutex), kOfxStatOK);
  EXPECT_EQ(suite->mutexUnLock(mutex), kOfxStatFailed);
  EXPECT_EQ(suite->mutexCreate(&mutex, -1), kOfxStatErrValue);
  // The refused create above must leave the handle variable alone, as this still destroys the
  // first mutex.
  EXPECT_EQ(suite->mutexDestroy(mutex), kOfxStatOK);
}

// The plug-in splits rows by the processor count it is told; the host runs them on its
// own pool whatever that count is.
class ThreadedRender : public test::EffectFixture {
 protected:
  HostSettings settings() const override { return threadSettings(2, reportedCpus); }
  // Left empty so that googletest's own SetUp call loads nothing: settings() reads reportedCpus,
  // which must be set before the host is built. Each test calls load instead.
  void SetUp() override {}
  void load(unsigned cpus) {
    reportedCpus = cpus;
    test::EffectFixture::SetUp();
  }
  unsigned reportedCpus = 1;
};

TEST_F(ThreadedRender, SixtyFourReportedProcessorsOnTwoThreadsCoverEveryRowOnce) {
  load(64);
  // An ASSERT inside load returns only from the function it is in, so the test must stop itself
  // before using the instance.
  ASSERT_FALSE(HasFatalFailure());
  // 40 rows for 64 indices leave at least 24 indices without a row of their own, so empty shares
  // must work as well.
  HostImage source(ImageSpec{BitDepth::Short, Components::RGBA, {0, 0, 5, 40}, RowLayout::Packed});
  HostImage output(source.imageSpec());
  ASSERT_TRUE(copyIntoImage(makePattern(5, 40), source));
  FrameRequest request;
  request.output = &output;
  request.source = &source;
  ASSERT_TRUE(renderFrame(*instance, request).ok());
  const std::vector<MultiThreadRecord> records = host->multiThreadCalls();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].requested, 64u);
  EXPECT_EQ(records[0].osThreads, 2u);
  ASSERT_EQ(records[0].calls.size(), 64u);
  std::set<unsigned> indices;
  for (const ThreadCall& call : records[0].calls) {
    indices.insert(call.index);
    EXPECT_EQ(call.threadMax, 64u);
  }
  // 64 calls with 64 distinct indices means that none ran twice.
  EXPECT_EQ(indices.size(), 64u);
  // The parameters are left at their defaults, which give a plain inverse: a stored 1000 must come
  // out as 64535.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(output.storedInteger(x, y, 0), 65535u - source.storedInteger(x, y, 0)) << x << "," << y;
}

TEST_F(ThreadedRender, ZeroReportedProcessorsGetAZeroThreadCallThatRunsNothing) {
  load(0);
  ASSERT_FALSE(HasFatalFailure());
  HostImage source(ImageSpec{BitDepth::Float, Components::RGBA, {0, 0, 4, 4}, RowLayout::Packed});
  HostImage output(source.imageSpec());
  FrameRequest request;
  request.output = &output;
  request.source = &source;
  // The render counts as done even though no index ran; the output pixels are not compared.
  const Outcome rendered = renderFrame(*instance, request);
  EXPECT_TRUE(rendered.ok()) << rendered.message;
  const std::vector<MultiThreadRecord> records = host->multiThreadCalls();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].requested, 0u);
  EXPECT_TRUE(records[0].calls.empty());
}

}  // namespace
}  // namespace ofxhost
