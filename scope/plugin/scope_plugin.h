// VeyraScopePlugin: one instance of the scope effect; holds support-library handles and the
// working rows its renders reuse.
#pragma once

#include "ofxsImageEffect.h"
#include "row_scratch.h"
#include "scope_params.h"

class VeyraScopePlugin : public OFX::ImageEffect {
 public:
  explicit VeyraScopePlugin(OfxImageEffectHandle handle);
  ~VeyraScopePlugin() override;

  void render(const OFX::RenderArguments& args) override;
  void changedParam(const OFX::InstanceChangedArgs& args, const std::string& paramName) override;
  // Only the output's frame varying flag: set while the zebras may crawl (scope_motion.h).
  void getClipPreferences(OFX::ClipPreferencesSetter& preferences) override;

 private:
  // Every parameter's value at `time`, read in page order.
  Tessaro::Scope::ScopeParams snapshotAt(double time);

  // Handles owned by the support library's instance; never freed here.
  OFX::Clip* sourceClip_ = nullptr;
  OFX::Clip* outputClip_ = nullptr;
  OFX::BooleanParam* masterActive_ = nullptr;
  OFX::BooleanParam* showLegendBar_ = nullptr;
  OFX::ChoiceParam* scopeMode_ = nullptr;
  OFX::DoubleParam* overlayOpacity_ = nullptr;
  OFX::DoubleParam* splitWipe_ = nullptr;
  OFX::ChoiceParam* inputSignal_ = nullptr;
  OFX::DoubleParam* highClipIRE_ = nullptr;
  OFX::DoubleParam* lowClipIRE_ = nullptr;
  OFX::DoubleParam* skinTargetIRE_ = nullptr;
  OFX::DoubleParam* gamutLimit_ = nullptr;

  // Reused by every render of this instance (never two at once: renders are instance-safe).
  Tessaro::RowScratch rowScratch_;
};
