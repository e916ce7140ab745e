// The VeyraBars parameter page, described the same way in every context.
#pragma once

#include "ofxsImageEffect.h"

namespace Tessaro::Bars {

// Defines the page "Controls", its three groups and every parameter, each appended to the
// page's children as soon as its properties are set.
void describeBarsPage(OFX::ImageEffectDescriptor& desc);

}  // namespace Tessaro::Bars
