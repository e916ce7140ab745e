// The property sets of every object the host creates, with the names, types, dimensions,
// defaults and writers the API gives them. Writers: "Host" marks values the plug-in may
// only read.
#pragma once

#include <string>

#include "ofxhost/param_kind.h"
#include "ofxhost/property_set.h"
#include "ofxhost/settings.h"

namespace ofxhost::schema {

void defineHost(PropertySet& set, const HostSettings& settings);
// The describe descriptor; `filePath` is the bundle folder, `label` the default label.
void defineEffectDescriptor(PropertySet& set, const std::string& filePath, const std::string& label,
                            const HostSettings& settings);
// The instance; `pluginHandle` is the describe descriptor's handle.
void defineEffectInstance(PropertySet& set, const std::string& context, void* pluginHandle,
                          const HostSettings& settings, int supportsTiles);
void defineClipDescriptor(PropertySet& set, const std::string& name);
// A clip instance from its descriptor's final values.
void defineClipInstance(PropertySet& set, const PropertySet& descriptor, const HostSettings& settings);
void defineImage(PropertySet& set);
void defineParamDescriptor(PropertySet& set, ParamKind kind, const std::string& name);
// Turns a copy of a parameter descriptor's set into an instance's set.
void convertToParamInstance(PropertySet& set, ParamKind kind);

// The GPU part of render and sequence arguments: whether this render uses OpenCL, and the
// command queue (a cl_command_queue) the effect enqueues on.
struct GpuArgs {
  bool openCL = false;
  void* openCLQueue = nullptr;
};

// Action arguments: read-only to the plug-in.
void defineDescribeInContextArgs(PropertySet& set, const std::string& context);
void defineSequenceArgs(PropertySet& set, double first, double last, int interactive, double scale = 1.0,
                        const GpuArgs& gpu = {});
void defineRenderArgs(PropertySet& set, double time, const int window[4], int sequential, int interactive,
                      double scale = 1.0, const GpuArgs& gpu = {});
void defineIsIdentityArgs(PropertySet& in, PropertySet& out, double time, const int window[4], double scale);
void defineRegionOfDefinitionArgs(PropertySet& in, PropertySet& out, double time, double scale,
                                  const OfxRectD& byDefault);
// One RoI out-argument per input clip, each starting as the region asked for.
void defineRegionsOfInterestArgs(PropertySet& in, PropertySet& out, double time, double scale,
                                 const OfxRectD& region, const std::vector<std::string>& inputClips);
// The clip preferences out-arguments, pre-filled with what the host would do: per clip
// (name, components, depth, pixel aspect ratio), then the output's premultiplication,
// frame rate and field order.
struct ClipDefaults {
  std::string name;
  std::string components;
  std::string depth;
  double pixelAspect = 1.0;
};
void defineClipPreferencesArgs(PropertySet& out, const std::vector<ClipDefaults>& clips,
                               const std::string& premultiplication, double frameRate);
void defineTimeDomainArgs(PropertySet& out, double first, double last);
void defineChangeBracketArgs(PropertySet& set, const std::string& reason);
void defineInstanceChangedArgs(PropertySet& set, const std::string& objectType, const std::string& name,
                               const std::string& reason, double time);

}  // namespace ofxhost::schema
