// The progress suites V1 and V2: starts, updates and ends are checked for balance and
// recorded. Updates always answer "continue".
#include "ofxhost/host.h"
#include "suites/suite_guard.h"
#include "suites/suites.h"

namespace ofxhost::suites {

namespace {

// Tracks progress reports as a nesting depth on each effect instance. A start raises the depth and
// an end lowers it, while updates and ends at depth zero fail and record nothing. Accepted calls
// are passed to the host's record, and both suite versions run through the same code.
Instance* instanceOf(void* handle) {
  EffectBase* effect = lookupHandle<EffectBase>(handle);
  return effect && effect->isInstance() ? static_cast<Instance*>(effect) : nullptr;
}

OfxStatus start(void* handle, const char* text) {
  Instance* inst = instanceOf(handle);
  if (!inst) return kOfxStatErrBadHandle;
  ++inst->progressDepth;
  // A null label is recorded as empty text.
  inst->host.recordProgress({"start", text ? text : "", 0.0});
  return kOfxStatOK;
}

OfxStatus progressStartV1(void* handle, const char* label) {
  return guarded([&] { return start(handle, label); });
}

OfxStatus progressStartV2(void* handle, const char* message, const char*) {
  return guarded([&] { return start(handle, message); });
}

OfxStatus progressUpdate(void* handle, double progress) {
  return guarded([&]() -> OfxStatus {
    Instance* inst = instanceOf(handle);
    if (!inst) return kOfxStatErrBadHandle;
    if (inst->progressDepth == 0) return kOfxStatFailed;
    // The progress value is recorded as given, without clamping.
    inst->host.recordProgress({"update", "", progress});
    return kOfxStatOK;
  });
}

OfxStatus progressEnd(void* handle) {
  return guarded([&]() -> OfxStatus {
    Instance* inst = instanceOf(handle);
    if (!inst) return kOfxStatErrBadHandle;
    if (inst->progressDepth == 0) return kOfxStatFailed;
    --inst->progressDepth;
    inst->host.recordProgress({"end", "", 1.0});
    return kOfxStatOK;
  });
}

// The versions differ only in their start call; V2's takes a third argument, which is ignored
// here.
constexpr OfxProgressSuiteV1 kSuiteV1 = {progressStartV1, progressUpdate, progressEnd};
constexpr OfxProgressSuiteV2 kSuiteV2 = {progressStartV2, progressUpdate, progressEnd};

}  // namespace

const OfxProgressSuiteV1* progressV1() { return &kSuiteV1; }
const OfxProgressSuiteV2* progressV2() { return &kSuiteV2; }

}  // namespace ofxhost::suites
