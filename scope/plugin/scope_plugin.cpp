// VeyraScopePlugin: fetches its clip and parameter handles and answers the two buttons.
#include "scope_plugin.h"

#include "scope_names.h"

namespace Names = Tessaro::Scope::Names;
using namespace Tessaro::Scope;

// The clips first, then the parameters, each fetched by name in this order.
VeyraScopePlugin::VeyraScopePlugin(OfxImageEffectHandle handle)
    : OFX::ImageEffect(handle),
      sourceClip_(fetchClip(kOfxImageEffectSimpleSourceClipName)),
      outputClip_(fetchClip(kOfxImageEffectOutputClipName)) {
  masterActive_ = fetchBooleanParam(Names::kMasterActive);
  scopeMode_ = fetchChoiceParam(Names::kScopeMode);
  showLegendBar_ = fetchBooleanParam(Names::kShowLegendBar);
  overlayOpacity_ = fetchDoubleParam(Names::kOverlayOpacity);
  splitWipe_ = fetchDoubleParam(Names::kSplitWipe);
  inputSignal_ = fetchChoiceParam(Names::kInputSignal);
  highClipIRE_ = fetchDoubleParam(Names::kHighClipIRE);
  lowClipIRE_ = fetchDoubleParam(Names::kLowClipIRE);
  skinTargetIRE_ = fetchDoubleParam(Names::kSkinTargetIRE);
  gamutLimit_ = fetchDoubleParam(Names::kGamutLimit);
}

VeyraScopePlugin::~VeyraScopePlugin() = default;

// The buttons are recognised by name alone. The reset leaves the input signal: it says what
// the timeline carries, not how the scope is set. The values set here come back from the host
// as changes made by the plug-in; their names match neither button, so they end here.
void VeyraScopePlugin::changedParam(const OFX::InstanceChangedArgs& /*args*/, const std::string& paramName) {
  if (paramName == Names::kToggleMaster) {
    masterActive_->setValue(!masterActive_->getValue());
  } else if (paramName == Names::kResetAll) {
    masterActive_->setValue(kDefaultActive);
    scopeMode_->setValue(kDefaultMode);
    showLegendBar_->setValue(kDefaultShowScale);
    overlayOpacity_->setValue(kDefaultOpacity);
    splitWipe_->setValue(kDefaultWipe);
    highClipIRE_->setValue(kDefaultHighClip);
    lowClipIRE_->setValue(kDefaultLowClip);
    skinTargetIRE_->setValue(kDefaultSkinTarget);
    gamutLimit_->setValue(kDefaultGamutCeiling);
  }
}
