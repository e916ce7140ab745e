// The set of live effect instances, guarded for hosts that create and render instances
// on different threads.
#include "ofxsLiveInstances.h"

#include <mutex>
#include <unordered_set>

#include "ofxsSuites.h"

namespace OFX::Private {
namespace {

// Tracks which effect objects are alive and turns a host handle back into its object. Registering
// and unregistering edit one shared set under this mutex, and retrieveImageEffectPointer consults
// it before using the pointer found in the handle's instance data.
std::mutex gLiveMutex;

std::unordered_set<const ImageEffect*>& liveInstances() {
  static std::unordered_set<const ImageEffect*> instances;
  return instances;
}

}  // namespace

void registerLiveInstance(const ImageEffect* effect) {
  std::lock_guard<std::mutex> lock(gLiveMutex);
  liveInstances().insert(effect);
}

void unregisterLiveInstance(const ImageEffect* effect) noexcept {
  std::lock_guard<std::mutex> lock(gLiveMutex);
  liveInstances().erase(effect);
}

ImageEffect* retrieveImageEffectPointer(OfxImageEffectHandle handle) {
  OfxPropertySetHandle propsHandle = nullptr;
  throwUnlessOK(member(effectSuite().getPropertySet)(handle, &propsHandle));
  const PropertySet props(propsHandle);
  auto* effect = static_cast<ImageEffect*>(props.propGetPointer(kOfxPropInstanceData));
  {
    std::lock_guard<std::mutex> lock(gLiveMutex);
    // Membership is tested on the pointer's value alone, so a stale pointer is rejected before
    // getHandle would dereference it.
    if (!effect || liveInstances().count(effect) == 0) throw Exception::Suite(kOfxStatErrBadHandle);
  }
  if (effect->getHandle() != handle) throw Exception::Suite(kOfxStatErrBadHandle);
  return effect;
}

}  // namespace OFX::Private
