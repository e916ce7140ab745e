// VeyraScope's parameter page: the same in every context.
#pragma once

#include "ofxsImageEffect.h"

namespace Tessaro::Scope {

// Defines the page "Controls" and every parameter on it, in page order.
void describeScopePage(OFX::ImageEffectDescriptor& desc);

}  // namespace Tessaro::Scope
