// What a plug-in says about itself in one context, gathered from its descriptors for
// listings: identity, flags, clips, and the parameters in definition and page order.
#pragma once

#include <string>
#include <vector>

#include "ofxhost/host.h"
#include "ofxhost/param_kind.h"
#include "ofxhost/param_value.h"

namespace ofxhost {

struct ParamInfo {
  std::string name;
  ParamKind kind = ParamKind::Double;
  std::string scriptName;
  std::string label;
  std::string hint;
  std::string parent;
  bool hasDefault = false;
  ParamValue defaultValue;  // as declared
  // Spatial doubles: "canonical" or "normalised", the coordinates the default is declared
  // in (a normalised one is converted for each instance); empty for other parameters.
  std::string defaultCoordinates;
  std::vector<double> min, max, displayMin, displayMax;  // numeric types only
  std::vector<std::string> options;                      // choices
  bool open = true;                                      // groups
  std::vector<std::string> children;                     // pages
  bool animates = false;
  bool enabled = true;
  bool secret = false;
};

struct ClipInfo {
  std::string name;
  std::string label;
  std::vector<std::string> components;  // short names, in the plug-in's order
  bool supportsTiles = false;
  bool temporalClipAccess = false;
  bool optional = false;
  bool isMask = false;
};

// One row of a page: a parameter, or a skip row / skip column.
struct PageEntry {
  std::string kind;  // "param", "skipRow", "skipColumn"
  ParamInfo param;   // for "param"
};

struct PageInfo {
  ParamInfo page;
  std::vector<PageEntry> entries;
};

// What an effect declares of GPU rendering: the values of its support properties, "false",
// "true" or "needed" (ofxGPURender.h).
struct GpuSupport {
  std::string openCLBuffers;  // OfxImageEffectPropOpenCLRenderSupported
  std::string openCLImages;   // OfxImageEffectPropOpenCLSupported
  std::string cuda;
  std::string cudaStream;
  std::string metal;
  std::string openGL;
};

struct PluginDescription {
  std::string identifier;
  unsigned versionMajor = 0;
  unsigned versionMinor = 0;
  std::vector<int> version;  // OfxPropVersion
  std::string versionLabel;
  std::string label;
  std::string grouping;
  std::string description;
  std::string context;                // the context described, short name
  std::vector<std::string> contexts;  // short names, in the plug-in's order
  std::vector<std::string> depths;
  bool singleInstance = false;
  bool hostFrameThreading = false;
  bool supportsMultiResolution = false;
  bool supportsTiles = false;
  bool temporalClipAccess = false;
  bool renderTwiceAlways = false;
  bool multipleClipDepths = false;
  bool multipleClipPARs = false;
  std::string renderThreadSafety;  // "unsafe", "instanceSafe", "fullySafe"
  GpuSupport gpu;
  std::vector<ClipInfo> clips;
  std::vector<ParamInfo> params;  // in definition order
  std::vector<PageInfo> pages;    // in page order
};

PluginDescription describePlugin(const Host& host, const EffectDescriptor& contextDescriptor);

// The readable listing.
std::string formatDescriptionText(const PluginDescription& description);
// The JSON document (shape in host/README.md).
std::string formatDescriptionJson(const PluginDescription& description);
// The documents of several plug-ins of one binary as a JSON array.
std::string formatDescriptionsJson(const std::vector<PluginDescription>& descriptions);

// "OfxImageEffectContextFilter" -> "filter", "OfxBitDepthByte" -> "byte",
// "OfxImageComponentRGBA" -> "rgba"; other strings are returned unchanged.
std::string shortContextName(const std::string& context);
std::string shortDepthName(const std::string& depth);
std::string shortComponentsName(const std::string& components);
// "filter" or the full string -> "OfxImageEffectContextFilter"; empty if unknown.
std::string contextFromName(const std::string& name);

}  // namespace ofxhost
