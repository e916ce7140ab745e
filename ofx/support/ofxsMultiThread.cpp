// Threads and mutexes through the host's multi-thread suite.
#include "ofxsMultiThread.h"

#include "ofxsSuites.h"

namespace OFX::MultiThread {

void Processor::threadTrampoline(unsigned int threadIndex, unsigned int threadMax, void* customArg) {
  auto* processor = static_cast<Processor*>(customArg);
  if (!processor) return;
  try {
    processor->multiThreadFunction(threadIndex, threadMax);
  } catch (...) {
    // This runs on the host's thread, inside its C code: keep the first failure for
    // multiThread to rethrow on the calling thread.
    std::lock_guard<std::mutex> lock(processor->_failureMutex);
    if (!processor->_failure) processor->_failure = std::current_exception();
  }
}

void Processor::multiThread(unsigned int nCPUs) {
  if (nCPUs == 0) nCPUs = getNumCPUs();
  if (nCPUs == 1) {
    multiThreadFunction(0, 1);
    return;
  }
  // A host that reported 0 processors gets asked for 0 threads: its answer, not ours.
  const OfxMultiThreadSuiteV1* suite = Private::gSuites.thread;
  {
    std::lock_guard<std::mutex> lock(_failureMutex);
    _failure = nullptr;
  }
  const OfxStatus status =
      suite && suite->multiThread ? suite->multiThread(&threadTrampoline, nCPUs, this) : kOfxStatFailed;
  std::exception_ptr failure;
  {
    std::lock_guard<std::mutex> lock(_failureMutex);
    failure = _failure;
    _failure = nullptr;
  }
  if (failure) std::rethrow_exception(failure);
  throwSuiteStatusException(status);
}

unsigned int getNumCPUs() {
  const OfxMultiThreadSuiteV1* suite = Private::gSuites.thread;
  if (!suite || !suite->multiThreadNumCPUs) return 1;
  unsigned int count = 0;
  if (suite->multiThreadNumCPUs(&count) != kOfxStatOK) return 1;
  return count;
}

unsigned int getThreadIndex() {
  const OfxMultiThreadSuiteV1* suite = Private::gSuites.thread;
  unsigned int index = 0;
  if (!suite || !suite->multiThreadIndex || suite->multiThreadIndex(&index) != kOfxStatOK) return 0;
  return index;
}

bool isSpawnedThread() {
  const OfxMultiThreadSuiteV1* suite = Private::gSuites.thread;
  return suite && suite->multiThreadIsSpawnedThread && suite->multiThreadIsSpawnedThread() != 0;
}

Mutex::Mutex(int lockCount) {
  throwUnlessOK(Private::member(Private::threadSuite().mutexCreate)(&_handle, lockCount));
}

Mutex::~Mutex() {
  const OfxMultiThreadSuiteV1* suite = Private::gSuites.thread;
  if (_handle && suite && suite->mutexDestroy) suite->mutexDestroy(_handle);
}

void Mutex::lock() { throwSuiteStatusException(Private::member(Private::threadSuite().mutexLock)(_handle)); }

void Mutex::unlock() {
  throwSuiteStatusException(Private::member(Private::threadSuite().mutexUnLock)(_handle));
}

bool Mutex::tryLock() { return Private::member(Private::threadSuite().mutexTryLock)(_handle) == kOfxStatOK; }

AutoMutex::AutoMutex(Mutex& mutex) : _mutex(mutex) { _mutex.lock(); }

// A destructor must not throw: an unlock failure is ignored here.
AutoMutex::~AutoMutex() {
  const OfxMultiThreadSuiteV1* suite = Private::gSuites.thread;
  if (suite && suite->mutexUnLock) suite->mutexUnLock(_mutex._handle);
}

}  // namespace OFX::MultiThread
