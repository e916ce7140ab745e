// VeyraBarsPlugin: one instance of the bars effect; holds only support-library handles.
#pragma once

#include "ofxsImageEffect.h"

class VeyraBarsPlugin : public OFX::ImageEffect {
 public:
  explicit VeyraBarsPlugin(OfxImageEffectHandle handle);
  ~VeyraBarsPlugin() override;

  void render(const OFX::RenderArguments& args) override;

 private:
  OFX::Clip* sourceClip_;
  OFX::Clip* outputClip_;
};
