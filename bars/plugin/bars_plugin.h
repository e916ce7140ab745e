// VeyraBarsPlugin: one instance of the bars effect; holds support-library handles and the
// working rows its renders reuse.
#pragma once

#include "bars_params.h"
#include "ofxsImageEffect.h"
#include "row_scratch.h"

class VeyraBarsPlugin : public OFX::ImageEffect {
 public:
  explicit VeyraBarsPlugin(OfxImageEffectHandle handle);
  ~VeyraBarsPlugin() override;

  void render(const OFX::RenderArguments& args) override;
  // The master toggle, the preset pick and the reset; every other change is ignored.
  void changedParam(const OFX::InstanceChangedArgs& args, const std::string& paramName) override;

 private:
  // Every parameter read at `time`, doubles narrowed to float.
  Tessaro::Bars::BarsParams snapshotAt(double time);
  void pickPreset();
  void resetAll();

  // Handles owned by the support library; fetched in the constructor, never freed here.
  OFX::Clip* sourceClip_ = nullptr;
  OFX::Clip* outputClip_ = nullptr;
  OFX::BooleanParam* masterActive_ = nullptr;
  OFX::BooleanParam* hairlineBorder_ = nullptr;
  OFX::ChoiceParam* aspectPreset_ = nullptr;
  OFX::ChoiceParam* guideOverlay_ = nullptr;
  OFX::RGBParam* matteColor_ = nullptr;
  OFX::DoubleParam* customRatio_ = nullptr;
  OFX::DoubleParam* barOpacity_ = nullptr;
  OFX::DoubleParam* offsetX_ = nullptr;
  OFX::DoubleParam* offsetY_ = nullptr;
  OFX::DoubleParam* splitWipe_ = nullptr;
  OFX::DoubleParam* cornerRound_ = nullptr;
  OFX::DoubleParam* edgeFeather_ = nullptr;
  OFX::DoubleParam* guideOpacity_ = nullptr;

  // Reused by every render of this instance (never two at once: renders are instance-safe).
  Tessaro::RowScratch rowScratch_;
};
