// Opening a plug-in for a command and applying the parameter options.
#include "session.h"

#include <cstdio>
#include <sstream>

#include "ofxhost/instance.h"
#include "platform/platform.h"

namespace ofxhost::cli {

Outcome openSession(const Arguments& arguments, bool instantiate, int projectWidth, int projectHeight,
                    Session& session, const std::string* plugin) {
  HostSettings settings;
  // --context offers only that context, like a host that knows no other.
  if (!arguments.context.empty()) settings.contexts = {arguments.context};
  settings.plugin = plugin ? *plugin : arguments.plugin;
  settings.strict = arguments.strict;
  settings.threads = arguments.threads.value_or(hardwareThreads());
  settings.reportedCpus = arguments.cpus;
  settings.pixelAspect = arguments.pixelAspect;
  if (projectWidth > 0 && projectHeight > 0) {
    settings.projectWidth = projectWidth * arguments.pixelAspect;
    settings.projectHeight = projectHeight;
    settings.projectOffset = arguments.projectOffset.value_or(OfxPointD{0, 0});
    settings.projectSize = arguments.projectSize;
    const OfxPointD size = settings.projectSizeUsed();
    const OfxPointD& offset = settings.projectOffset;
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
  session.host = std::make_unique<Host>(settings);
  Host& host = *session.host;
  if (Outcome loaded = host.load(platform::pathFromUtf8(arguments.bundle)); !loaded.ok()) return loaded;
  const std::optional<std::string> context = host.defaultContext();
  if (!context)
    return Outcome::fail(Failure::Plugin, "plug-in '" + host.pluginIdentifier() +
                                              "' supports none of the contexts this host offers");
  session.context = *context;
  const Outcome described = host.describeInContext(session.context, &session.descriptor);
  showWarnings(session);
  if (!described.ok() || !instantiate) return described;
  return host.createInstance(session.context, &session.instance);
}

void showWarnings(Session& session) {
  const std::vector<std::string> warnings = session.host->warnings();
  for (; session.warningsShown < warnings.size(); ++session.warningsShown) {
    std::string line = warnings[session.warningsShown];
    for (char& c : line)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "ofxhost: warning: %s\n", line.c_str());
  }
}

Outcome applySettings(Instance& instance, const std::vector<ParamSetting>& settings, double currentTime) {
  if (Outcome moved = moveToTime(instance, currentTime); !moved.ok()) return moved;
  for (const ParamSetting& s : settings) {
    const Param* param = instance.findParam(s.name);
    if (!param) return Outcome::fail(Failure::Usage, "unknown parameter '" + s.name + "'");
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
