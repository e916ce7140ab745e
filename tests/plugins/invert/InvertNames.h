// Identity, clip and parameter names of the test invert plug-in, shared by its
// description and its instance.
#pragma once

namespace TessaroTest {

constexpr const char* kInvertIdentifier = "com.tessaro.test.invert";
constexpr unsigned int kInvertVersionMajor = 1;
constexpr unsigned int kInvertVersionMinor = 0;

constexpr const char* kPageControls = "Controls";
constexpr const char* kGroupMain = "mainGroup";
constexpr const char* kGroupAdvanced = "advancedGroup";
constexpr const char* kParamEnabled = "enabled";
constexpr const char* kParamMode = "mode";
constexpr const char* kParamMix = "mix";
constexpr const char* kParamTint = "tint";
constexpr const char* kParamToggle = "toggle";
constexpr const char* kParamReset = "reset";
constexpr const char* kParamGain = "gain";
constexpr const char* kParamSeed = "seed";

// Defaults, also what "reset" restores.
constexpr bool kDefaultEnabled = true;
constexpr int kDefaultMode = 0;
constexpr double kDefaultMix = 1.0;
constexpr double kDefaultTint = 1.0;
constexpr double kDefaultGain = 1.0;
constexpr int kDefaultSeed = 7;

}  // namespace TessaroTest
