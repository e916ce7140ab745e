// ofxhost scan: the plug-ins a standard OFX host on this system finds, in the order it
// searches (OFX_PLUGIN_PATH, then the standard folder, or that folder under --root), and
// what is wrong with them, as a listing or as JSON on stdout. Whatever it finds is the
// answer, so a completed scan succeeds even when every binary is broken.
#include <cstdio>

#include "commands.h"
#include "ofxhost/plugin_scan.h"
#include "platform/platform.h"

namespace ofxhost::cli {

Outcome scanCommand(const Arguments& arguments) {
  const std::filesystem::path root = platform::pathFromUtf8(arguments.root);
  std::error_code error;
  if (!root.empty() && !std::filesystem::is_directory(root, error))
    return Outcome::fail(Failure::Usage, "--root '" + arguments.root + "' is not a folder");
  const PluginScan scan = scanPlugins(platform::environmentVariable("OFX_PLUGIN_PATH"), root);
  const std::string text = arguments.json ? formatScanJson(scan) : formatScanText(scan);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  return Outcome::success();
}

}  // namespace ofxhost::cli
