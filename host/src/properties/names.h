// Property names and values the host uses that the C API headers of this project do not
// declare (newer or rarely used ones), spelled as the API defines them.
#pragma once

namespace ofxhost::names {

inline constexpr const char* kCPURenderSupported = "OfxImageEffectPropCPURenderSupported";
inline constexpr const char* kNoSpatialAwareness = "OfxImageEffectPropNoSpatialAwareness";
inline constexpr const char* kPluginObsolete = "OfxImageEffectPluginPropObsolete";
// Clip preferences: one per clip, the clip's name appended.
inline constexpr const char* kPreferredColourspacesPrefix = "OfxImageClipPropPreferredColourspaces_";

}  // namespace ofxhost::names
