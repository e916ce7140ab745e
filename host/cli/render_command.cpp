// ofxhost render: one frame, or a range of frames, from input images (or the pattern) into
// output files, with the parameters set as the options say. By default the frames go
// through a production host's action sequence, and a range is rendered like a caching
// host: a frame the effect does not vary on its own and whose parameters did not change is
// the previous output again. --minimal sends only the render action, every frame. With
// --gpu opencl the renders run on OpenCL and their outputs are read back into the files.
#include <cstdio>
#include <memory>

#include "commands.h"
#include "image_io.h"
#include "ofxhost/instance.h"
#include "ofxhost/production.h"
#include "ofxhost/render.h"
#include "session.h"

namespace ofxhost::cli {

namespace {

struct Frames {
  int first = 0;
  int last = 0;
  bool range = false;  // --frames: numbered file names and a line per frame on stdout
};

// --out with each run of '#' replaced by the frame number, zero-padded to the run's length.
std::string frameFileName(const std::string& pattern, int frame) {
  std::string name;
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern[i] != '#') {
      name += pattern[i++];
      continue;
    }
    std::size_t run = 0;
    while (i + run < pattern.size() && pattern[i + run] == '#') ++run;
    std::string digits = std::to_string(frame < 0 ? -static_cast<long long>(frame) : frame);
    if (digits.size() < run) digits.insert(0, run - digits.size(), '0');
    name += (frame < 0 ? "-" : "") + digits;
    i += run;
  }
  return name;
}

std::string outputName(const Arguments& arguments, const Frames& frames, int frame) {
  return frames.range ? frameFileName(arguments.output, frame) : arguments.output;
}

void reportFrame(const Frames& frames, int frame, const std::string& what) {
  if (frames.range) std::printf("frame %d: %s\n", frame, what.c_str());
}

// The input clips the effect needs are given, the ones given exist, and the frame has a size.
Outcome checkClips(const Arguments& arguments, const Session& session) {
  const std::string who = "plug-in '" + session.host->pluginIdentifier() + "'";
  for (const ClipFile& given : arguments.clips) {
    const ClipDescriptor* clip = session.descriptor->findClip(given.clip);
    if (!clip || given.clip == kOfxImageEffectOutputClipName)
      return Outcome::fail(Failure::Usage, who + " has no input clip '" + given.clip + "' in context '" +
                                               session.context + "'");
  }
  for (const auto& clip : session.descriptor->clips) {
    if (clip->name == kOfxImageEffectOutputClipName || clip->props.getInt(kOfxImageClipPropOptional))
      continue;
    bool given = false;
    for (const ClipFile& c : arguments.clips) given = given || c.clip == clip->name;
    if (!given)
      return Outcome::fail(Failure::Usage, "render needs " +
                                               (clip->name == kOfxImageEffectSimpleSourceClipName
                                                    ? std::string("--in FILE")
                                                    : "--clip " + clip->name + "=FILE") +
                                               " for " + who);
  }
  if (arguments.clips.empty() && arguments.sizeWidth == 0)
    return Outcome::fail(Failure::Usage, "render needs --size WxH: " + who + " gets no input image");
  if (arguments.missingSource && !session.descriptor->findClip(kOfxImageEffectSimpleSourceClipName))
    return Outcome::fail(Failure::Usage, "--missing-source: " + who + " has no 'Source' clip");
  return Outcome::success();
}

HostImage imageOf(const PixelBuffer& picture, const Arguments& arguments) {
  HostImage image(ImageSpec{
      arguments.depth, arguments.components, {0, 0, picture.width, picture.height}, arguments.rows});
  copyIntoImage(picture, image);
  return image;
}

// Only the render action, on images of the inputs' own size.
Outcome renderMinimal(const Arguments& arguments, Session& session,
                      const std::vector<ProductionInput>& inputs, int width, int height,
                      const Frames& frames) {
  std::vector<std::unique_ptr<HostImage>> images;
  FrameRequest request;
  for (const ProductionInput& input : inputs) {
    images.push_back(std::make_unique<HostImage>(imageOf(input.picture, arguments)));
    if (input.clip != kOfxImageEffectSimpleSourceClipName)
      request.inputs[input.clip] = images.back().get();
    else if (!arguments.missingSource)
      request.source = images.back().get();
  }
  HostImage output(ImageSpec{arguments.depth, arguments.components, {0, 0, width, height}, arguments.rows});
  request.output = &output;
  request.sequence = !frames.range;
  request.openCL = openCLRender(arguments, session, true);
  if (frames.range)
    if (Outcome begun = beginSequence(*session.instance, frames.first, frames.last, 1.0, request.openCL);
        !begun.ok())
      return begun;
  for (int frame = frames.first; frame <= frames.last; ++frame) {
    request.time = frames.range ? frame : arguments.time;
    const Outcome rendered = renderFrame(*session.instance, request);
    showWarnings(session);
    if (!rendered.ok()) return rendered;
    if (Outcome written =
            writeOutputImage(outputName(arguments, frames, frame), output, arguments.pixelAspect);
        !written.ok())
      return written;
    reportFrame(frames, frame, "rendered");
  }
  if (frames.range) return endSequence(*session.instance, frames.first, frames.last, 1.0, request.openCL);
  return Outcome::success();
}

// The production sequence; over a range, a caching host's reuse of unchanged frames.
Outcome renderProduction(const Arguments& arguments, Session& session, std::vector<ProductionInput> inputs,
                         const Frames& frames) {
  ProductionSettings settings;
  settings.depth = arguments.depth;
  settings.components = arguments.components;
  settings.layout = arguments.rows;
  settings.scale = arguments.scale;
  if (arguments.missingSource) settings.failingClips.push_back(kOfxImageEffectSimpleSourceClipName);
  settings.openCL = openCLRender(arguments, session, true);
  ProductionRender production(*session.instance, settings, std::move(inputs));
  if (Outcome asked = production.askClipPreferences(); !asked.ok()) return asked;
  const BitDepth outputDepth = production.preferences().clips.at(kOfxImageEffectOutputClipName).depth;
  if (Outcome writable = checkOutputFormat(outputName(arguments, frames, frames.first), outputDepth);
      !writable.ok())
    return writable;
  const double first = frames.range ? frames.first : arguments.time;
  const double last = frames.range ? frames.last : arguments.time;
  if (Outcome begun = production.begin(first, last); !begun.ok()) return begun;
  ProducedFrame previous;
  int previousFrame = 0;
  double previousAspect = 1.0;
  for (int frame = frames.first; frame <= frames.last; ++frame) {
    const double time = frames.range ? frame : arguments.time;
    const std::string name = outputName(arguments, frames, frame);
    if (previous.output && mayReuseFrame(*session.instance, production.preferences(), previousFrame, time)) {
      if (Outcome written = writeOutputImage(name, *previous.output, previousAspect); !written.ok())
        return written;
      reportFrame(frames, frame, "reused frame " + std::to_string(previousFrame));
      continue;
    }
    ProducedFrame produced;
    const Outcome rendered = production.render(time, produced);
    showWarnings(session);
    if (!rendered.ok()) return rendered;
    // Files carry the output's pixel aspect ratio as the clip preferences of this frame gave it.
    const double pixelAspect = production.preferences().clips.at(kOfxImageEffectOutputClipName).pixelAspect;
    if (Outcome written = writeOutputImage(name, *produced.output, pixelAspect); !written.ok())
      return written;
    reportFrame(frames, frame,
                produced.identityClip.empty() ? std::string("rendered")
                                              : "identity, clip " + produced.identityClip + " copied");
    previous = std::move(produced);
    previousFrame = frame;
    previousAspect = pixelAspect;
  }
  return production.end();
}

}  // namespace

Outcome renderCommand(const Arguments& arguments) {
  const Frames frames{arguments.hasFrameRange ? arguments.firstFrame : 0,
                      arguments.hasFrameRange ? arguments.lastFrame : 0, arguments.hasFrameRange};
  if (Outcome writable = checkOutputFormat(outputName(arguments, frames, frames.first), arguments.depth);
      !writable.ok() && arguments.minimal)
    return writable;
  std::vector<ProductionInput> inputs;
  for (const ClipFile& clip : arguments.clips) {
    ProductionInput input{clip.clip, {}};
    if (Outcome read = readInputImage(clip.file, input.picture); !read.ok()) return read;
    if (arguments.sizeWidth > 0 &&
        (input.picture.width != arguments.sizeWidth || input.picture.height != arguments.sizeHeight))
      return Outcome::fail(Failure::ImageFile, "input '" + clip.file + "' is " +
                                                   std::to_string(input.picture.width) + "x" +
                                                   std::to_string(input.picture.height) +
                                                   ", not the --size " + std::to_string(arguments.sizeWidth) +
                                                   "x" + std::to_string(arguments.sizeHeight));
    inputs.push_back(std::move(input));
  }
  const int width = inputs.empty() ? arguments.sizeWidth : inputs.front().picture.width;
  const int height = inputs.empty() ? arguments.sizeHeight : inputs.front().picture.height;

  Session session;
  if (Outcome opened = openSession(arguments, true, width, height, session); !opened.ok()) return opened;
  if (Outcome clips = checkClips(arguments, session); !clips.ok()) return clips;
  // Edits are made at the time rendered, or at the first frame of a range.
  const double editTime = frames.range ? frames.first : arguments.time;
  if (Outcome applied = applySettings(*session.instance, arguments.settings, editTime); !applied.ok())
    return applied;
  if (arguments.minimal) return renderMinimal(arguments, session, inputs, width, height, frames);
  return renderProduction(arguments, session, std::move(inputs), frames);
}

}  // namespace ofxhost::cli
