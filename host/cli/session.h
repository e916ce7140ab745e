// A loaded plug-in for one command: the host made from the command's options, the
// context chosen, and (for render and bench) an instance with the parameter options
// applied in command-line order.
#pragma once

#include <memory>

#include "arguments.h"
#include "ofxhost/host.h"

namespace ofxhost::cli {

struct Session {
  std::unique_ptr<Host> host;
  std::string context;
  EffectDescriptor* descriptor = nullptr;
  Instance* instance = nullptr;
};

// Loads the bundle and describes it in the chosen context; with `instantiate` also
// creates an instance for a project of the given size.
Outcome openSession(const Arguments& arguments, bool instantiate, int projectWidth, int projectHeight,
                    Session& session);

// --set, --key, --press and --pick, in order. Unknown names and bad values are usage
// errors; a plug-in failing a change is a plug-in error.
Outcome applySettings(Instance& instance, const std::vector<ParamSetting>& settings);

}  // namespace ofxhost::cli
