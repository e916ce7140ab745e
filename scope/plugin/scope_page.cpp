// VeyraScope's parameter page: one page, two groups, the master switch, the monitoring
// controls and the four calibration thresholds. Each parameter joins the page right after
// it is defined, so the page order is the order of this file.
#include "scope_page.h"

#include "scope_names.h"
#include "scope_params.h"
#include "signals/input_signal.h"

namespace Tessaro::Scope {
namespace {

// The option index is the mode number of the image code.
constexpr const char* kModeOptions[] = {
    "01. Cinema False Color (10-Zone IRE)",   "02. Stop Exposure Zones (-5 to +2.5 Stops)",
    "03. Skin-Tone I-Line Exposure Check",    "04. Highlight & Shadow Clipping Zebras",
    "05. Broadcast Saturation Gamut Guard",   "06. Live On-Screen Luma Histogram HUD",
    "07. Signal Stops (-6 to +6, Log & HDR)",
};

// A button holds no value, so there is no default to set. A press reaches
// VeyraScopePlugin::changedParam, which knows it by this name alone.
void addPushButton(OFX::ImageEffectDescriptor& desc, OFX::PageParamDescriptor& page, const char* name,
                   const char* label, const OFX::GroupParamDescriptor& parent) {
  OFX::PushButtonParamDescriptor* param = desc.definePushButtonParam(name);
  param->setLabel(label);
  param->setParent(parent);
  page.addChild(*param);
}

// The parent places the switch in its group and addChild places it on the page; these are separate
// relations, so both calls are needed.
void addBoolean(OFX::ImageEffectDescriptor& desc, OFX::PageParamDescriptor& page, const char* name,
                const char* label, bool byDefault, const OFX::GroupParamDescriptor& parent) {
  OFX::BooleanParamDescriptor* param = desc.defineBooleanParam(name);
  param->setLabel(label);
  param->setDefault(byDefault);
  param->setParent(parent);
  page.addChild(*param);
}

// The hard range and the display range are the same pair.
void addDouble(OFX::ImageEffectDescriptor& desc, OFX::PageParamDescriptor& page, const char* name,
               const char* label, double byDefault, double min, double max,
               const OFX::GroupParamDescriptor& parent) {
  OFX::DoubleParamDescriptor* param = desc.defineDoubleParam(name);
  param->setLabel(label);
  param->setDefault(byDefault);
  param->setRange(min, max);
  // Sets the span of the host's slider, which the hard range alone does not do.
  param->setDisplayRange(min, max);
  param->setParent(parent);
  page.addChild(*param);
}

}  // namespace

// Must define every name in kMotionParams, since the factory looks up their descriptors right
// after this call. The constructor of VeyraScopePlugin fetches its parameters by the same names.
void describeScopePage(OFX::ImageEffectDescriptor& desc) {
  OFX::PageParamDescriptor* page = desc.definePageParam(Names::kPage);

  // Each group is defined before its members, because they take its descriptor as their parent.
  OFX::GroupParamDescriptor* main = desc.defineGroupParam(Names::kMainGroup);
  main->setLabel("VeyraScope \u2014 Cinema Exposure & Colorimetry");
  main->setOpen(true);
  page->addChild(*main);

  // The button flips the value of the switch below it, so both act on the same parameter.
  addPushButton(desc, *page, Names::kToggleMaster, "Before / After (Master)", *main);
  addBoolean(desc, *page, Names::kMasterActive, "VeyraScope Active", kDefaultActive, *main);
  page->addChild(OFX::PageParamDescriptor::gSkipRow);

  OFX::ChoiceParamDescriptor* mode = desc.defineChoiceParam(Names::kScopeMode);
  mode->setLabel("1. Monitoring Mode");
  // Seven options give the indices 0 to 6. Their order is a contract: index 3 must stay the zebras
  // (kZebraMode) and index 5 the histogram, and projects store the index, so a new mode belongs at
  // the end.
  for (const char* option : kModeOptions) mode->appendOption(option);
  mode->setDefault(kDefaultMode);
  mode->setParent(*main);
  page->addChild(*mode);

  addBoolean(desc, *page, Names::kShowLegendBar, "2. On-Screen IRE / Stop Scale Bar", kDefaultShowScale,
             *main);
  // The default constants used on this page are also what the reset button writes back, so the two
  // agree as long as both use them. At 0.0001 or below the overlay does not show.
  addDouble(desc, *page, Names::kOverlayOpacity, "3. Overlay Opacity", kDefaultOpacity, 0.0, 1.0, *main);
  // At 0 no scope columns are left, so the picture cannot move with time even in the zebra mode.
  addDouble(desc, *page, Names::kSplitWipe, "4. Split Wipe", kDefaultWipe, 0.0, 1.0, *main);

  // The signal the timeline hands the effect; the option index is the input signal's.
  OFX::ChoiceParamDescriptor* signal = desc.defineChoiceParam(Names::kInputSignal);
  signal->setLabel("5. Input Signal");
  // The labels come from the signal table in its own order, so reordering that table changes the
  // meaning of stored choices.
  for (const Signals::InputSignal& option : Signals::kInputSignals) signal->appendOption(option.option);
  signal->setDefault(kDefaultSignal);
  signal->setParent(*main);
  page->addChild(*signal);

  page->addChild(OFX::PageParamDescriptor::gSkipRow);
  addPushButton(desc, *page, Names::kResetAll, "Reset to Cinema Defaults", *main);

  OFX::GroupParamDescriptor* calib = desc.defineGroupParam(Names::kCalibGroup);
  calib->setLabel("Thresholds & Skin Target Calibration");
  calib->setOpen(false);
  page->addChild(*calib);

  // The label says IRE, but the value is a fraction of 1. With this range and the shadow range of
  // 0.0 to 0.2 below, the high threshold stays at least 0.5 above the low one.
  addDouble(desc, *page, Names::kHighClipIRE, "Highlight Clip / Zebra IRE", kDefaultHighClip, 0.7, 1.0,
            *calib);
  addDouble(desc, *page, Names::kLowClipIRE, "Shadow Crush / Zebra IRE", kDefaultLowClip, 0.0, 0.2, *calib);
  addDouble(desc, *page, Names::kSkinTargetIRE, "Ideal Skin Exposure Target", kDefaultSkinTarget, 0.4, 0.8,
            *calib);
  addDouble(desc, *page, Names::kGamutLimit, "Gamut Saturation Ceiling", kDefaultGamutCeiling, 0.45, 1.0,
            *calib);
}

}  // namespace Tessaro::Scope
