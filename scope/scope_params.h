// ScopeParams: the scope's parameter snapshot for one render, with the page's defaults.
#pragma once

namespace Tessaro::Scope {

struct ScopeParams {
  bool active = true;          // master switch; off shows the source
  int mode = 0;                // monitoring mode, clamped to 0..5 where used
  float opacity = 1.0f;        // weight of the scope picture against the source
  float wipe = 1.0f;           // split-wipe position, fraction of the output width
  bool showScale = true;       // scale bar (modes 0 and 1)
  float highClip = 0.95f;      // highlight clip threshold, luma fraction
  float lowClip = 0.03f;       // shadow crush threshold, luma fraction
  float skinTarget = 0.62f;    // ideal skin luma, luma fraction
  float gamutCeiling = 0.82f;  // saturation ceiling
  double time = 0.0;           // host time in frames; drives the zebra animation
};

}  // namespace Tessaro::Scope
