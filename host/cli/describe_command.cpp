// ofxhost describe: the plug-in's description as a listing or as JSON on stdout. A binary
// holding several plug-ins is described whole unless --plugin picks one: the listings one
// after another, or a JSON array of the documents.
#include <cstdio>

#include "commands.h"
#include "ofxhost/description.h"
#include "session.h"

namespace ofxhost::cli {

Outcome describeCommand(const Arguments& arguments) {
  Session first;
  if (Outcome opened = openSession(arguments, false, 0, 0, first); !opened.ok()) return opened;
  std::vector<PluginDescription> descriptions{describePlugin(*first.host, *first.descriptor)};
  const std::vector<BinaryPlugin> plugins = first.host->binaryPlugins();
  const bool all = arguments.plugin.empty() && plugins.size() > 1;
  if (all) {
    first = {};  // one plug-in of the binary loaded at a time; the first is described already
    for (std::size_t i = 1; i < plugins.size(); ++i) {
      const std::string index = std::to_string(plugins[i].index);
      Session session;
      if (Outcome opened = openSession(arguments, false, 0, 0, session, &index); !opened.ok()) return opened;
      descriptions.push_back(describePlugin(*session.host, *session.descriptor));
    }
  }
  std::string text;
  if (arguments.json) {
    text = all ? formatDescriptionsJson(descriptions) : formatDescriptionJson(descriptions.front());
  } else {
    for (const PluginDescription& description : descriptions) {
      if (!text.empty()) text += '\n';
      text += formatDescriptionText(description);
    }
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return Outcome::success();
}

}  // namespace ofxhost::cli
