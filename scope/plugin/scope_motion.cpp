// Whether the scope's picture may change with the time alone.
#include "scope_motion.h"

#include <algorithm>

namespace Tessaro::Scope {

bool mayMoveWithTime(const MotionCandidates& c) {
  const auto any = [](const auto& values, auto holds) {
    return std::any_of(values.begin(), values.end(), holds);
  };
  // Doubles are compared before their narrowing to float, which can only move a value that
  // is above the threshold down onto it: the test errs towards motion.
  return any(c.mode, [](int mode) { return mode == kZebraMode; }) &&
         any(c.active, [](bool on) { return on; }) &&
         any(c.opacity, [](double opacity) { return opacity > kLeastVisibleOpacity; }) &&
         any(c.wipe, [](double wipe) { return wipe > 0.0; });
}

}  // namespace Tessaro::Scope
