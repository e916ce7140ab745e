// Rendering one frame of an instance into host images, with the checks that catch a
// plug-in's faults: the render status (must be kOfxStatOK), images it did not release,
// writes outside the output's rows and writes into the source.
#pragma once

#include <optional>

#include "ofxhost/image.h"
#include "ofxhost/objects.h"
#include "ofxhost/outcome.h"

namespace ofxhost {

struct FrameRequest {
  double time = 0;
  HostImage* output = nullptr;           // required
  const HostImage* source = nullptr;     // nullptr: fetching the source answers kOfxStatFailed
  std::optional<OfxRectI> renderWindow;  // default: the output's bounds
  bool sequence = true;                  // bracket the render in begin/end sequence render
  bool checkSource = true;               // verify the source is unchanged (costs a hash)
};

Outcome renderFrame(Instance& instance, const FrameRequest& request);

// The sequence bracket for several renders (0 and kOfxStatReplyDefault succeed).
Outcome beginSequence(Instance& instance, double first, double last);
Outcome endSequence(Instance& instance, double first, double last);

}  // namespace ofxhost
