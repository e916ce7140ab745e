// VeyraBarsFactory: the one factory of the VeyraBars plug-in file.
#pragma once

#include "ofxsImageEffect.h"

class VeyraBarsFactory : public OFX::PluginFactoryHelper<VeyraBarsFactory> {
 public:
  VeyraBarsFactory();
  void describe(OFX::ImageEffectDescriptor& desc) override;
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum context) override;
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum context) override;
  void unload() override;
};
