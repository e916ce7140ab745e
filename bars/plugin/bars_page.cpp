// The VeyraBars parameter page. The order of definitions is the page order users see; the
// vertical reframe deliberately comes before the horizontal one. Nothing sets hints,
// animation flags, increments or digits: the OFX defaults keep every double animatable,
// which is what makes the custom ratio keyframeable.
#include "bars_page.h"

#include <array>
#include <cstddef>

#include "bars_names.h"
#include "bars_presets.h"

namespace Tessaro::Bars {
namespace {

using OFX::GroupParamDescriptor;
using OFX::ImageEffectDescriptor;
using OFX::PageParamDescriptor;

// Builds the parameter page from small helpers that define a parameter, set its properties and
// attach it twice: setParent puts it in its group, addChild fixes its place on the page. The page
// must exist before the groups, and a group before its controls, since the helpers take both by
// reference. Choice labels come from the preset and guide tables, while the other labels, defaults
// and limits are given at the calls in describeBarsPage.
GroupParamDescriptor* defineGroup(ImageEffectDescriptor& desc, PageParamDescriptor& page, const char* name,
                                  const char* label, bool open) {
  GroupParamDescriptor* group = desc.defineGroupParam(name);
  group->setLabel(label);
  group->setOpen(open);
  page.addChild(*group);
  return group;
}

// There is no default to set, since a button stores no value; a press arrives in changedParam
// under this name.
void defineButton(ImageEffectDescriptor& desc, PageParamDescriptor& page, const GroupParamDescriptor& parent,
                  const char* name, const char* label) {
  OFX::PushButtonParamDescriptor* button = desc.definePushButtonParam(name);
  button->setLabel(label);
  button->setParent(parent);
  page.addChild(*button);
}

void defineBoolean(ImageEffectDescriptor& desc, PageParamDescriptor& page, const GroupParamDescriptor& parent,
                   const char* name, const char* label, bool defaultValue) {
  OFX::BooleanParamDescriptor* param = desc.defineBooleanParam(name);
  param->setLabel(label);
  param->setDefault(defaultValue);
  param->setParent(parent);
  page.addChild(*param);
}

// min and max are both the range and the display range.
void defineDouble(ImageEffectDescriptor& desc, PageParamDescriptor& page, const GroupParamDescriptor& parent,
                  const char* name, const char* label, double defaultValue, double min, double max) {
  OFX::DoubleParamDescriptor* param = desc.defineDoubleParam(name);
  param->setLabel(label);
  param->setDefault(defaultValue);
  // The range bounds the value and the display range bounds the slider. With equal limits the
  // slider covers every permitted value, such as 0.5 to 3.2 for the custom ratio.
  param->setRange(min, max);
  param->setDisplayRange(min, max);
  param->setParent(parent);
  page.addChild(*param);
}

// Options carry no label of their own: a labelled option would also write the hint.
template <typename Labels>
void defineChoice(ImageEffectDescriptor& desc, PageParamDescriptor& page, const GroupParamDescriptor& parent,
                  const char* name, const char* label, const Labels& options, int defaultIndex) {
  OFX::ChoiceParamDescriptor* param = desc.defineChoiceParam(name);
  param->setLabel(label);
  // An option's index is its position in this loop, and that index is what the parameter stores.
  // Reordering or inserting entries in a table therefore changes what a saved index selects.
  for (const char* option : options) param->appendOption(option);
  param->setDefault(defaultIndex);
  param->setParent(parent);
  page.addChild(*param);
}

// The array takes its size from the preset table, so a new preset needs no change here. Only
// pointers are copied; the characters stay with the table.
std::array<const char*, kAspectPresets.size()> presetLabels() {
  std::array<const char*, kAspectPresets.size()> labels{};
  for (std::size_t i = 0; i < kAspectPresets.size(); ++i) labels[i] = kAspectPresets[i].label;
  return labels;
}

}  // namespace

void describeBarsPage(ImageEffectDescriptor& desc) {
  namespace N = Names;
  PageParamDescriptor& page = *desc.definePageParam(N::kPage);

  const GroupParamDescriptor& main =
      *defineGroup(desc, page, N::kMainGroup, "VeyraBars \u2014 Cinema Aspect Ratios & Reframe", true);
  defineButton(desc, page, main, N::kToggleMaster, "Before / After (Master)");
  defineBoolean(desc, page, main, N::kMasterActive, "VeyraBars Active", true);
  // A shared marker from the support library that breaks the row in the page layout; it defines no
  // parameter.
  page.addChild(PageParamDescriptor::gSkipRow);
  // Index 1 is the default because index 0 is the entry for which pickPreset seeds no ratio. The
  // defaults on this page are repeated as literals in resetAll, so change both together or a reset
  // will differ from a new instance.
  defineChoice(desc, page, main, N::kAspectPreset, "1. Cinema Aspect Ratio", presetLabels(), 1);
  defineDouble(desc, page, main, N::kCustomRatio, "2. Custom Aspect Ratio", 2.39, 0.5, 3.2);
  defineDouble(desc, page, main, N::kBarOpacity, "3. Bar Opacity (Preview)", 1.0, 0.0, 1.0);
  defineDouble(desc, page, main, N::kOffsetY, "4. Reframe Vertical Y", 0.0, -0.5, 0.5);
  defineDouble(desc, page, main, N::kOffsetX, "5. Reframe Horizontal X", 0.0, -0.5, 0.5);
  defineDouble(desc, page, main, N::kSplitWipe, "6. Split Wipe", 1.0, 0.0, 1.0);
  page.addChild(PageParamDescriptor::gSkipRow);
  defineButton(desc, page, main, N::kResetAll, "Reset to 2.39:1 Scope");

  // This group and the guide group start closed, so only the main controls are unfolded at first.
  const GroupParamDescriptor& gate =
      *defineGroup(desc, page, N::kGateGroup, "Optical Gate Corners & Matte Style", false);
  defineDouble(desc, page, gate, N::kCornerRound, "Rounded Film Gate Corners", 0.0, 0.0, 1.0);
  defineDouble(desc, page, gate, N::kEdgeFeather, "Optical Edge Softness", 0.08, 0.0, 1.0);
  defineBoolean(desc, page, gate, N::kHairlineBorder, "Gold Cinema Gallery Border", false);
  // No helper covers colours, so the same steps are written out here, with a default of three
  // components, black.
  OFX::RGBParamDescriptor* matte = desc.defineRGBParam(N::kMatteColor);
  matte->setLabel("Custom Matte Bar Color");
  matte->setDefault(0.0, 0.0, 0.0);
  matte->setParent(gate);
  page.addChild(*matte);

  const GroupParamDescriptor& guides =
      *defineGroup(desc, page, N::kGuideGroup, "Composition & 9:16 Social Safe Guides", false);
  // The guide labels go straight to the loop in defineChoice, which only needs something it can
  // iterate as strings. Index 0 is also what choiceAt falls back to.
  defineChoice(desc, page, guides, N::kGuideOverlay, "Composition Guide Overlay", kGuideLabels, 0);
  defineDouble(desc, page, guides, N::kGuideOpacity, "Guide Line Opacity", 0.45, 0.0, 1.0);
}

}  // namespace Tessaro::Bars
