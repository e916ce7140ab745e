// One bundle as a host's plug-in scan sees it: the binary's records, and the load and
// describe actions of each image effect plug-in, each in a host of its own that unloads it
// again, so one plug-in's state never leaks into the next.
#include "ofxhost/host.h"
#include "ofxhost/plugin_scan.h"

namespace ofxhost {

namespace {

// A scanning host: lenient as production hosts are, and quiet (messages are recorded).
HostSettings scanSettings() {
  HostSettings settings;
  settings.strict = false;
  settings.echoMessages = false;
  settings.threads = 1;
  return settings;
}

// Why a host passes over a record before loading anything; empty when it does not.
std::string recordProblem(const PluginRecord& record) {
  if (!record.present) return "OfxGetPlugin(" + std::to_string(record.index) + ") returned no record";
  if (!isImageEffectRecord(record)) {
    const std::string api = record.api.empty() ? "no API" : "API '" + record.api + "'";
    return "it is of " + api + " version " + std::to_string(record.apiVersion) +
           "; hosts take only OfxImageEffectPluginAPI version 1";
  }
  if (record.identifier.empty()) return "it has no identifier";
  return {};
}

// Why the load or describe action, or the contexts, make the plug-in unusable.
std::string loadProblem(const std::filesystem::path& bundle, const PluginRecord& record) {
  HostSettings settings = scanSettings();
  settings.plugin = std::to_string(record.index);
  Host host(settings);
  if (Outcome loaded = host.load(bundle); !loaded.ok()) return loaded.message;
  if (!host.defaultContext())
    return "plug-in '" + record.identifier +
           "' supports none of the contexts filter, general, generator and transition";
  return {};
}

}  // namespace

ScannedBinary probeBinary(const std::filesystem::path& bundle) {
  ScannedBinary scanned;
  scanned.bundle = bundle;
  if (Outcome found = findBundleBinary(bundle, scanned.binary); !found.ok()) {
    scanned.error = found.message;
    return scanned;
  }
  std::vector<PluginRecord> records;
  {
    Host host(scanSettings());
    if (Outcome read = host.readRecords(bundle, records); !read.ok()) {
      scanned.error = read.message;
      return scanned;
    }
  }
  for (const PluginRecord& record : records) {
    ScannedPlugin plugin{record.identifier, record.versionMajor, record.versionMinor, false,
                         recordProblem(record)};
    if (plugin.problem.empty()) plugin.problem = loadProblem(bundle, record);
    plugin.usable = plugin.problem.empty();
    scanned.plugins.push_back(std::move(plugin));
  }
  return scanned;
}

}  // namespace ofxhost
