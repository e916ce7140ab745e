// Whether VeyraScope's picture changes with the frame time on its own. Only the clipping
// zebras do: their phase follows the time, so they crawl across a still frame. They show
// in the zebra mode with the effect switched on, an overlay opacity the blend lets through
// (above 0.0001) and a split wipe that leaves scope columns (above 0). Every other picture
// is a function of the source and the parameter values alone, so a host may reuse it for
// any frame where those are unchanged.
#pragma once

#include <vector>

#include "scope_names.h"

namespace Tessaro::Scope {

constexpr int kZebraMode = 3;
constexpr double kLeastVisibleOpacity = 0.0001;

// The parameters that decide it. The factory names them clip-preferences slaves, so that a
// host asks the clip preferences again when one of them changes.
inline constexpr const char* kMotionParams[] = {Names::kMasterActive, Names::kScopeMode,
                                                Names::kOverlayOpacity, Names::kSplitWipe};

// The values each deciding parameter takes: its current value, and its value at each of
// its keys when it is animated.
struct MotionCandidates {
  std::vector<bool> active;
  std::vector<int> mode;
  std::vector<double> opacity;
  std::vector<double> wipe;
};

// True when the zebras may show at some time: each condition holds for one of its
// parameter's values. Between keys a double moves between its key values, and choices and
// booleans step, so no time can show them when this is false. The conditions are tested
// one parameter at a time, so an animation that never meets them all at once still counts;
// that only costs a host a cached frame.
bool mayMoveWithTime(const MotionCandidates& candidates);

}  // namespace Tessaro::Scope
