// Which instance each outstanding image handle belongs to, for clipReleaseImage.
#pragma once

#include "ofxhost/objects.h"

namespace ofxhost {

void trackImage(const PropertySet* image, Instance* owner);
// Forgets an image; returns its instance, or nullptr if the handle is not outstanding.
Instance* untrackImage(const PropertySet* image);

}  // namespace ofxhost
