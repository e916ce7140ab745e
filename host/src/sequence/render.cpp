// One frame: clip preferences from the images, the render action with its arguments (on
// OpenCL, the images on the device and the queue finished after it), and the checks afterwards.
#include "ofxhost/render.h"

#include <algorithm>
#include <charconv>

#include "images/fetched_images.h"
#include "ofxGPURender.h"
#include "ofxhost/host.h"
#include "ofxhost/opencl.h"
#include "properties/property_schemas.h"

namespace ofxhost {

namespace {

// Sets what a clip delivers in this frame; fails if the plug-in cannot take it.
Outcome prepareClip(Instance& instance, const char* clipName, const ImageSpec& imageSpec) {
  Clip* clip = instance.findClip(clipName);
  // A clip the plug-in did not define is skipped, not refused, so renderFrame can prepare the
  // simple source without knowing whether the effect has one.
  if (!clip) return Outcome::success();
  const std::string who = "plug-in '" + instance.host.pluginIdentifier() + "'";
  // Components are declared for each clip separately, while the supported depths below come from
  // the effect's descriptor and hold for all its clips.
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
  // The unmapped values equal the mapped ones: the clip reports the image's own format, with no
  // conversion in between. The checks above come first, so a refused format leaves the properties
  // untouched.
  p.setString(kOfxImageEffectPropPixelDepth, 0, depthString(imageSpec.depth));
  p.setString(kOfxImageClipPropUnmappedPixelDepth, 0, depthString(imageSpec.depth));
  p.setString(kOfxImageEffectPropComponents, 0, componentsString(imageSpec.components));
  p.setString(kOfxImageClipPropUnmappedComponents, 0, componentsString(imageSpec.components));
  // Without alpha an image is opaque; with alpha this host delivers straight colour.
  p.setString(kOfxImageEffectPropPreMultiplication, 0,
              imageSpec.components == Components::RGB ? kOfxImageOpaque : kOfxImageUnPreMultiplied);
  return Outcome::success();
}

// A default reply is enough for the begin and end actions, which a plug-in need not handle. The
// render action is held to kOfxStatOK alone, in sendRender.
bool acceptable(OfxStatus status) { return status == kOfxStatOK || status == kOfxStatReplyDefault; }

// A time as short as it reads exactly: "3", "2.5".
std::string timeText(double time) {
  // The shortest exact form of a double has at most 24 characters, so the buffer cannot run out
  // and result.ec needs no test. to_chars writes no terminator, hence the string is built from the
  // end pointer.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, time);
  return std::string(buffer, result.ptr);
}

// Without a queue the default arguments stand for a CPU render, the same ones sendRender passes as
// {} for its fallback.
schema::GpuArgs gpuArgs(const OpenCLRender& openCL) {
  return openCL.queue ? schema::GpuArgs{true, openCL.queue->handle()} : schema::GpuArgs{};
}

// Of all failures only these two let sendRender repeat the frame on the CPU; any other status is
// final.
bool isGpuFailure(OfxStatus status) {
  return status == kOfxStatGPUOutOfMemory || status == kOfxStatGPURenderFailed;
}

// Every image of the frame, inputs and output.
std::vector<const HostImage*> framedImages(const FrameImages& images) {
  // The pointers are borrowed from the frame, output first. An image that feeds two clips is
  // listed twice.
  std::vector<const HostImage*> all{images.output};
  for (const auto& [clip, image] : images.inputs) all.push_back(image);
  return all;
}

// Gives every image of the frame its device copy, which the effect then gets.
Outcome placeOnDevice(OpenCLQueue& queue, FrameImages& frame) {
  for (const HostImage* image : framedImages(frame)) {
    DeviceImage device;
    if (Outcome placed = queue.deviceImage(*image, device); !placed.ok()) return placed;
    // The key is the image's address, by which fillImageProperties finds the device copy when the
    // plug-in fetches the clip. An image listed twice ends up with a single entry.
    frame.device[image] = device;
  }
  return Outcome::success();
}

// The render action on the frame; `leaked` counts the images it fetched and did not release,
// which the host frees here.
OfxStatus renderAction(Instance& instance, const FrameImages& frame, const OfxRectI& window,
                       const schema::GpuArgs& gpu, std::size_t& leaked) {
  const int windowValues[4] = {window.x1, window.y1, window.x2, window.y2};
  PropertySet args("render arguments");
  // Frames inside a sequence bracket are rendered in order on this one instance.
  schema::defineRenderArgs(args, frame.time, windowValues, instance.inSequence ? 1 : 0, 0,
                           frame.renderScale.x, gpu);
  // The frame must be on the instance before the action starts, because clipGetImage and
  // clipGetRegionOfDefinition read it from there while the plug-in runs. Only the instance's copy
  // is marked active, so the caller can pass the same frame again for a second attempt.
  instance.frame = frame;
  instance.frame.active = true;
  const OfxStatus status =
      instance.host.callAction(kOfxImageEffectActionRender, instance.handle(), &args, nullptr);
  // Once the frame is cleared, a late clipGetImage finds no active render and fails instead of
  // reading images the caller may already have dropped.
  instance.frame = {};
  // clipReleaseImage removes its entry, so what is left here was not released: three fetches and
  // two releases give leaked = 1. Each key is untracked before clear() destroys the images, so the
  // tracking does not keep the address of a dead object.
  std::lock_guard lock(instance.imageMutex);
  leaked = instance.outstanding.size();
  for (const auto& entry : instance.outstanding) untrackImage(entry.first);
  instance.outstanding.clear();
  return status;
}

// Images a render left unreleased: the host has freed them, as production hosts do; only a
// strict host fails the frame.
void reportLeaked(Host& host, const std::string& who, double time, std::size_t leaked,
                  std::vector<std::string>& problems) {
  if (!leaked) return;
  const std::string unreleased =
      who + " did not release " + std::to_string(leaked) + " image(s) it fetched during render";
  if (host.settings().strict)
    problems.push_back(unreleased);
  else
    host.recordWarning(unreleased + " at time " + timeText(time) + "; the host freed them");
}

// After an OpenCL render: the output read back (or kept on the device), and the device copies
// checked as the host copies are: nothing written past the end of a buffer, inputs unchanged.
void checkOnDevice(OpenCLQueue& queue, const FrameImages& frame, const std::string& who, bool checkInputs,
                   bool readBack, std::vector<std::string>& problems) {
  // Overruns of the output's device buffer are reported only on this path, and only if the read
  // itself succeeded, since otherwise guardsIntact tells nothing.
  if (readBack) {
    bool guardsIntact = true;
    if (Outcome read = queue.readBack(*frame.output, guardsIntact); !read.ok())
      problems.push_back(read.message);
    else if (!guardsIntact)
      problems.push_back(who + " wrote past the end of the output image's device buffer");
  } else {
    queue.keepOnDevice(*frame.output);
  }
  if (!checkInputs) return;
  for (const auto& [clip, image] : frame.inputs) {
    const std::string what = clip == kOfxImageEffectSimpleSourceClipName
                                 ? "the source image's device buffer"
                                 : "the device buffer of clip '" + clip + "'";
    bool same = true;
    bool guardsIntact = true;
    // A failed comparison says nothing about the plug-in, so its own message is reported, both
    // flags are ignored and the remaining inputs are still compared.
    if (Outcome compared = queue.compare(*image, same, guardsIntact); !compared.ok()) {
      problems.push_back(compared.message);
      continue;
    }
    // The two findings are independent; one input can add both messages.
    if (!guardsIntact) problems.push_back(who + " wrote past the end of " + what);
    if (!same) problems.push_back(who + " wrote into " + what);
  }
}

}  // namespace

// inSequence is set only when the plug-in accepts the action, and renderAction passes it on as the
// sequential flag. After a failure it stays as it was, and renderFrame sends neither a render nor
// an end action.
Outcome beginSequence(Instance& instance, double first, double last, double renderScale,
                      const OpenCLRender& openCL) {
  PropertySet args("beginSequenceRender arguments");
  schema::defineSequenceArgs(args, first, last, 0, renderScale, gpuArgs(openCL));
  const OfxStatus status =
      instance.host.callAction(kOfxImageEffectActionBeginSequenceRender, instance.handle(), &args, nullptr);
  if (acceptable(status)) {
    instance.inSequence = true;
    return Outcome::success();
  }
  return Outcome::fail(Failure::Render, "plug-in '" + instance.host.pluginIdentifier() +
                                            "' failed to begin a sequence: " + describeStatus(status));
}

Outcome endSequence(Instance& instance, double first, double last, double renderScale,
                    const OpenCLRender& openCL) {
  PropertySet args("endSequenceRender arguments");
  schema::defineSequenceArgs(args, first, last, 0, renderScale, gpuArgs(openCL));
  const OfxStatus status =
      instance.host.callAction(kOfxImageEffectActionEndSequenceRender, instance.handle(), &args, nullptr);
  // The bracket counts as closed whatever the plug-in answered; otherwise a failed end would leave
  // later single frames marked as part of a sequence.
  instance.inSequence = false;
  if (acceptable(status)) return Outcome::success();
  return Outcome::fail(Failure::Render, "plug-in '" + instance.host.pluginIdentifier() +
                                            "' failed to end a sequence: " + describeStatus(status));
}

Outcome sendRender(Instance& instance, const FrameImages& images, const OfxRectI& window, bool checkInputs,
                   const OpenCLRender& openCL) {
  Host& host = instance.host;
  const std::string who = "plug-in '" + host.pluginIdentifier() + "'";
  // Hashes taken before the plug-in runs, by clip name, for the comparison after the render. The
  // map stays empty when inputs are not checked.
  std::map<std::string, std::uint64_t> inputsBefore;
  if (checkInputs)
    for (const auto& [clip, image] : images.inputs) inputsBefore[clip] = image->storageHash();

  // A working copy: device placement fills its device map and the CPU fallback clears it, while
  // the caller's `images` stays unchanged.
  FrameImages frame = images;
  OpenCLQueue* queue = openCL.queue;
  if (queue)
    if (Outcome placed = placeOnDevice(*queue, frame); !placed.ok()) return placed;
  std::size_t leaked = 0;
  OfxStatus status = renderAction(instance, frame, window, gpuArgs(openCL), leaked);
  std::vector<std::string> problems;
  if (queue) {
    // The effect enqueued its work and returned; the host waits for it, failed or not.
    if (Outcome finished = queue->finish(); !finished.ok()) problems.push_back(finished.message);
    // The retry needs an empty problem list, so an error from finish() rules it out: the queue's
    // own failure is then reported together with the plug-in's status.
    if (isGpuFailure(status) && openCL.cpuFallback && problems.empty()) {
      host.recordWarning(who + " returned " + describeStatus(status) + " from its OpenCL render at time " +
                         timeText(images.time) + "; rendered again on the CPU");
      // The first attempt's leaks are reported here because the counter is reset for the second
      // one, whose leaks are reported further down. On a strict host a leak in the OpenCL attempt
      // fails the frame even if the CPU render succeeds.
      reportLeaked(host, who, images.time, leaked, problems);
      // With the device map empty, clipGetImage hands out host memory again. Setting the local
      // queue to null also skips the device checks below, which would otherwise read the abandoned
      // device output over the CPU result.
      frame.device.clear();
      queue = nullptr;
      leaked = 0;
      status = renderAction(instance, frame, window, {}, leaked);
    }
  }
  // Even a failed render may have changed pixels, so the output gets a new identifier on every
  // path from here; the old one, which clipGetImage reports to plug-ins, must not name the new
  // content.
  images.output->renewIdentifier();

  // Placed at the front because the first problem becomes the returned message, ahead of a queue
  // error or leak found earlier.
  if (status != kOfxStatOK)
    problems.insert(problems.begin(), "render failed: " + who + " returned " + describeStatus(status));
  reportLeaked(host, who, images.time, leaked, problems);
  if (!images.output->guardsIntact()) problems.push_back(who + " wrote outside the rows of the output image");
  for (const auto& [clip, image] : images.inputs) {
    // The simple source keeps the message it always had.
    const std::string what =
        clip == kOfxImageEffectSimpleSourceClipName ? "the source image" : "the image of clip '" + clip + "'";
    if (!image->guardsIntact()) problems.push_back(who + " wrote outside the rows of " + what);
    // A write inside an input's rows leaves its guards alone, so it takes the hash to reveal it.
    if (checkInputs && image->storageHash() != inputsBefore[clip])
      problems.push_back(who + " wrote into " + what);
  }
  // After a fallback `queue` is null, and after a failed render the device output is not worth
  // reading, so both cases skip the readback.
  if (queue && status == kOfxStatOK)
    checkOnDevice(*queue, frame, who, checkInputs, openCL.readBack, problems);
  // This goes by openCL.queue, not the local pointer, so it also happens after a CPU fallback. The
  // list holds this frame's images.
  if (openCL.queue) openCL.queue->keepOnly(framedImages(images));

  // The first problem travels in the Outcome and the others are recorded as faults. If the status
  // was fine, the first is recorded too, since it is then a broken rule and not a reported
  // failure. A failed render with one strict leak records the leak and returns the render failure.
  for (std::size_t i = 1; i < problems.size(); ++i) host.recordFault(problems[i]);
  if (!problems.empty()) {
    if (status == kOfxStatOK) host.recordFault(problems.front());
    return Outcome::fail(Failure::Render, problems.front());
  }
  return Outcome::success();
}

Outcome renderFrame(Instance& instance, const FrameRequest& request) {
  if (!request.output) return Outcome::fail(Failure::Usage, "no output image to render into");
  // Every clip is checked before the first action is sent, so an unsupported format ends as a
  // usage error without the plug-in being called from here.
  if (Outcome ok = prepareClip(instance, kOfxImageEffectOutputClipName, request.output->imageSpec());
      !ok.ok())
    return ok;
  // Without a source image the clip is described with the output's format, so its properties still
  // hold values that passed the check.
  const ImageSpec& sourceSpec = request.source ? request.source->imageSpec() : request.output->imageSpec();
  if (Outcome ok = prepareClip(instance, kOfxImageEffectSimpleSourceClipName, sourceSpec); !ok.ok())
    return ok;
  for (const auto& [clip, image] : request.inputs)
    if (Outcome ok = prepareClip(instance, clip.c_str(), image->imageSpec()); !ok.ok()) return ok;

  instance.time = request.time;
  // The bracket opened here spans a single frame: at time 3 it runs from 3 to 3. A caller that
  // renders a range opens its own bracket with beginSequence and leaves request.sequence off.
  if (request.sequence)
    if (Outcome begun =
            beginSequence(instance, request.time, request.time, request.renderScale, request.openCL);
        !begun.ok())
      return begun;

  FrameImages images;
  images.time = request.time;
  images.output = request.output;
  images.inputs = request.inputs;
  // An explicit source replaces an entry of the same clip name in request.inputs.
  if (request.source) images.inputs[kOfxImageEffectSimpleSourceClipName] = request.source;
  images.renderScale = {request.renderScale, request.renderScale};
  // Without a render window the whole bounds of the output are rendered.
  const Outcome rendered =
      sendRender(instance, images, request.renderWindow.value_or(request.output->imageSpec().bounds),
                 request.checkSource, request.openCL);
  Outcome ended = Outcome::success();
  // Once begun, the sequence is ended even if the render failed. If both fail, the render's error
  // is the one returned.
  if (request.sequence)
    ended = endSequence(instance, request.time, request.time, request.renderScale, request.openCL);
  return rendered.ok() ? ended : rendered;
}

}  // namespace ofxhost
