// WorkerPool: idle threads wait on their own condition variable for a batch; a batch counts
// down as its threads finish and wakes the caller at zero.
#include "suites/worker_pool.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace ofxhost {

struct WorkerPool::Batch {
  const std::function<void()>* work = nullptr;
  std::mutex mutex;
  std::condition_variable finished;
  unsigned running = 0;
};

struct WorkerPool::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  Batch* batch = nullptr;  // set to give the worker a batch; cleared by the worker when done
};

namespace {

struct PoolState {
  std::mutex mutex;
  std::vector<WorkerPool::Worker*> idle;
};

PoolState& state() {
  // Never destroyed: its threads wait on it until the process ends.
  static PoolState* pool = new PoolState;
  return *pool;
}

}  // namespace

WorkerPool& WorkerPool::shared() {
  static WorkerPool* pool = new WorkerPool;
  return *pool;
}

void WorkerPool::serve(Worker* worker) {
  for (;;) {
    Batch* batch = nullptr;
    {
      std::unique_lock lock(worker->mutex);
      worker->wake.wait(lock, [worker] { return worker->batch != nullptr; });
      batch = worker->batch;
    }
    (*batch->work)();
    {
      std::lock_guard lock(worker->mutex);
      worker->batch = nullptr;
    }
    std::lock_guard lock(batch->mutex);
    if (--batch->running == 0) batch->finished.notify_one();
  }
}

WorkerPool::Worker* WorkerPool::startWorker() {
  auto* worker = new Worker;
  try {
    std::thread(serve, worker).detach();
  } catch (const std::system_error&) {
    delete worker;
    return nullptr;
  }
  return worker;
}

unsigned WorkerPool::run(unsigned threads, const std::function<void()>& work) {
  std::vector<Worker*> taken;
  {
    PoolState& pool = state();
    std::lock_guard lock(pool.mutex);
    while (taken.size() < threads && !pool.idle.empty()) {
      taken.push_back(pool.idle.back());
      pool.idle.pop_back();
    }
  }
  while (taken.size() < threads) {
    Worker* worker = startWorker();
    if (!worker) break;
    taken.push_back(worker);
  }
  if (taken.empty()) return 0;

  Batch batch;
  batch.work = &work;
  batch.running = static_cast<unsigned>(taken.size());
  for (Worker* worker : taken) {
    {
      std::lock_guard lock(worker->mutex);
      worker->batch = &batch;
    }
    worker->wake.notify_one();
  }
  {
    std::unique_lock lock(batch.mutex);
    batch.finished.wait(lock, [&batch] { return batch.running == 0; });
  }
  PoolState& pool = state();
  std::lock_guard lock(pool.mutex);
  pool.idle.insert(pool.idle.end(), taken.begin(), taken.end());
  return static_cast<unsigned>(taken.size());
}

}  // namespace ofxhost
