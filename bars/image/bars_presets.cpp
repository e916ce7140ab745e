// targetRatio: the window ratio a snapshot asks for.
#include "bars_presets.h"

namespace Tessaro::Bars {

float targetRatio(const BarsParams& params) {
  const int last = static_cast<int>(kAspectPresets.size()) - 1;
  if (params.preset >= 1 && params.preset <= last) return kAspectPresets[params.preset].ratio;
  // Written so that NaN fails the first test and lands on the lower bound.
  const float ratio = params.customRatio;
  return ratio > kMinCustomRatio ? (ratio < kMaxCustomRatio ? ratio : kMaxCustomRatio) : kMinCustomRatio;
}

}  // namespace Tessaro::Bars
