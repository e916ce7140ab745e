// tessaro-manual: writes the user manual from the built plug-ins. It loads both bundles in
// the project's host for their descriptions, takes the colour legends from the scope's
// tables and embeds the pictures that render-views.sh rendered through the plug-ins.
//
// Usage: tessaro-manual --scope <bundle> --bars <bundle> --views <dir> --output <file>
// <dir>/views.txt lists the pictures: <file>|<plug-in>|<title>|<caption> per line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "legend.h"
#include "manual_notes.h"
#include "manual_page.h"
#include "ofxhost/description.h"
#include "ofxhost/host.h"
#include "parameter_table.h"
#include "scope_zones.h"
#include "signal_table.h"

namespace {

using namespace Tessaro::Manual;
namespace fs = std::filesystem;

// Both numbers are repeated in words by the text that manualPage puts above the false colour
// legend: 0.95 is the highlight clip of 95 IRE there and 0.03 the shadow crush of 3 IRE. Change
// both places together.
constexpr float kDefaultHighClip = 0.95f;  // the scope's calibration defaults
constexpr float kDefaultLowClip = 0.03f;

int fail(const std::string& problem) {
  std::fprintf(stderr, "tessaro-manual: %s\n", problem.c_str());
  return 1;
}

// Binary mode keeps the bytes as they are on disk, which the PNG pictures need. An empty file
// counts as read; readViews then refuses it, either as a list without pictures or as a picture
// without a signature.
bool readFile(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool describe(const fs::path& bundle, ofxhost::PluginDescription& description, std::string& problem) {
  ofxhost::HostSettings settings;
  settings.contexts = {"OfxImageEffectContextFilter"};
  ofxhost::Host host(settings);
  if (ofxhost::Outcome loaded = host.load(bundle); !loaded.ok()) {
    problem = loaded.message;
    return false;
  }
  ofxhost::EffectDescriptor* descriptor = nullptr;
  if (ofxhost::Outcome described = host.describeInContext("OfxImageEffectContextFilter", &descriptor);
      !described.ok()) {
    problem = described.message;
    return false;
  }
  // The host ends with this function, so the description is taken while the host is still alive.
  description = ofxhost::describePlugin(host, *descriptor);
  return true;
}

// Only plain file names from the list are read, and only from the views folder.
bool readViews(const fs::path& folder, std::vector<View>& views, std::string& problem) {
  std::string list;
  if (!readFile(folder / "views.txt", list)) {
    problem = "cannot read " + (folder / "views.txt").string();
    return false;
  }
  std::istringstream lines(list);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    // A separator at the very end adds no field: a|b|c| gives three fields and is refused, while
    // a|b||d gives four, with an empty title.
    for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
    // The count is tested first so that fields[0] exists. The name sub/a.png differs from its own
    // filename a.png and is refused; the name .. equals its filename, so it takes the leading dot
    // test to catch it.
    if (fields.size() != 4 || fs::path(fields[0]).filename() != fs::path(fields[0]) || fields[0].empty() ||
        fields[0][0] == '.') {
      problem = "bad line in views.txt: " + line;
      return false;
    }
    View view{fields[0], fields[1], fields[2], fields[3], {}};
    // The eight bytes are the PNG signature; a shorter file compares unequal and is refused too.
    if (!readFile(folder / view.file, view.png) || view.png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
      problem = "cannot read the PNG picture " + (folder / view.file).string();
      return false;
    }
    views.push_back(std::move(view));
  }
  if (views.empty()) {
    problem = "views.txt lists no pictures";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  for (const char* required : {"--scope", "--bars", "--views", "--output"}) {
    // An odd argc means the program name plus whole pairs. When the last option lacks its value,
    // argc is even and the usage line is printed.
    if (!options.count(required) || argc % 2 != 1)
      return fail("usage: tessaro-manual --scope <bundle> --bars <bundle> --views <dir> --output <file>");
  }

  ManualInputs inputs;
  std::string problem;
  ofxhost::PluginDescription scope, bars;
  if (!describe(options["--scope"], scope, problem)) return fail(problem);
  if (!describe(options["--bars"], bars, problem)) return fail(problem);
  inputs.scopeDescription = scope.description;
  inputs.barsDescription = bars.description;
  inputs.scopeTable = parameterTable(scope, scopeNotes(), problem);
  // An empty table counts as a failure here, and problem is what gets printed.
  if (inputs.scopeTable.empty()) return fail(problem);
  inputs.barsTable = parameterTable(bars, barsNotes(), problem);
  if (inputs.barsTable.empty()) return fail(problem);
  inputs.falseColour = falseColourLegend(kDefaultHighClip, kDefaultLowClip);
  inputs.stopZones = stopZoneLegend();
  inputs.signalStops = signalStopLegend();
  inputs.referenceWhite = Tessaro::Scope::kReferenceWhite;
  inputs.signals = signalRows();
  if (!readViews(options["--views"], inputs.views, problem)) return fail(problem);

  const fs::path output = options["--output"];
  // The page goes to a neighbouring file first, so a failed write leaves an earlier manual in
  // place.
  const fs::path partial = output.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    const std::string page = manualPage(inputs);
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    if (!out.flush()) return fail("cannot write " + partial.string());
  }
  // The block above has closed the stream by now; Windows would refuse to rename a file that is
  // still open in it.
  std::error_code error;
  fs::rename(partial, output, error);
  if (error) return fail("cannot write " + output.string() + ": " + error.message());
  return 0;
}
