// The effect instances alive in this binary, so that an action's handle is trusted only
// when its OfxPropInstanceData names one of them. Internal to the layer.
#pragma once

#include "ofxsImageEffect.h"

namespace OFX::Private {

void registerLiveInstance(const ImageEffect* effect);
void unregisterLiveInstance(const ImageEffect* effect) noexcept;

// The instance stored in the handle's OfxPropInstanceData. Throws
// Suite(kOfxStatErrBadHandle) unless it is a live instance made for that handle.
ImageEffect* retrieveImageEffectPointer(OfxImageEffectHandle handle);

}  // namespace OFX::Private
