// The once-per-sequence part of a production render: connecting the inputs to their clips,
// the clip preferences (asked, checked against what this host can deliver, applied to the
// clips) and the time domain; and the caching host's test for reusing a frame.
#include <algorithm>
#include <cmath>

#include "ofxhost/coordinates.h"
#include "ofxhost/host.h"
#include "ofxhost/instance.h"
#include "ofxhost/picture.h"
#include "ofxhost/production.h"
#include "properties/property_schemas.h"

namespace ofxhost {

namespace {

// Prepares an instance for rendering and decides when a finished frame can serve again. The inputs
// are connected once, on the first request for preferences; the plug-in's answers are then checked
// clip by clip against what the host can deliver, and only a complete, accepted set is written to
// the clips and kept in preferences_. The time domain is a separate question for the general
// context. Wrong input from the caller fails as Usage, a bad answer from the plug-in as Plugin.
bool contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool acceptable(OfxStatus status) { return status == kOfxStatOK || status == kOfxStatReplyDefault; }

std::string who(const Instance& instance) { return "plug-in '" + instance.host.pluginIdentifier() + "'"; }

// Goes through the depths this host has and compares their property strings; any other text gives
// no value, which askClipPreferences turns into a refusal.
std::optional<BitDepth> depthFromString(const std::string& text) {
  for (BitDepth d : {BitDepth::Byte, BitDepth::Short, BitDepth::Float})
    if (text == depthString(d)) return d;
  return std::nullopt;
}

std::optional<Components> componentsFromString(const std::string& text) {
  for (Components c : {Components::RGBA, Components::RGB})
    if (text == componentsString(c)) return c;
  return std::nullopt;
}

// Straight colour where there is alpha, as this host delivers its inputs; opaque without.
const char* premultiplicationOf(Components components) {
  return components == Components::RGB ? kOfxImageOpaque : kOfxImageUnPreMultiplied;
}

}  // namespace

// Keeps a reference to the instance, which must outlive this object because the destructor still
// uses it. No action is called here; the pictures wait until the inputs are connected.
ProductionRender::ProductionRender(Instance& instance, ProductionSettings settings,
                                   std::vector<ProductionInput> inputs)
    : instance_(instance), settings_(std::move(settings)), pictures_(std::move(inputs)) {}

ProductionRender::~ProductionRender() {
  // Closes a sequence left open, for example when a frame failed and the caller returned early.
  // The outcome is dropped, as a destructor has nobody to give it to.
  if (inSequence_) end();
  // The instance lives on, so its clips must not keep the extents of this render.
  for (const auto& clip : instance_.clips) clip->regionOfDefinition.reset();
}

// Runs the connection once and repeats its outcome afterwards, failure included. A second run
// could not work: it would find the pictures cleared or report an already connected clip as given
// twice.
Outcome ProductionRender::connectInputs() {
  if (connected_) return connection_;
  connected_ = true;
  connection_ = connectEachInput();
  return connection_;
}

Outcome ProductionRender::connectEachInput() {
  const double pixelAspect = instance_.host.settings().pixelAspect;
  for (ProductionInput& p : pictures_) {
    Clip* clip = instance_.findClip(p.clip);
    if (!clip || p.clip == kOfxImageEffectOutputClipName)
      return Outcome::fail(Failure::Usage, who(instance_) + " has no input clip '" + p.clip +
                                               "' in context '" + instance_.context + "'");
    // Must come before the lookup below, which creates the entry it does not find.
    if (inputs_.count(p.clip)) return Outcome::fail(Failure::Usage, "clip '" + p.clip + "' is given twice");
    ConnectedInput& input = inputs_[p.clip];
    input.clip = clip;
    input.scaled = scaledPicture(p.picture, settings_.scale);
    // Canonical size of the unscaled picture: the pixel aspect ratio stretches the width only. A
    // picture of 720 by 576 with a ratio of 1.5 covers 1080 by 576. The render scale affects
    // scaled but not this region.
    input.region = {0, 0, p.picture.width * pixelAspect, static_cast<double>(p.picture.height)};
    input.failing = contains(settings_.failingClips, p.clip);
  }
  // The scaled pictures are made by now, so the originals can be released.
  pictures_.clear();
  std::string sizedInput;
  for (const auto& clip : instance_.clips) {
    if (clip->name == kOfxImageEffectOutputClipName) continue;
    const auto found = inputs_.find(clip->name);
    const bool connected = found != inputs_.end();
    if (!connected && !clip->props.getInt(kOfxImageClipPropOptional))
      return Outcome::fail(Failure::Usage, who(instance_) + " needs an image on clip '" + clip->name + "'");
    // Written for unconnected clips too, so the flag never keeps a value from an earlier render.
    clip->props.setInt(kOfxImageClipPropConnected, 0, connected ? 1 : 0);
    if (!connected) continue;
    clip->regionOfDefinition = found->second.region;
    // Without multi-resolution support every input must have the size of the others.
    if (!instance_.descriptor.props.getInt(kOfxImageEffectPropSupportsMultiResolution)) {
      // The first connected clip becomes the measure for the later ones. Comparing x2 and y2 is
      // enough, since the regions all start at 0, 0.
      if (sizedInput.empty()) {
        sizedInput = clip->name;
      } else {
        const OfxRectD& a = inputs_[sizedInput].region;
        const OfxRectD& b = found->second.region;
        if (a.x2 != b.x2 || a.y2 != b.y2)
          return Outcome::fail(Failure::Usage, who(instance_) +
                                                   " takes inputs of one size only, and clips '" +
                                                   sizedInput + "' and '" + clip->name + "' differ");
      }
    }
  }
  return Outcome::success();
}

// Asks the plug-in which formats it wants and adopts them all or not at all. The checks fill a
// local set, and neither the clips' formats nor preferences_ change until every clip has passed. A
// refused answer therefore leaves the previous preferences in place.
Outcome ProductionRender::askClipPreferences() {
  if (Outcome connected = connectInputs(); !connected.ok()) return connected;
  const HostSettings& host = instance_.host.settings();
  const std::vector<std::string> depths =
      instance_.descriptor.props.getStrings(kOfxImageEffectPropSupportedPixelDepths);
  if (!contains(depths, depthString(settings_.depth)))
    return Outcome::fail(Failure::Usage, who(instance_) + " does not take " +
                                             std::string(depthName(settings_.depth)) + " images");

  // What the host would deliver unasked: its own format on every clip.
  std::vector<schema::ClipDefaults> defaults;
  // Output and the connected inputs, whose answers are checked and applied below; defaults covers
  // the other clips as well.
  std::vector<Clip*> clips;
  for (const auto& clip : instance_.clips) {
    // Unconnected optional clips get preferences too (a plug-in may set them), unchecked.
    const bool connected = clip->name == kOfxImageEffectOutputClipName || inputs_.count(clip->name);
    if (connected && !contains(clip->props.getStrings(kOfxImageEffectPropSupportedComponents),
                               componentsString(settings_.components)))
      return Outcome::fail(Failure::Usage, who(instance_) + " does not take " +
                                               componentsName(settings_.components) + " images on clip '" +
                                               clip->name + "'");
    defaults.push_back(
        {clip->name, componentsString(settings_.components), depthString(settings_.depth), host.pixelAspect});
    if (connected) clips.push_back(clip.get());
  }
  PropertySet out("getClipPreferences out-arguments");
  schema::defineClipPreferencesArgs(out, defaults, premultiplicationOf(settings_.components), host.frameRate);
  const OfxStatus status =
      instance_.host.callAction(kOfxImageEffectActionGetClipPreferences, instance_.handle(), nullptr, &out);
  if (!acceptable(status))
    return Outcome::fail(Failure::Plugin,
                         who(instance_) + " failed to give its clip preferences: " + describeStatus(status));

  ClipPreferences asked;
  for (Clip* clip : clips) {
    const std::string refusal = who(instance_) + " asked for ";
    const std::string onClip = " on clip '" + clip->name + "'";
    const std::string componentsText = out.getString("OfxImageClipPropComponents_" + clip->name);
    const std::optional<Components> components = componentsFromString(componentsText);
    // Two tests: the host must know the format, and the clip must have declared that it supports
    // it.
    if (!components ||
        !contains(clip->props.getStrings(kOfxImageEffectPropSupportedComponents), componentsText))
      return Outcome::fail(Failure::Plugin,
                           refusal + componentsText + onClip + ", which this host cannot deliver");
    const std::string depthText = out.getString("OfxImageClipPropDepth_" + clip->name);
    const std::optional<BitDepth> depth = depthFromString(depthText);
    if (!depth || !contains(depths, depthText))
      return Outcome::fail(Failure::Plugin,
                           refusal + depthText + onClip + ", which this host cannot deliver");
    const double pixelAspect = out.getDouble("OfxImageClipPropPAR_" + clip->name);
    const bool output = clip->name == kOfxImageEffectOutputClipName;
    // Inputs must keep the host's ratio, because their pictures are delivered without resampling
    // to another; Output may choose its own. NaN, infinity, zero and negative values are refused
    // for both.
    if (!(std::isfinite(pixelAspect) && pixelAspect > 0) || (!output && pixelAspect != host.pixelAspect))
      return Outcome::fail(Failure::Plugin, refusal + "pixel aspect ratio " + std::to_string(pixelAspect) +
                                                onClip + ", which this host cannot deliver");
    // This host has one depth for all clips (it does not claim multiple clip depths).
    for (const auto& [other, format] : asked.clips)
      if (format.depth != *depth)
        return Outcome::fail(Failure::Plugin, refusal + "different depths on clips '" + other + "' and '" +
                                                  clip->name + "', which this host cannot deliver");
    // Added after the depth comparison, so each clip is held against those accepted before it.
    asked.clips[clip->name] = {*depth, *components, pixelAspect};
  }
  asked.premultiplication = out.getString(kOfxImageEffectPropPreMultiplication);
  asked.frameVarying = out.getInt(kOfxImageEffectFrameVarying) != 0;
  asked.continuousSamples = out.getInt(kOfxImageClipPropContinuousSamples) != 0;
  asked.frameRate = out.getDouble(kOfxImageEffectPropFrameRate);
  asked.fieldOrder = out.getString(kOfxImageClipPropFieldOrder);

  // A second loop, so that a refusal on the last clip can't leave earlier clips already changed.
  for (Clip* clip : clips) {
    const ClipFormat& format = asked.clips[clip->name];
    PropertySet& p = clip->props;
    p.setString(kOfxImageEffectPropPixelDepth, 0, depthString(format.depth));
    // The unmapped properties keep the host's own format beside the one the plug-in chose. If the
    // host works in float and the plug-in asks for byte, the clip shows byte as its depth and
    // float as its unmapped depth.
    p.setString(kOfxImageClipPropUnmappedPixelDepth, 0, depthString(settings_.depth));
    p.setString(kOfxImageEffectPropComponents, 0, componentsString(format.components));
    p.setString(kOfxImageClipPropUnmappedComponents, 0, componentsString(settings_.components));
    p.setDouble(kOfxImagePropPixelAspectRatio, 0, format.pixelAspect);
    // The sequence-wide answers belong to Output. An input is described by what the host delivers,
    // whatever premultiplication the plug-in gave for its result.
    if (clip->name == kOfxImageEffectOutputClipName) {
      p.setString(kOfxImageEffectPropPreMultiplication, 0, asked.premultiplication);
      p.setInt(kOfxImageClipPropContinuousSamples, 0, asked.continuousSamples ? 1 : 0);
      p.setDouble(kOfxImageEffectPropFrameRate, 0, asked.frameRate);
      p.setString(kOfxImageClipPropFieldOrder, 0, asked.fieldOrder);
    } else {
      p.setString(kOfxImageEffectPropPreMultiplication, 0, premultiplicationOf(format.components));
    }
  }
  // Moves asked away, so it has to follow the loop that reads it.
  preferences_ = std::move(asked);
  preferencesAsked_ = true;
  // Cleared only on success: after a failure the flag stays set and the next render asks again.
  instance_.clipPreferencesChanged = false;
  return Outcome::success();
}

// Other contexts are not asked and succeed at once.
Outcome ProductionRender::askTimeDomain() {
  if (instance_.context != kOfxImageEffectContextGeneral) return Outcome::success();
  const HostSettings& host = instance_.host.settings();
  PropertySet out("getTimeDomain out-arguments");
  // The project's frame range is the default, which stands if the plug-in does not set another.
  schema::defineTimeDomainArgs(out, host.firstFrame, host.lastFrame);
  const OfxStatus status =
      instance_.host.callAction(kOfxImageEffectActionGetTimeDomain, instance_.handle(), nullptr, &out);
  if (!acceptable(status))
    return Outcome::fail(Failure::Plugin,
                         who(instance_) + " failed to give its time domain: " + describeStatus(status));
  const std::vector<double> range = out.getDoubles(kOfxImageEffectPropFrameRange);
  // Equal ends are accepted as a domain of one frame, such as 5 to 5; NaN and infinite ends are
  // not.
  if (!std::isfinite(range[0]) || !std::isfinite(range[1]) || range[0] > range[1])
    return Outcome::fail(Failure::Plugin, who(instance_) + " gave the time domain " +
                                              std::to_string(range[0]) + " to " + std::to_string(range[1]));
  if (Clip* output = instance_.findClip(kOfxImageEffectOutputClipName))
    output->props.setDoubles(kOfxImageEffectPropFrameRange, range);
  return Outcome::success();
}

// Tells whether the frame made at time rendered may be shown at time. It may when the plug-in did
// not declare its output frame varying and every parameter with a value has the same one at both
// times. A slider at 0.5 on frames 1 and 10 allows reuse; one animated from 0.5 to 0.6 between
// them does not.
bool mayReuseFrame(const Instance& instance, const ClipPreferences& preferences, double rendered,
                   double time) {
  if (preferences.frameVarying) return false;
  for (const auto& p : instance.params) {
    // Kinds of parameter without a value can't differ between frames, so they are passed over
    // before valueAt is asked.
    if (!hasValue(p->kind)) continue;
    if (valueAt(instance, p->name, rendered) != valueAt(instance, p->name, time)) return false;
  }
  return true;
}

}  // namespace ofxhost
