// VeyraBarsPlugin's reactions to parameter changes: the master toggle button, the preset
// pick and the reset button. Each only reads and sets parameter values through the host.
#include <string>

#include "bars_names.h"
#include "bars_plugin.h"
#include "bars_presets.h"

namespace Names = Tessaro::Bars::Names;

void VeyraBarsPlugin::changedParam(const OFX::InstanceChangedArgs& args, const std::string& paramName) {
  if (paramName == Names::kToggleMaster) {
    masterActive_->setValue(!masterActive_->getValue());
  } else if (paramName == Names::kAspectPreset) {
    // Only a user's pick seeds the custom ratio; the reset's own set of the preset (a
    // plug-in edit) and time changes leave it alone.
    if (args.reason == OFX::eChangeUserEdit) pickPreset();
  } else if (paramName == Names::kResetAll) {
    resetAll();
  }
}

// Seeds the custom ratio with the picked preset's ratio, so that switching to the custom
// preset afterwards starts from it. A plain set, not a keyframe.
void VeyraBarsPlugin::pickPreset() {
  int index = 0;
  aspectPreset_->getValue(index);
  if (index <= 0) return;
  Tessaro::Bars::BarsParams picked;
  picked.preset = index;
  customRatio_->setValue(static_cast<double>(Tessaro::Bars::targetRatio(picked)));
}

// The page defaults, set in this order.
void VeyraBarsPlugin::resetAll() {
  masterActive_->setValue(true);
  aspectPreset_->setValue(1);
  customRatio_->setValue(2.39);
  barOpacity_->setValue(1.0);
  offsetX_->setValue(0.0);
  offsetY_->setValue(0.0);
  splitWipe_->setValue(1.0);
  cornerRound_->setValue(0.0);
  edgeFeather_->setValue(0.08);
  matteColor_->setValue(0.0, 0.0, 0.0);
  hairlineBorder_->setValue(false);
  guideOverlay_->setValue(0);
  guideOpacity_->setValue(0.45);
}
