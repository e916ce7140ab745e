// The factory of the test invert plug-in: its description and instance creation.
#pragma once

#include "ofxsImageEffect.h"

namespace TessaroTest {

class InvertFactory : public OFX::PluginFactoryHelper<InvertFactory> {
 public:
  InvertFactory();
  void describe(OFX::ImageEffectDescriptor& desc) override;
  void describeInContext(OFX::ImageEffectDescriptor& desc, OFX::ContextEnum context) override;
  OFX::ImageEffect* createInstance(OfxImageEffectHandle handle, OFX::ContextEnum context) override;
};

}  // namespace TessaroTest
