// Threads and mutexes of the host's multi-thread suite (namespace OFX::MultiThread).
#pragma once

#include <exception>
#include <mutex>

#include "ofxsCore.h"

namespace OFX::MultiThread {

// Work split over the host's threads. Derive, implement multiThreadFunction and call
// multiThread; it returns after every thread index has run. An exception thrown by
// multiThreadFunction on a host thread is kept and rethrown from multiThread on the
// calling thread, so none crosses the host's C code.
class Processor {
 public:
  Processor() = default;
  Processor(const Processor&) = delete;
  Processor& operator=(const Processor&) = delete;
  virtual ~Processor() = default;

  // Called once per thread index; partition work by the threadCount received, which is
  // the number of threads the host actually launched.
  virtual void multiThreadFunction(unsigned int threadIndex, unsigned int threadCount) = 0;

  // nCPUs 0 asks the host for its processor count first. One thread runs
  // multiThreadFunction(0, 1) directly on the calling thread; otherwise the host's
  // multiThread runs it, and its status goes through throwSuiteStatusException (no
  // thread suite counts as kOfxStatFailed).
  virtual void multiThread(unsigned int nCPUs = 0);

 private:
  static void threadTrampoline(unsigned int threadIndex, unsigned int threadMax, void* customArg);

  std::mutex _failureMutex;
  std::exception_ptr _failure;
};

// The host's processor count; 1 without a thread suite or when the query fails, and
// whatever the host said (even 0) when it succeeds.
unsigned int getNumCPUs();

// The index of the calling thread inside multiThread; 0 when the query fails.
unsigned int getThreadIndex();

// Whether the calling thread was spawned by the host's multiThread.
bool isSpawnedThread();

// A host mutex. Lock failures throw through throwSuiteStatusException.
class Mutex {
 public:
  explicit Mutex(int lockCount = 0);
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  ~Mutex();

  void lock();
  void unlock();
  bool tryLock();

 private:
  friend class AutoMutex;
  OfxMutexHandle _handle = nullptr;
};

// Holds a Mutex locked for its scope.
class AutoMutex {
 public:
  explicit AutoMutex(Mutex& mutex);
  AutoMutex(const AutoMutex&) = delete;
  AutoMutex& operator=(const AutoMutex&) = delete;
  ~AutoMutex();

 private:
  Mutex& _mutex;
};

}  // namespace OFX::MultiThread
