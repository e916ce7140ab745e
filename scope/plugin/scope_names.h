// Script names of VeyraScope's page: the names host projects store, shared by the page,
// the instance and the tests.
#pragma once

namespace Tessaro::Scope::Names {

constexpr const char* kPage = "Controls";
constexpr const char* kMainGroup = "mainGroup";
constexpr const char* kToggleMaster = "toggleMaster";
constexpr const char* kMasterActive = "masterActive";
constexpr const char* kScopeMode = "scopeMode";
constexpr const char* kShowLegendBar = "showLegendBar";
constexpr const char* kOverlayOpacity = "overlayOpacity";
constexpr const char* kSplitWipe = "splitWipe";
constexpr const char* kInputSignal = "inputSignal";
constexpr const char* kResetAll = "resetAll";
constexpr const char* kCalibGroup = "calibGroup";
constexpr const char* kHighClipIRE = "highClipIRE";
constexpr const char* kLowClipIRE = "lowClipIRE";
constexpr const char* kSkinTargetIRE = "skinTargetIRE";
constexpr const char* kGamutLimit = "gamutLimit";

}  // namespace Tessaro::Scope::Names
