// The JSON form of a plug-in scan (its shape is documented in host/README.md). Optional
// members ("error", "problem", "problems") appear only when there is something to say.
#include "ofxhost/json_writer.h"
#include "ofxhost/plugin_scan.h"
#include "platform/platform.h"

namespace ofxhost {

namespace {

// Turns a scan result into one JSON text, building finished values for the entries and assembling
// them at the top. formatScanJson creates the document and calls one helper per list entry, and
// paths go through pathJson so that they come out as UTF-8. The scan is only read. Each array is
// filled through the reference its add returned before the owning object gets another member, so a
// new member belongs after the loop that fills the array before it.
json::Value pathJson(const std::filesystem::path& path) {
  return json::Value::of(platform::utf8FromPath(path));
}

json::Value searchedJson(const SearchedFolder& entry) {
  json::Value v = json::Value::object();
  v.add("folder", pathJson(entry.folder));
  // Any source other than Standard is written as the variable's name.
  v.add("from", json::Value::of(entry.source == SearchSource::Standard ? "standard" : "OFX_PLUGIN_PATH"));
  v.add("present", json::Value::of(entry.present));
  v.add("repeated", json::Value::of(entry.repeated));
  if (!entry.problems.empty()) v.add("problems", json::Value::arrayOf(entry.problems));
  return v;
}

json::Value binaryJson(const ScannedBinary& binary) {
  json::Value v = json::Value::object();
  v.add("bundle", pathJson(binary.bundle));
  v.add("binary", pathJson(binary.binary));
  if (!binary.error.empty()) v.add("error", json::Value::of(binary.error));
  // Added even when the binary has no plug-ins, so a reader finds an empty array rather than a
  // missing member.
  json::Value& plugins = v.add("plugins", json::Value::array());
  for (const ScannedPlugin& plugin : binary.plugins) {
    json::Value& p = plugins.push(json::Value::object());
    p.add("identifier", json::Value::of(plugin.identifier));
    p.add("versionMajor", json::Value::of(plugin.versionMajor));
    p.add("versionMinor", json::Value::of(plugin.versionMinor));
    p.add("usable", json::Value::of(plugin.usable));
    // Depends on usable alone: an unusable plug-in gets this member even if its text is empty.
    if (!plugin.usable) p.add("problem", json::Value::of(plugin.problem));
  }
  return v;
}

json::Value duplicateJson(const DuplicateIdentifier& duplicate) {
  json::Value v = json::Value::object();
  v.add("identifier", json::Value::of(duplicate.identifier));
  // taken is an optional index into copies: with copies 1.0 and 2.0 and taken at 1, the binary of
  // 2.0 is written. Without an index the member is still there, as null.
  v.add("taken", duplicate.taken ? pathJson(duplicate.copies[*duplicate.taken].binary) : json::Value::null());
  json::Value& copies = v.add("copies", json::Value::array());
  for (const PluginCopy& copy : duplicate.copies) {
    json::Value& c = copies.push(json::Value::object());
    c.add("binary", pathJson(copy.binary));
    c.add("versionMajor", json::Value::of(copy.versionMajor));
    c.add("versionMinor", json::Value::of(copy.versionMinor));
    c.add("usable", json::Value::of(copy.usable));
  }
  return v;
}

}  // namespace

std::string formatScanJson(const PluginScan& scan) {
  json::Value document = json::Value::object();
  // Null marks a variable that is not set; one set to nothing gives an empty string instead.
  document.add("pluginPath", scan.pluginPath ? json::Value::of(*scan.pluginPath) : json::Value::null());
  json::Value& searched = document.add("searched", json::Value::array());
  for (const SearchedFolder& entry : scan.searched) searched.push(searchedJson(entry));
  json::Value& binaries = document.add("binaries", json::Value::array());
  for (const ScannedBinary& binary : scan.binaries) binaries.push(binaryJson(binary));
  json::Value& duplicates = document.add("duplicates", json::Value::array());
  for (const DuplicateIdentifier& duplicate : scan.duplicates) duplicates.push(duplicateJson(duplicate));
  return json::serialize(document);
}

}  // namespace ofxhost
