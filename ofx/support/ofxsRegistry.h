// The plug-ins of this binary as the library keeps them: factory, OfxPlugin record and
// the descriptors made for it. Internal to the layer.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ofxsImageEffect.h"

namespace OFX::Private {

struct PluginEntry {
  PluginFactory* factory = nullptr;
  OfxPlugin record{};
  // One descriptor per described context; eContextNone holds the one from describe.
  std::map<ContextEnum, std::unique_ptr<ImageEffectDescriptor>> descriptors;
};

// Runs Plugin::getPluginIDs once and builds a record per factory. Throws whatever the
// plug-in's registration throws; a later call tries again.
std::vector<PluginEntry>& pluginEntries();

// The entry whose factory has this uid; nullptr when there is none.
PluginEntry* findPluginEntry(const char* uid);

}  // namespace OFX::Private
