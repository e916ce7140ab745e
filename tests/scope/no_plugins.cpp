// The image tests link the support layer without a plug-in: an empty registration.
#include "ofxsImageEffect.h"

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& /*ids*/) {}
