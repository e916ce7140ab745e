// The memory suite: 16-byte aligned blocks, tracked so a foreign pointer is refused.
#include <map>
#include <mutex>
#include <new>

#include "ofxhost/objects.h"
#include "suites/suite_guard.h"
#include "suites/suites.h"

namespace ofxhost::suites {

namespace {

// Used for both operator new and operator delete, because an aligned allocation must be freed with
// the same alignment.
constexpr std::align_val_t kAlignment{16};
constexpr std::size_t kMaxAllocation = std::size_t(1) << 40;

struct Blocks {
  std::mutex mutex;
  std::map<void*, std::size_t> live;
};

Blocks& blocks() {
  static Blocks* table = new Blocks;
  return *table;
}

OfxStatus memoryAlloc(void* handle, size_t bytes, void** out) {
  return guarded([&]() -> OfxStatus {
    if (handle && !lookupHandle<EffectBase>(handle)) return kOfxStatErrBadHandle;
    if (!out) return kOfxStatErrValue;
    if (bytes > kMaxAllocation) return kOfxStatErrMemory;
    // Zero bytes become one, so a successful call gives a block of its own. Exhaustion throws,
    // which guarded reports as kOfxStatErrMemory.
    void* block = ::operator new(bytes ? bytes : 1, kAlignment);
    Blocks& table = blocks();
    std::lock_guard lock(table.mutex);
    table.live[block] = bytes;
    *out = block;
    return kOfxStatOK;
  });
}

OfxStatus memoryFree(void* block) {
  return guarded([&]() -> OfxStatus {
    Blocks& table = blocks();
    std::lock_guard lock(table.mutex);
    // Null is not in the table, so unlike free() this refuses it. The entry is erased before the
    // block is deleted, so freeing twice is refused too.
    const auto found = table.live.find(block);
    if (found == table.live.end()) return kOfxStatErrBadHandle;
    table.live.erase(found);
    ::operator delete(block, kAlignment);
    return kOfxStatOK;
  });
}

constexpr OfxMemorySuiteV1 kSuite = {memoryAlloc, memoryFree};

}  // namespace

const OfxMemorySuiteV1* memory() { return &kSuite; }

}  // namespace ofxhost::suites
