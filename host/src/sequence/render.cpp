// One frame: clip preferences from the images, the render action with its arguments,
// and the checks afterwards.
#include "ofxhost/render.h"

#include <algorithm>
#include <charconv>

#include "images/fetched_images.h"
#include "ofxhost/host.h"
#include "properties/property_schemas.h"

namespace ofxhost {

namespace {

// Sets what a clip delivers in this frame; fails if the plug-in cannot take it.
Outcome prepareClip(Instance& instance, const char* clipName, const ImageSpec& imageSpec) {
  Clip* clip = instance.findClip(clipName);
  if (!clip) return Outcome::success();
  const std::string who = "plug-in '" + instance.host.pluginIdentifier() + "'";
  const std::vector<std::string> components = clip->props.getStrings(kOfxImageEffectPropSupportedComponents);
  if (std::find(components.begin(), components.end(), componentsString(imageSpec.components)) ==
      components.end())
    return Outcome::fail(Failure::Usage, who + " does not take " + componentsName(imageSpec.components) +
                                             " images on clip '" + clipName + "'");
  const std::vector<std::string> depths =
      instance.descriptor.props.getStrings(kOfxImageEffectPropSupportedPixelDepths);
  if (std::find(depths.begin(), depths.end(), depthString(imageSpec.depth)) == depths.end())
    return Outcome::fail(Failure::Usage,
                         who + " does not take " + std::string(depthName(imageSpec.depth)) + " images");
  PropertySet& p = clip->props;
  p.setString(kOfxImageEffectPropPixelDepth, 0, depthString(imageSpec.depth));
  p.setString(kOfxImageClipPropUnmappedPixelDepth, 0, depthString(imageSpec.depth));
  p.setString(kOfxImageEffectPropComponents, 0, componentsString(imageSpec.components));
  p.setString(kOfxImageClipPropUnmappedComponents, 0, componentsString(imageSpec.components));
  // Without alpha an image is opaque; with alpha this host delivers straight colour.
  p.setString(kOfxImageEffectPropPreMultiplication, 0,
              imageSpec.components == Components::RGB ? kOfxImageOpaque : kOfxImageUnPreMultiplied);
  return Outcome::success();
}

bool acceptable(OfxStatus status) { return status == kOfxStatOK || status == kOfxStatReplyDefault; }

// A time as short as it reads exactly: "3", "2.5".
std::string timeText(double time) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, time);
  return std::string(buffer, result.ptr);
}

}  // namespace

Outcome beginSequence(Instance& instance, double first, double last, double renderScale) {
  PropertySet args("beginSequenceRender arguments");
  schema::defineSequenceArgs(args, first, last, 0, renderScale);
  const OfxStatus status =
      instance.host.callAction(kOfxImageEffectActionBeginSequenceRender, instance.handle(), &args, nullptr);
  if (acceptable(status)) {
    instance.inSequence = true;
    return Outcome::success();
  }
  return Outcome::fail(Failure::Render, "plug-in '" + instance.host.pluginIdentifier() +
                                            "' failed to begin a sequence: " + describeStatus(status));
}

Outcome endSequence(Instance& instance, double first, double last, double renderScale) {
  PropertySet args("endSequenceRender arguments");
  schema::defineSequenceArgs(args, first, last, 0, renderScale);
  const OfxStatus status =
      instance.host.callAction(kOfxImageEffectActionEndSequenceRender, instance.handle(), &args, nullptr);
  instance.inSequence = false;
  if (acceptable(status)) return Outcome::success();
  return Outcome::fail(Failure::Render, "plug-in '" + instance.host.pluginIdentifier() +
                                            "' failed to end a sequence: " + describeStatus(status));
}

Outcome sendRender(Instance& instance, const FrameImages& images, const OfxRectI& window, bool checkInputs) {
  Host& host = instance.host;
  const std::string who = "plug-in '" + host.pluginIdentifier() + "'";
  std::map<std::string, std::uint64_t> inputsBefore;
  if (checkInputs)
    for (const auto& [clip, image] : images.inputs) inputsBefore[clip] = image->storageHash();
  const int windowValues[4] = {window.x1, window.y1, window.x2, window.y2};
  PropertySet args("render arguments");
  // Frames inside a sequence bracket are rendered in order on this one instance.
  schema::defineRenderArgs(args, images.time, windowValues, instance.inSequence ? 1 : 0, 0,
                           images.renderScale.x);
  instance.frame = images;
  instance.frame.active = true;
  const OfxStatus status = host.callAction(kOfxImageEffectActionRender, instance.handle(), &args, nullptr);
  instance.frame = {};

  std::size_t leaked = 0;
  {
    std::lock_guard lock(instance.imageMutex);
    leaked = instance.outstanding.size();
    for (const auto& entry : instance.outstanding) untrackImage(entry.first);
    instance.outstanding.clear();
  }
  images.output->renewIdentifier();

  std::vector<std::string> problems;
  if (status != kOfxStatOK)
    problems.push_back("render failed: " + who + " returned " + describeStatus(status));
  if (leaked) {
    // The host has freed them above, as production hosts do; only a strict host fails the frame.
    const std::string unreleased =
        who + " did not release " + std::to_string(leaked) + " image(s) it fetched during render";
    if (host.settings().strict)
      problems.push_back(unreleased);
    else
      host.recordWarning(unreleased + " at time " + timeText(images.time) + "; the host freed them");
  }
  if (!images.output->guardsIntact()) problems.push_back(who + " wrote outside the rows of the output image");
  for (const auto& [clip, image] : images.inputs) {
    // The simple source keeps the message it always had.
    const std::string what =
        clip == kOfxImageEffectSimpleSourceClipName ? "the source image" : "the image of clip '" + clip + "'";
    if (!image->guardsIntact()) problems.push_back(who + " wrote outside the rows of " + what);
    if (checkInputs && image->storageHash() != inputsBefore[clip])
      problems.push_back(who + " wrote into " + what);
  }
  for (std::size_t i = 1; i < problems.size(); ++i) host.recordFault(problems[i]);
  if (!problems.empty()) {
    if (status == kOfxStatOK) host.recordFault(problems.front());
    return Outcome::fail(Failure::Render, problems.front());
  }
  return Outcome::success();
}

Outcome renderFrame(Instance& instance, const FrameRequest& request) {
  if (!request.output) return Outcome::fail(Failure::Usage, "no output image to render into");
  if (Outcome ok = prepareClip(instance, kOfxImageEffectOutputClipName, request.output->imageSpec());
      !ok.ok())
    return ok;
  const ImageSpec& sourceSpec = request.source ? request.source->imageSpec() : request.output->imageSpec();
  if (Outcome ok = prepareClip(instance, kOfxImageEffectSimpleSourceClipName, sourceSpec); !ok.ok())
    return ok;
  for (const auto& [clip, image] : request.inputs)
    if (Outcome ok = prepareClip(instance, clip.c_str(), image->imageSpec()); !ok.ok()) return ok;

  instance.time = request.time;
  if (request.sequence)
    if (Outcome begun = beginSequence(instance, request.time, request.time, request.renderScale); !begun.ok())
      return begun;

  FrameImages images;
  images.time = request.time;
  images.output = request.output;
  images.inputs = request.inputs;
  if (request.source) images.inputs[kOfxImageEffectSimpleSourceClipName] = request.source;
  images.renderScale = {request.renderScale, request.renderScale};
  const Outcome rendered =
      sendRender(instance, images, request.renderWindow.value_or(request.output->imageSpec().bounds),
                 request.checkSource);
  Outcome ended = Outcome::success();
  if (request.sequence) ended = endSequence(instance, request.time, request.time, request.renderScale);
  return rendered.ok() ? ended : rendered;
}

}  // namespace ofxhost
