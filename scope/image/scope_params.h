// ScopeParams: the scope's parameter snapshot for one render, and the page's defaults,
// which the snapshot, the page and the reset button share.
#pragma once

namespace Tessaro::Scope {

constexpr bool kDefaultActive = true;
constexpr int kDefaultMode = 0;
constexpr bool kDefaultShowScale = true;
constexpr double kDefaultOpacity = 1.0;
constexpr double kDefaultWipe = 1.0;
constexpr int kDefaultSignal = 0;  // video
constexpr double kDefaultHighClip = 0.95;
constexpr double kDefaultLowClip = 0.03;
constexpr double kDefaultSkinTarget = 0.62;
constexpr double kDefaultGamutCeiling = 0.82;

// Luma thresholds are fractions of full-scale luma (1.0 is 100 IRE). Doubles from the
// host are narrowed to float by ordinary rounding; nothing depends on the render scale.
struct ScopeParams {
  bool active = kDefaultActive;                               // master switch; off shows the source
  int mode = kDefaultMode;                                    // monitoring mode, clamped to 0..6 where used
  float opacity = static_cast<float>(kDefaultOpacity);        // weight of the scope picture
  float wipe = static_cast<float>(kDefaultWipe);              // split-wipe position, fraction of the width
  bool showScale = kDefaultShowScale;                         // scale bar (modes 0, 1 and 6)
  float highClip = static_cast<float>(kDefaultHighClip);      // highlight clip threshold
  float lowClip = static_cast<float>(kDefaultLowClip);        // shadow crush threshold
  float skinTarget = static_cast<float>(kDefaultSkinTarget);  // ideal skin luma
  float gamutCeiling = static_cast<float>(kDefaultGamutCeiling);  // saturation ceiling, 0 to 1
  double time = 0.0;                                              // host time in frames; drives the zebras
  int signal = kDefaultSignal;  // input signal (signals/input_signal.h), clamped where used
};

}  // namespace Tessaro::Scope
