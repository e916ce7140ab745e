// VeyraScopePlugin: one instance of the scope effect; holds only support-library handles.
#pragma once

#include "ofxsImageEffect.h"

class VeyraScopePlugin : public OFX::ImageEffect {
 public:
  explicit VeyraScopePlugin(OfxImageEffectHandle handle);
  ~VeyraScopePlugin() override;

  void render(const OFX::RenderArguments& args) override;

 private:
  OFX::Clip* sourceClip_;
  OFX::Clip* outputClip_;
};
