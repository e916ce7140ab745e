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

class OpenCLQueue;

// A render on OpenCL (ofxhost/opencl.h): each image goes to the effect as a device buffer of
// packed rows, the render arguments enable OpenCL and carry the queue, and after the action the
// host finishes the queue.
struct OpenCLRender {
  OpenCLQueue* queue = nullptr;  // nullptr: the CPU path
  // Read the output back into its host image after the render. Off, the output stays on the
  // device, as a host that keeps its frames there has it (bench); the host image is then stale.
  bool readBack = true;
  // A render answering kOfxStatGPUOutOfMemory or kOfxStatGPURenderFailed is sent again on the
  // CPU path, and a warning says so (Host::warnings).
  bool cpuFallback = false;
};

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
  OpenCLRender openCL;                   // on the CPU unless it names a queue
};

Outcome renderFrame(Instance& instance, const FrameRequest& request);

// The sequence bracket for several renders (0 and kOfxStatReplyDefault succeed); with a queue,
// its arguments enable OpenCL as the renders' do.
Outcome beginSequence(Instance& instance, double first, double last, double renderScale = 1.0,
                      const OpenCLRender& openCL = {});
Outcome endSequence(Instance& instance, double first, double last, double renderScale = 1.0,
                    const OpenCLRender& openCL = {});

// The render action on images the caller prepared (FrameImages), with the checks
// afterwards: the status, unreleased images (see above), writes outside the images' rows and
// into the inputs (on the device too, for an OpenCL render). Used by renderFrame and by
// production renders.
Outcome sendRender(Instance& instance, const FrameImages& images, const OfxRectI& window, bool checkInputs,
                   const OpenCLRender& openCL = {});

}  // namespace ofxhost
