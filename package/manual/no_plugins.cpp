// The generator links the scope's image code, which brings the support layer along, but it
// is not a plug-in: an empty registration.
#include "ofxsImageEffect.h"

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& /*ids*/) {}
