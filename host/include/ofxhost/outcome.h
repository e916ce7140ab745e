// Results of host operations: success, or a failure with the kind of problem (which the
// command-line tool turns into its exit code) and one line naming the problem and object.
#pragma once

#include <string>

#include "ofxCore.h"

namespace ofxhost {

// The kinds of failure, numbered as the tool's exit codes.
enum class Failure { None = 0, Usage = 1, Plugin = 2, ImageFile = 3, Render = 4 };

struct Outcome {
  Failure failure = Failure::None;
  std::string message;

  bool ok() const { return failure == Failure::None; }
  static Outcome success() { return {}; }
  static Outcome fail(Failure kind, std::string text) { return {kind, std::move(text)}; }
};

// "kOfxStatFailed" for 1 and so on; "unknown status" for values outside the API.
const char* statusName(OfxStatus status);

// "kOfxStatFailed (1)": how a status appears in messages.
std::string describeStatus(OfxStatus status);

}  // namespace ofxhost
