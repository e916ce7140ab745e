// Rendering one frame of an instance into host images, with the checks that catch a
// plug-in's faults: the render status (must be kOfxStatOK), images it did not release,
// writes outside the output's rows and writes into the source. Unreleased images fail only a
// strict host (HostSettings::strict); a lenient one frees them, as production hosts do, and
// records a warning naming how many there were (Host::warnings).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "ofxhost/image.h"
#include "ofxhost/objects.h"
#include "ofxhost/outcome.h"

namespace ofxhost {

// The minimal sequence: the images as given, the render action alone (in its own begin/end
// sequence bracket unless the caller brackets several frames).
struct FrameRequest {
  double time = 0;
  HostImage* output = nullptr;        // required
  const HostImage* source = nullptr;  // nullptr: fetching the source answers kOfxStatFailed
  // Images of the other input clips by name (e.g. "SourceFrom"); clips absent here answer
  // kOfxStatFailed.
  std::map<std::string, const HostImage*> inputs;
  std::optional<OfxRectI> renderWindow;  // default: the output's bounds
  double renderScale = 1.0;              // both axes; the images are the caller's
  bool sequence = true;                  // bracket the render in begin/end sequence render
  bool checkSource = true;               // verify the inputs are unchanged (costs a hash)
};

Outcome renderFrame(Instance& instance, const FrameRequest& request);

// The sequence bracket for several renders (0 and kOfxStatReplyDefault succeed).
Outcome beginSequence(Instance& instance, double first, double last, double renderScale = 1.0);
Outcome endSequence(Instance& instance, double first, double last, double renderScale = 1.0);

// The render action on images the caller prepared (FrameImages), with the checks
// afterwards: the status, unreleased images (see above), writes outside the images' rows and
// into the inputs. Used by renderFrame and by production renders.
Outcome sendRender(Instance& instance, const FrameImages& images, const OfxRectI& window, bool checkInputs);

}  // namespace ofxhost
