// The time line suite: the instance's current time (the render time while rendering)
// and the host's frame range.
#include <cmath>

#include "ofxhost/host.h"
#include "suites/suite_guard.h"
#include "suites/suites.h"

namespace ofxhost::suites {

namespace {

// Answers time queries from an effect instance and its host's settings. Reads prefer the time of
// an active frame over the instance's own time, while a jump changes only the latter. Handles that
// are not instances are refused.
Instance* instanceOf(void* handle) {
  EffectBase* effect = lookupHandle<EffectBase>(handle);
  return effect && effect->isInstance() ? static_cast<Instance*>(effect) : nullptr;
}

OfxStatus getTime(void* handle, double* time) {
  return guarded([&]() -> OfxStatus {
    Instance* inst = instanceOf(handle);
    if (!inst) return kOfxStatErrBadHandle;
    if (!time) return kOfxStatErrValue;
    *time = inst->frame.active ? inst->frame.time : inst->time;
    return kOfxStatOK;
  });
}

OfxStatus gotoTime(void* handle, double time) {
  return guarded([&]() -> OfxStatus {
    Instance* inst = instanceOf(handle);
    if (!inst) return kOfxStatErrBadHandle;
    if (!std::isfinite(time)) return kOfxStatErrValue;
    // While a frame is active, getTime keeps answering the frame's time, so this shows only
    // afterwards.
    inst->time = time;
    return kOfxStatOK;
  });
}

OfxStatus getTimeBounds(void* handle, double* first, double* last) {
  return guarded([&]() -> OfxStatus {
    Instance* inst = instanceOf(handle);
    if (!inst) return kOfxStatErrBadHandle;
    // Both pointers are checked before either is written, so a refused call leaves no half-filled
    // result.
    if (!first || !last) return kOfxStatErrValue;
    *first = inst->host.settings().firstFrame;
    *last = inst->host.settings().lastFrame;
    return kOfxStatOK;
  });
}

constexpr OfxTimeLineSuiteV1 kSuite = {getTime, gotoTime, getTimeBounds};

}  // namespace

const OfxTimeLineSuiteV1* timeLine() { return &kSuite; }

}  // namespace ofxhost::suites
