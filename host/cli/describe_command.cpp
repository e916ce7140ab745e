// ofxhost describe: the plug-in's description as a listing or as JSON on stdout.
#include <cstdio>

#include "commands.h"
#include "ofxhost/description.h"
#include "session.h"

namespace ofxhost::cli {

Outcome describeCommand(const Arguments& arguments) {
  Session session;
  if (Outcome opened = openSession(arguments, false, 0, 0, session); !opened.ok()) return opened;
  const PluginDescription description = describePlugin(*session.host, *session.descriptor);
  const std::string text =
      arguments.json ? formatDescriptionJson(description) : formatDescriptionText(description);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return Outcome::success();
}

}  // namespace ofxhost::cli
