// A loaded plug-in for one command: the host made from the command's options, the
// context chosen, and (for render and bench) an instance with the parameter options
// applied in command-line order.
#pragma once

#include <memory>

#include "arguments.h"
#include "ofxhost/host.h"
#include "ofxhost/opencl.h"
#include "ofxhost/render.h"

namespace ofxhost::cli {

struct Session {
  // With --gpu opencl: the device and the instance's queue. They outlive the host, so that the
  // plug-in can still release what it made on them when it is unloaded.
  std::shared_ptr<OpenCLDevice> openCLDevice;
  std::unique_ptr<OpenCLQueue> openCLQueue;
  std::unique_ptr<Host> host;
  std::string context;
  EffectDescriptor* descriptor = nullptr;
  Instance* instance = nullptr;
  std::size_t warningsShown = 0;  // of host->warnings()
};

// Loads the bundle's plug-in `plugin` (by default the one --plugin names) and describes it
// in the chosen context; with `instantiate` also creates an instance for a project whose
// frame has the given size in pixels (its canonical width follows --par), with the project's
// pictures where --project-offset and --project-size put them (a usage error outside the
// frame). What a lenient host let pass goes to stderr (showWarnings). With --gpu opencl it
// opens the device first (bench counts the effect's OpenCL calls), offers OpenCL to the
// plug-in and refuses one that does not render on OpenCL buffers (a usage error).
Outcome openSession(const Arguments& arguments, bool instantiate, int projectWidth, int projectHeight,
                    Session& session, const std::string* plugin = nullptr);

// The OpenCL part of the session's renders: none without --gpu; `readBack` as OpenCLRender says.
OpenCLRender openCLRender(const Arguments& arguments, const Session& session, bool readBack);

// Prints the host's warnings not shown yet, as "ofxhost: warning: ..." lines on stderr.
void showWarnings(Session& session);

// --set, --key, --press and --pick, in order, made at `currentTime` on the time line (where
// the user stands when editing): a plain set of a keyed parameter sets its key there, and the
// instance-changed actions carry it. Unknown names and bad values are usage errors; a plug-in
// failing a change is a plug-in error.
Outcome applySettings(Instance& instance, const std::vector<ParamSetting>& settings, double currentTime);

}  // namespace ofxhost::cli
