// VeyraScopeFactory: the one factory of the VeyraScope plug-in file.
#pragma once

#include "ofxsImageEffect.h"

class VeyraScopeFactory : public OFX::PluginFactoryHelper<VeyraScopeFactory> {
 public:
  VeyraScopeFactory();
  void describe(OFX::ImageEffectDescriptor& desc) override;
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum context) override;
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum context) override;
  void unload() override;
};
