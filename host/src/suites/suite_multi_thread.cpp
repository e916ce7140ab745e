// The multi-thread suite on real threads. multiThread(func, n, arg) calls func(i, n, arg)
// for every i below n on at most the host's configured thread count of pool threads (kept
// from call to call, see worker_pool.h), and returns when all calls have returned. n = 0 calls nothing and
// succeeds. A call from inside a thread function is refused with kOfxStatErrExists. The processor count that
// multiThreadNumCPUs reports is a separate setting and may differ from the pool size.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "ofxhost/host.h"
#include "suites/suite_guard.h"
#include "suites/suites.h"
#include "suites/worker_pool.h"

namespace ofxhost::suites {

namespace {

// Bigger requests are a plug-in fault, not a workload.
constexpr unsigned kMaxThreadIndices = 1u << 20;

thread_local bool tSpawned = false;
thread_local unsigned tIndex = 0;

OfxStatus multiThread(OfxThreadFunctionV1 func, unsigned int count, void* customArg) {
  return guarded([&]() -> OfxStatus {
    if (tSpawned) return kOfxStatErrExists;
    Host* host = Host::current();
    if (!func) return kOfxStatFailed;
    MultiThreadRecord record;
    record.requested = count;
    if (count > kMaxThreadIndices) {
      if (host) host->recordFault("multiThread asked for " + std::to_string(count) + " threads");
      return kOfxStatFailed;
    }
    const unsigned poolSize = std::max(1u, std::min(host ? host->settings().threads : 1u, count));
    if (count == 0) {
      if (host) host->recordThreads(record);
      return kOfxStatOK;
    }
    std::mutex callMutex;
    std::atomic<unsigned> next{0};
    auto work = [&] {
      const Host::ActingOnThread acting(host);
      tSpawned = true;
      for (unsigned i = next++; i < count; i = next++) {
        {
          std::lock_guard lock(callMutex);
          record.calls.push_back({i, count});
        }
        tIndex = i;
        func(i, count, customArg);
      }
      tIndex = 0;
      tSpawned = false;
    };
    // Fewer threads than asked for still finish the work.
    const unsigned ran = WorkerPool::shared().run(poolSize, work);
    if (ran == 0) return kOfxStatFailed;
    record.osThreads = ran;
    if (host) host->recordThreads(std::move(record));
    return kOfxStatOK;
  });
}

OfxStatus multiThreadNumCPUs(unsigned int* count) {
  return guarded([&]() -> OfxStatus {
    if (!count) return kOfxStatFailed;
    Host* host = Host::current();
    *count = host ? host->settings().cpusReported() : 1;
    return kOfxStatOK;
  });
}

OfxStatus multiThreadIndex(unsigned int* index) {
  return guarded([&]() -> OfxStatus {
    if (!index) return kOfxStatFailed;
    *index = tSpawned ? tIndex : 0;
    return kOfxStatOK;
  });
}

int multiThreadIsSpawnedThread() { return tSpawned ? 1 : 0; }

// A recursive mutex that knows its owner, so a wrong unlock is refused, not undefined.
struct HostMutex {
  static constexpr HandleKind kHandleKind = HandleKind::Mutex;
  std::mutex mutex;
  std::condition_variable released;
  std::thread::id owner;
  int count = 0;
  HandleToken token{kHandleKind, this};
};

struct Mutexes {
  std::mutex mutex;
  std::map<HostMutex*, std::unique_ptr<HostMutex>> live;
};

Mutexes& mutexes() {
  static Mutexes* table = new Mutexes;
  return *table;
}

OfxStatus mutexCreate(OfxMutexHandle* out, int lockCount) {
  return guarded([&]() -> OfxStatus {
    if (!out || lockCount < 0) return kOfxStatErrValue;
    auto m = std::make_unique<HostMutex>();
    if (lockCount > 0) {
      m->owner = std::this_thread::get_id();
      m->count = lockCount;
    }
    Mutexes& table = mutexes();
    std::lock_guard lock(table.mutex);
    HostMutex* key = m.get();
    table.live[key] = std::move(m);
    *out = reinterpret_cast<OfxMutexHandle>(key);
    return kOfxStatOK;
  });
}

OfxStatus mutexDestroy(const OfxMutexHandle handle) {
  return guarded([&]() -> OfxStatus {
    Mutexes& table = mutexes();
    std::lock_guard lock(table.mutex);
    const auto found = table.live.find(reinterpret_cast<HostMutex*>(handle));
    if (found == table.live.end()) return kOfxStatErrBadHandle;
    {
      std::lock_guard held(found->second->mutex);
      if (found->second->count > 0 && found->second->owner != std::this_thread::get_id())
        return kOfxStatFailed;
    }
    table.live.erase(found);
    return kOfxStatOK;
  });
}

OfxStatus mutexLock(const OfxMutexHandle handle) {
  return guarded([&]() -> OfxStatus {
    HostMutex* m = lookupHandle<HostMutex>(handle);
    if (!m) return kOfxStatErrBadHandle;
    std::unique_lock lock(m->mutex);
    const auto me = std::this_thread::get_id();
    if (m->count > 0 && m->owner == me) {
      ++m->count;
      return kOfxStatOK;
    }
    m->released.wait(lock, [&] { return m->count == 0; });
    m->owner = me;
    m->count = 1;
    return kOfxStatOK;
  });
}

OfxStatus mutexUnLock(const OfxMutexHandle handle) {
  return guarded([&]() -> OfxStatus {
    HostMutex* m = lookupHandle<HostMutex>(handle);
    if (!m) return kOfxStatErrBadHandle;
    std::unique_lock lock(m->mutex);
    if (m->count == 0 || m->owner != std::this_thread::get_id()) return kOfxStatFailed;
    if (--m->count == 0) {
      m->owner = std::thread::id();
      lock.unlock();
      m->released.notify_one();
    }
    return kOfxStatOK;
  });
}

OfxStatus mutexTryLock(const OfxMutexHandle handle) {
  return guarded([&]() -> OfxStatus {
    HostMutex* m = lookupHandle<HostMutex>(handle);
    if (!m) return kOfxStatErrBadHandle;
    std::lock_guard lock(m->mutex);
    const auto me = std::this_thread::get_id();
    if (m->count > 0 && m->owner != me) return kOfxStatFailed;
    m->owner = me;
    ++m->count;
    return kOfxStatOK;
  });
}

constexpr OfxMultiThreadSuiteV1 kSuite = {
    multiThread, multiThreadNumCPUs, multiThreadIndex, multiThreadIsSpawnedThread, mutexCreate, mutexDestroy,
    mutexLock,   mutexUnLock,        mutexTryLock};

}  // namespace

const OfxMultiThreadSuiteV1* multiThread() { return &kSuite; }

}  // namespace ofxhost::suites
