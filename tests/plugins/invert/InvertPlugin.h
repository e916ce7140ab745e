// The instance of the test invert plug-in: its clips and parameters, the button
// actions and the render.
#pragma once

#include <string>

#include "ofxsImageEffect.h"

namespace TessaroTest {

class InvertPlugin : public OFX::ImageEffect {
 public:
  explicit InvertPlugin(OfxImageEffectHandle handle);

  void render(const OFX::RenderArguments& args) override;
  void changedParam(const OFX::InstanceChangedArgs& args, const std::string& paramName) override;

 private:
  OFX::Clip* _source;
  OFX::Clip* _output;
  OFX::BooleanParam* _enabled;
  OFX::ChoiceParam* _mode;
  OFX::DoubleParam* _mix;
  OFX::RGBParam* _tint;
  OFX::DoubleParam* _gain;
  OFX::IntParam* _seed;
};

}  // namespace TessaroTest
