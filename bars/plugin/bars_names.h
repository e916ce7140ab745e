// Script names of the VeyraBars parameters. Host projects store values under these names,
// so they never change.
#pragma once

namespace Tessaro::Bars::Names {

// Holds the string keys that tie a parameter's definition to its later use: the page defines
// parameters under them, the plug-in's constructor fetches its handles by them, and changedParam
// compares incoming names with them.
constexpr const char* kPage = "Controls";
constexpr const char* kMainGroup = "mainGroup";
constexpr const char* kGateGroup = "gateGroup";
constexpr const char* kGuideGroup = "guideGroup";

// Buttons hold no value, so the constructor fetches no handle for these two; changedParam acts on
// the name alone.
constexpr const char* kToggleMaster = "toggleMaster";
constexpr const char* kResetAll = "resetAll";

constexpr const char* kMasterActive = "masterActive";
constexpr const char* kAspectPreset = "aspectPreset";
constexpr const char* kCustomRatio = "customRatio";
constexpr const char* kBarOpacity = "barOpacity";
constexpr const char* kOffsetY = "offsetY";
constexpr const char* kOffsetX = "offsetX";
constexpr const char* kSplitWipe = "splitWipe";
constexpr const char* kCornerRound = "cornerRound";
constexpr const char* kEdgeFeather = "edgeFeather";
constexpr const char* kHairlineBorder = "hairlineBorder";
constexpr const char* kMatteColor = "matteColor";
constexpr const char* kGuideOverlay = "guideOverlay";
constexpr const char* kGuideOpacity = "guideOpacity";

}  // namespace Tessaro::Bars::Names
