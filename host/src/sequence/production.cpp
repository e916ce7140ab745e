// The per-frame part of a production render: region of definition, is-identity (and the
// copy that replaces the render), regions of interest, the input images they ask for, and
// the render; and the sequence bracket around the frames.
#include "ofxhost/production.h"

#include <algorithm>
#include <sstream>

#include "ofxhost/coordinates.h"
#include "ofxhost/host.h"
#include "ofxhost/picture.h"
#include "ofxhost/render.h"
#include "properties/property_schemas.h"

namespace ofxhost {

namespace {

// Renders frames of one plug-in instance between a begin and an end. begin settles the clip
// preferences and time domain and opens the sequence; render then takes each frame through region
// of definition, is-identity, regions of interest and the render action, where each answer shapes
// the next request; end closes the sequence with the range begin was given. The steps share
// preferences_ and inputs_, which must be filled before an image is made, because the formats are
// looked up with at, which throws for an unknown clip.
bool acceptable(OfxStatus status) { return status == kOfxStatOK || status == kOfxStatReplyDefault; }

std::string who(const Instance& instance) { return "plug-in '" + instance.host.pluginIdentifier() + "'"; }

// Reads four elements in the order x1, y1, x2, y2 without looking at the size, so v must hold at
// least four.
OfxRectD rectOf(const std::vector<double>& v) { return {v[0], v[1], v[2], v[3]}; }

std::string describeRect(const OfxRectD& r) {
  std::ostringstream text;
  text << '(' << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << ')';
  return text.str();
}

}  // namespace

// Chooses, by context, the region offered to the plug-in as its default. A generator gets the
// project's extent, the single-source contexts get the region of Source, and the others a union of
// inputs. Where no input decides, the project's extent stands in, so there is always a region to
// offer.
OfxRectD ProductionRender::defaultRegionOfDefinition() const {
  const HostSettings& host = instance_.host.settings();
  const OfxRectD project = host.projectExtent();
  const std::string& context = instance_.context;
  if (context == kOfxImageEffectContextGenerator) return project;
  if (context == kOfxImageEffectContextFilter || context == kOfxImageEffectContextPaint ||
      context == kOfxImageEffectContextRetimer) {
    const auto source = inputs_.find(kOfxImageEffectSimpleSourceClipName);
    return source == inputs_.end() ? project : source->second.region;
  }
  // General and transition: the union of the inputs that must be there, and Source.
  std::optional<OfxRectD> region;
  for (const auto& [name, input] : inputs_) {
    // Source counts even when it is declared optional; other optional inputs do not widen the
    // region. With Source 0 to 100 across, a required input 0 to 200 and an optional one 0 to 500,
    // the union ends at 200.
    if (input.clip->props.getInt(kOfxImageClipPropOptional) && name != kOfxImageEffectSimpleSourceClipName)
      continue;
    region = region ? unionOf(*region, input.region) : input.region;
  }
  return region.value_or(project);
}

// Makes the image of one input for the given pixel region, in the format the preferences settled
// for its clip. The result covers only the part of the region inside the picture, so it can be
// smaller than what was asked for. A null result means no image: the clip is set to fail, or
// region and picture do not overlap. Both callers handle null.
std::unique_ptr<HostImage> ProductionRender::inputImage(const ConnectedInput& input,
                                                        const OfxRectI& region) const {
  const ClipFormat& format = preferences_.clips.at(input.clip->name);
  const OfxRectI whole = pixelRect(input.region, settings_.scale, format.pixelAspect);
  const OfxRectI bounds = intersection(region, whole);
  if (input.failing || isEmpty(bounds)) return nullptr;
  auto image =
      std::make_unique<HostImage>(ImageSpec{format.depth, format.components, bounds, settings_.layout});
  copyPictureInto(input.scaled, *image);
  return image;
}

// Fills the output from the clip the plug-in named. Output itself can't be named, as it is never
// among inputs_. An unknown name is the plug-in's fault, so it is recorded with the host as well
// as failing the frame.
Outcome ProductionRender::identityCopy(const std::string& clip, const OfxRectI& window, HostImage& output) {
  const auto found = inputs_.find(clip);
  if (found == inputs_.end()) {
    const std::string problem = who(instance_) + " answered is-identity with clip '" + clip +
                                "', which is not a connected input clip";
    instance_.host.recordFault(problem);
    return Outcome::fail(Failure::Render, "render failed: " + problem);
  }
  // A clip with no image there gives transparent black, as a host with a gap does.
  const std::unique_ptr<HostImage> image = inputImage(found->second, window);
  if (image) {
    copyImageInto(*image, output);
  } else {
    // An image with empty bounds has no pixel to offer, so the same copy routine serves for the
    // gap.
    const HostImage nothing(ImageSpec{output.imageSpec().depth, output.imageSpec().components, {0, 0, 0, 0}});
    copyImageInto(nothing, output);
  }
  return Outcome::success();
}

// Puts the picture of an effect without inputs into an image the size of the project frame,
// whatever smaller region it declared. A render covering 10, 10 to 50, 50 in a frame of 0, 0 to
// 100, 100 comes out as 100 by 100, with its pixels at the same coordinates. Frames with inputs,
// other contexts and images that already match stay as they are.
void ProductionRender::placeInProjectFrame(ProducedFrame& frame) const {
  const std::string& context = instance_.context;
  if (!inputs_.empty() ||
      (context != kOfxImageEffectContextGenerator && context != kOfxImageEffectContextGeneral))
    return;
  const ClipFormat& format = preferences_.clips.at(kOfxImageEffectOutputClipName);
  const OfxRectI projectFrame =
      pixelRect(instance_.host.settings().projectExtent(), settings_.scale, format.pixelAspect);
  const OfxRectI& rendered = frame.output->imageSpec().bounds;
  if (rendered.x1 == projectFrame.x1 && rendered.y1 == projectFrame.y1 && rendered.x2 == projectFrame.x2 &&
      rendered.y2 == projectFrame.y2)
    return;
  auto placed =
      std::make_unique<HostImage>(ImageSpec{format.depth, format.components, projectFrame, settings_.layout});
  copyImageInto(*frame.output, *placed);
  // Has to come last: rendered refers into the old image, which this assignment destroys.
  frame.output = std::move(placed);
}

// The preferences come first because asking for them also connects the inputs, and a failure in
// any step returns before the sequence is open.
Outcome ProductionRender::begin(double first, double last) {
  if (!preferencesAsked_)
    if (Outcome asked = askClipPreferences(); !asked.ok()) return asked;
  if (Outcome domain = askTimeDomain(); !domain.ok()) return domain;
  if (Outcome begun = beginSequence(instance_, first, last, settings_.scale, settings_.openCL); !begun.ok())
    return begun;
  // Set only once the sequence has begun, so neither end nor the destructor closes one that never
  // opened.
  inSequence_ = true;
  first_ = first;
  last_ = last;
  return Outcome::success();
}

Outcome ProductionRender::end() {
  if (!inSequence_) return Outcome::success();
  // Cleared before the action is sent, so a failing end is not sent again by the destructor. A
  // second call to end is a plain success.
  inSequence_ = false;
  return endSequence(instance_, first_, last_, settings_.scale, settings_.openCL);
}

Outcome ProductionRender::render(double time, ProducedFrame& frame) {
  Host& host = instance_.host;
  // A change flagged on the instance since the last frame makes the host ask again. This must
  // precede outputFormat below, a reference into preferences_, which a new answer replaces.
  if (!preferencesAsked_ || instance_.clipPreferencesChanged)
    if (Outcome asked = askClipPreferences(); !asked.ok()) return asked;
  instance_.time = time;
  const double scale = settings_.scale;
  const ClipFormat& outputFormat = preferences_.clips.at(kOfxImageEffectOutputClipName);
  Clip* outputClip = instance_.findClip(kOfxImageEffectOutputClipName);

  // Region of definition: the output's extent, in canonical coordinates.
  PropertySet rodIn("getRegionOfDefinition arguments");
  PropertySet rodOut("getRegionOfDefinition out-arguments");
  // The default is handed over with the out-arguments, so one read afterwards serves both a
  // plug-in that sets a region and one that replies default.
  schema::defineRegionOfDefinitionArgs(rodIn, rodOut, time, scale, defaultRegionOfDefinition());
  const OfxStatus rodStatus =
      host.callAction(kOfxImageEffectActionGetRegionOfDefinition, instance_.handle(), &rodIn, &rodOut);
  if (!acceptable(rodStatus))
    return Outcome::fail(Failure::Render,
                         "render failed: " + who(instance_) +
                             " failed to give its region of definition: " + describeStatus(rodStatus));
  const OfxRectD declared = rectOf(rodOut.getDoubles(kOfxImageEffectPropRegionOfDefinition));
  // Clipped to the project's extent, as hosts clip it: an infinite side (a generator's) ends
  // at the extent, and so does a finite one beyond it.
  const OfxRectD rod = intersection(declared, host.settings().projectExtent());
  // Written as a negated test so that NaN is refused too: a comparison with NaN is false, which
  // makes the whole condition true. The order is checked on the declared region, before clipping.
  // Equal sides pass, so an empty region is allowed this far.
  if (!(declared.x1 <= declared.x2 && declared.y1 <= declared.y2) ||
      !usableRect(rod, scale, outputFormat.pixelAspect))
    return Outcome::fail(Failure::Render, "render failed: " + who(instance_) +
                                              " gave the region of definition " + describeRect(declared) +
                                              ", which is no image");
  const OfxRectI window = pixelRect(rod, scale, outputFormat.pixelAspect);
  // Widened before subtracting, because the difference of two ints may not fit an int: from
  // -2000000000 to 2000000000 is 4000000000. An empty window skips the size limit.
  if (!isEmpty(window) && !isAllowedImageSize(static_cast<long long>(window.x2) - window.x1,
                                              static_cast<long long>(window.y2) - window.y1))
    return Outcome::fail(Failure::Render, "render failed: " + who(instance_) +
                                              " gave the region of definition " + describeRect(rod) +
                                              ", larger than this host renders");
  // Set only after the region has passed its checks; it stays on the clip until the next frame
  // replaces it or the destructor resets it.
  outputClip->regionOfDefinition = rod;
  // Drops whatever the caller's frame held. Failures above leave it untouched, while those below
  // leave it with an output that is not a finished picture.
  frame = {};
  frame.output = std::make_unique<HostImage>(
      ImageSpec{outputFormat.depth, outputFormat.components, window, settings_.layout});
  const int windowValues[4] = {window.x1, window.y1, window.x2, window.y2};

  // Is-identity: the named clip at the named time stands in for the render.
  PropertySet identityIn("isIdentity arguments");
  PropertySet identityOut("isIdentity out-arguments");
  schema::defineIsIdentityArgs(identityIn, identityOut, time, windowValues, scale);
  const OfxStatus identity =
      host.callAction(kOfxImageEffectActionIsIdentity, instance_.handle(), &identityIn, &identityOut);
  // OK means "identity" here and a default reply means "render", so acceptable, which treats the
  // two alike, can't be used.
  if (identity == kOfxStatOK) {
    frame.identityClip = identityOut.getString(kOfxPropName);
    frame.identityTime = identityOut.getDouble(kOfxPropTime);
    // The time is only reported in the frame; the copy uses the one picture held for the clip.
    if (Outcome copied = identityCopy(frame.identityClip, window, *frame.output); !copied.ok()) return copied;
    placeInProjectFrame(frame);
    return Outcome::success();
  }
  if (identity != kOfxStatReplyDefault)
    return Outcome::fail(Failure::Render, "render failed: " + who(instance_) +
                                              " failed is-identity: " + describeStatus(identity));

  // Regions of interest: each input image covers what its clip is asked for, no more.
  std::vector<std::string> inputClips;
  for (const auto& clip : instance_.clips)
    if (clip->name != kOfxImageEffectOutputClipName) inputClips.push_back(clip->name);
  PropertySet roiIn("getRegionsOfInterest arguments");
  PropertySet roiOut("getRegionsOfInterest out-arguments");
  // The region handed over is the pixel window turned back into canonical coordinates, so it
  // matches the pixels to be rendered rather than the declared region. Unconnected input clips are
  // named as well.
  schema::defineRegionsOfInterestArgs(roiIn, roiOut, time, scale,
                                      canonicalRect(window, scale, outputFormat.pixelAspect), inputClips);
  const OfxStatus roiStatus =
      host.callAction(kOfxImageEffectActionGetRegionsOfInterest, instance_.handle(), &roiIn, &roiOut);
  if (!acceptable(roiStatus))
    return Outcome::fail(Failure::Render,
                         "render failed: " + who(instance_) +
                             " failed to give its regions of interest: " + describeStatus(roiStatus));
  // Owns the input images until the render returns; frameImages holds bare pointers to them and to
  // the output.
  std::vector<std::unique_ptr<HostImage>> images;
  FrameImages frameImages;
  frameImages.time = time;
  frameImages.output = frame.output.get();
  frameImages.renderScale = {scale, scale};
  for (const auto& [name, input] : inputs_) {
    const OfxRectD roi = rectOf(roiOut.getDoubles("OfxImageClipPropRoI_" + name));
    const double pixelAspect = preferences_.clips.at(name).pixelAspect;
    if (!usableRect(roi, scale, pixelAspect))
      return Outcome::fail(Failure::Render, "render failed: " + who(instance_) + " asked for the region " +
                                                describeRect(roi) + " of clip '" + name + "'");
    // A clip without an image gets no entry in inputs. Moving the pointer into the vector does not
    // move the image, so the address stored just before stays valid.
    if (std::unique_ptr<HostImage> image = inputImage(input, pixelRect(roi, scale, pixelAspect))) {
      frameImages.inputs[name] = image.get();
      images.push_back(std::move(image));
    }
  }
  if (Outcome rendered = sendRender(instance_, frameImages, window, settings_.checkInputs, settings_.openCL);
      !rendered.ok())
    return rendered;
  placeInProjectFrame(frame);
  return Outcome::success();
}

}  // namespace ofxhost
