// The unit tests link the support layer without a plug-in file: an empty registration.
#include "ofxsImageEffect.h"

void OFX::Plugin::getPluginIDs(OFX::PluginFactoryArray& /*ids*/) {}
