// Opening a plug-in for a command and applying the parameter options.
#include "session.h"

#include <cstdio>
#include <sstream>

#include "ofxGPURender.h"
#include "ofxhost/instance.h"
#include "platform/platform.h"

namespace ofxhost::cli {

namespace {

// Whether the effect renders on OpenCL buffers, the only OpenCL this host hands out.
Outcome checkOpenCLSupport(const Host& host, const EffectDescriptor& descriptor) {
  // The property is a string rather than a flag, and two of its values pass. Whatever else the
  // plug-in set is quoted in the message, so the user sees what it declared.
  const std::string buffers = descriptor.props.getString(kOfxImageEffectPropOpenCLRenderSupported);
  if (buffers == "true" || buffers == "needed") return Outcome::success();
  return Outcome::fail(Failure::Usage, "--gpu opencl: plug-in '" + host.pluginIdentifier() +
                                           "' does not render on OpenCL (" +
                                           kOfxImageEffectPropOpenCLRenderSupported + " is \"" + buffers +
                                           "\"); render it without --gpu");
}

}  // namespace

// Works in a fixed order: settings, OpenCL device, host, load, describe, instance. Each step uses
// the one before, and the first failure returns at once, leaving the session partly filled, so a
// caller must not use it after an error.
Outcome openSession(const Arguments& arguments, bool instantiate, int projectWidth, int projectHeight,
                    Session& session, const std::string* plugin) {
  HostSettings settings;
  // --context offers only that context, like a host that knows no other.
  if (!arguments.context.empty()) settings.contexts = {arguments.context};
  // describeCommand passes a plug-in's index as text here to walk through a binary; a null pointer
  // falls back to the command line's choice.
  settings.plugin = plugin ? *plugin : arguments.plugin;
  settings.strict = arguments.strict;
  settings.threads = arguments.threads.value_or(hardwareThreads());
  settings.reportedCpus = arguments.cpus;
  settings.pixelAspect = arguments.pixelAspect;
  // describeCommand passes 0 by 0, which skips this block and leaves the project settings at their
  // defaults.
  if (projectWidth > 0 && projectHeight > 0) {
    // Only the width is scaled: 720 by 576 pixels at a pixel aspect of 2 become a canonical frame
    // of 1440 by 576.
    settings.projectWidth = projectWidth * arguments.pixelAspect;
    settings.projectHeight = projectHeight;
    settings.projectOffset = arguments.projectOffset.value_or(OfxPointD{0, 0});
    settings.projectSize = arguments.projectSize;
    const OfxPointD size = settings.projectSizeUsed();
    const OfxPointD& offset = settings.projectOffset;
    // The test is the negation of what must hold, so a NaN size or offset is refused too. In a
    // frame 1920 wide, offset 100 with size 1900 ends at 2000 and fails.
    if (!(size.x > 0 && size.y > 0 && offset.x + size.x <= settings.projectWidth &&
          offset.y + size.y <= settings.projectHeight)) {
      std::ostringstream frame;
      frame << settings.projectWidth << 'x' << settings.projectHeight;
      return Outcome::fail(Failure::Usage,
                           "--project-offset and --project-size must place the project within its "
                           "frame, canonical 0,0 to " +
                               frame.str());
    }
  }
  if (!arguments.gpu.empty()) {
    OpenCLDevice::Options options;
    options.index = arguments.clDevice;
    // Before the plug-in loads, so that it finds the counter where it looks for OpenCL.
    options.countEffectCalls = arguments.verb == "bench";
    if (Outcome opened = OpenCLDevice::open(options, session.openCLDevice); !opened.ok()) return opened;
    if (Outcome made = OpenCLQueue::create(session.openCLDevice, session.openCLQueue); !made.ok())
      return made;
    // Set after both the device and the queue exist, and before the host is built from these
    // settings.
    settings.offersOpenCL = true;
  }
  session.host = std::make_unique<Host>(settings);
  Host& host = *session.host;
  if (Outcome loaded = host.load(platform::pathFromUtf8(arguments.bundle)); !loaded.ok()) return loaded;
  // Asked after the load, since the answer depends on the plug-in as well as on the contexts
  // offered in the settings.
  const std::optional<std::string> context = host.defaultContext();
  if (!context)
    return Outcome::fail(Failure::Plugin, "plug-in '" + host.pluginIdentifier() +
                                              "' supports none of the contexts this host offers");
  session.context = *context;
  const Outcome described = host.describeInContext(session.context, &session.descriptor);
  // Comes before the result is tested, so that warnings raised by a failing describe still reach
  // the user.
  showWarnings(session);
  if (!described.ok()) return described;
  // The queue is set only when --gpu was given. The check has to wait until here because it reads
  // a property from the descriptor that describing fills in.
  if (session.openCLQueue)
    if (Outcome renders = checkOpenCLSupport(host, *session.descriptor); !renders.ok()) return renders;
  if (!instantiate) return described;
  return host.createInstance(session.context, &session.instance);
}

OpenCLRender openCLRender(const Arguments& arguments, const Session& session, bool readBack) {
  OpenCLRender render;
  // A borrowed pointer, null without --gpu; the session keeps ownership and must outlive the
  // render that uses it.
  render.queue = session.openCLQueue.get();
  render.readBack = readBack;
  render.cpuFallback = arguments.gpuFallback;
  return render;
}

// The count of warnings shown lives in the session, so repeated calls print each entry once: with
// 3 shown and 5 in the list, the fourth and fifth are printed.
void showWarnings(Session& session) {
  const std::vector<std::string> warnings = session.host->warnings();
  for (; session.warningsShown < warnings.size(); ++session.warningsShown) {
    std::string line = warnings[session.warningsShown];
    for (char& c : line)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "ofxhost: warning: %s\n", line.c_str());
  }
}

// Stops at the first failure, and the settings applied before it stay in place.
Outcome applySettings(Instance& instance, const std::vector<ParamSetting>& settings, double currentTime) {
  if (Outcome moved = moveToTime(instance, currentTime); !moved.ok()) return moved;
  for (const ParamSetting& s : settings) {
    const Param* param = instance.findParam(s.name);
    if (!param) return Outcome::fail(Failure::Usage, "unknown parameter '" + s.name + "'");
    // A press carries no value, so it is handled before parsing; its case in the switch below is
    // there to complete the enumeration.
    if (s.kind == ParamSetting::Kind::Press) {
      if (Outcome pressed = pressButton(instance, s.name); !pressed.ok()) return pressed;
      continue;
    }
    std::string problem;
    const std::optional<ParamValue> value = parseParamValue(*param, s.value, problem);
    if (!value)
      return Outcome::fail(Failure::Usage,
                           "bad value '" + s.value + "' for parameter '" + s.name + "': " + problem);
    Outcome applied = Outcome::success();
    switch (s.kind) {
      case ParamSetting::Kind::Set:
        applied = setValue(instance, s.name, *value);
        break;
      case ParamSetting::Kind::Key:
        // A key goes to the time written in its own option, not to the current time.
        applied = setKey(instance, s.name, s.time, *value);
        break;
      case ParamSetting::Kind::Pick:
        applied = userEdit(instance, s.name, *value);
        break;
      case ParamSetting::Kind::Press:
        break;
    }
    if (!applied.ok()) return applied;
  }
  return Outcome::success();
}

}  // namespace ofxhost::cli
