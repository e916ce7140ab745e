// Tests of whether the scope's picture may move with the time alone: the zebra mode, switched
// on, visible through the opacity and the split wipe, each at one of its values.
#include "scope_motion.h"

#include <gtest/gtest.h>

namespace Tessaro::Scope {
namespace {

struct MotionCase {
  const char* name;
  MotionCandidates candidates;
  bool moves;
};

TEST(ScopeMotion, OnlyVisibleZebrasMove) {
  const MotionCase cases[] = {
      {"zebras", {{true}, {3}, {1.0}, {1.0}}, true},
      {"false colour", {{true}, {0}, {1.0}, {1.0}}, false},
      {"stop zones", {{true}, {1}, {1.0}, {1.0}}, false},
      {"skin check", {{true}, {2}, {1.0}, {1.0}}, false},
      {"gamut guard", {{true}, {4}, {1.0}, {1.0}}, false},
      {"histogram", {{true}, {5}, {1.0}, {1.0}}, false},
      {"a mode above the options clamps to the histogram", {{true}, {9}, {1.0}, {1.0}}, false},
      {"zebras switched off", {{false}, {3}, {1.0}, {1.0}}, false},
      {"zebras at opacity 0", {{true}, {3}, {0.0}, {1.0}}, false},
      {"zebras at the least opacity", {{true}, {3}, {0.0001}, {1.0}}, false},
      {"zebras just above it", {{true}, {3}, {0.0002}, {1.0}}, true},
      {"zebras wiped away", {{true}, {3}, {1.0}, {0.0}}, false},
      {"zebras in a sliver of wipe", {{true}, {3}, {1.0}, {0.01}}, true},
      {"mode keyed to zebras later", {{true}, {0, 0, 3}, {1.0}, {1.0}}, true},
      {"switched on at a key", {{false, false, true}, {3}, {1.0}, {1.0}}, true},
      {"opacity keyed up from 0", {{true}, {3}, {0.0, 0.0, 0.5}, {1.0}}, true},
      {"opacity keyed at 0 throughout", {{true}, {3}, {0.0, 0.0, 0.0}, {1.0}}, false},
      {"mode keyed among other modes", {{true}, {0, 1, 5}, {1.0}, {1.0}}, false},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mayMoveWithTime(c.candidates), c.moves);
  }
}

}  // namespace
}  // namespace Tessaro::Scope
