// Description steps shared by both plug-ins: the effect's identity and flags, and its clips.
#pragma once

#include "ofxsImageEffect.h"

namespace Tessaro {

// Label, grouping and description, then the filter and general contexts, the byte, short and
// float depths, and the seven capability flags, all off.
void describeCommon(OFX::ImageEffectDescriptor& desc, const char* label, const char* grouping,
                    const char* description);

// "Source" (RGBA or RGB, no temporal access, no tiles, not a mask), then "Output" (RGBA or
// RGB, no tiles).
void defineClips(OFX::ImageEffectDescriptor& desc);

}  // namespace Tessaro
