// The threads that run multiThread calls, kept from call to call as a production host keeps
// its pool. Starting threads for every call would add thread starts to every row pass of
// every frame and, on Windows, the first touch of every new thread's stack: hundreds of page
// faults a frame that no host application shows.
#pragma once

#include <functional>

namespace ofxhost {

class WorkerPool {
 public:
  // The process's pool. Its idle threads wait until the process ends.
  static WorkerPool& shared();

  // Runs work() once on each of `threads` pool threads at the same time (never on the
  // calling thread) and returns when all have returned. Idle threads are reused and new ones
  // started when there are too few; calls from several threads at once each get their own.
  // Returns how many threads ran it, fewer than asked only when the system refused to start
  // more (0: none ran).
  unsigned run(unsigned threads, const std::function<void()>& work);

  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  struct Worker;
  struct Batch;

 private:
  WorkerPool() = default;
  Worker* startWorker();
  static void serve(Worker* worker);
};

}  // namespace ofxhost
