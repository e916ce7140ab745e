// The JSON form of a plug-in description (its shape is documented in host/README.md).
#include "ofxhost/description.h"
#include "ofxhost/json_writer.h"

namespace ofxhost {

namespace {

// Builds a tree of json::Value objects from a PluginDescription and serializes it, for one plug-in
// or for a list. descriptionJson lays out the whole object and calls paramJson for both page
// entries and the flat parameter list, so a parameter looks the same in either place. Nested
// objects are added to their parent first and then filled through the returned reference. A list
// of numbers with one element is written as a bare number and any other length as an array: {0.5}
// gives 0.5, {0, 1} gives an array of two, and an empty list an empty array.
json::Value numbers(const std::vector<double>& values) {
  if (values.size() == 1) return json::Value::of(values[0]);
  return json::Value::arrayOf(values);
}

// Keys that depend on the kind are left out when they do not apply, so a reader should test for
// their presence instead of expecting a null.
json::Value paramJson(const ParamInfo& p) {
  json::Value v = json::Value::object();
  v.add("name", json::Value::of(p.name));
  v.add("scriptName", json::Value::of(p.scriptName));
  v.add("type", json::Value::of(paramKindName(p.kind)));
  v.add("label", json::Value::of(p.label));
  v.add("hint", json::Value::of(p.hint));
  v.add("parent", json::Value::of(p.parent));
  // The JSON type of the default follows the kind: a string for string-valued kinds, true or false
  // for a Boolean, and otherwise a number or an array. A Boolean without a stored number falls
  // through to numbers() and gives an empty array, which keeps numbers[0] from being read on an
  // empty list.
  if (p.hasDefault) {
    if (isStringValued(p.kind))
      v.add("default", json::Value::of(p.defaultValue.text));
    else if (p.kind == ParamKind::Boolean && !p.defaultValue.numbers.empty())
      v.add("default", json::Value::of(p.defaultValue.numbers[0] != 0));
    else
      v.add("default", numbers(p.defaultValue.numbers));
  }
  // Present only for spatial parameters, as "normalised" or "canonical"; it tells the reader how
  // to interpret the default beside it.
  if (!p.defaultCoordinates.empty()) v.add("defaultCoordinates", json::Value::of(p.defaultCoordinates));
  // The bounds have one value per dimension, so a one-dimensional parameter gets plain numbers and
  // a two-dimensional one gets arrays.
  if (isNumeric(p.kind)) {
    v.add("min", numbers(p.min));
    v.add("max", numbers(p.max));
    v.add("displayMin", numbers(p.displayMin));
    v.add("displayMax", numbers(p.displayMax));
  }
  if (p.kind == ParamKind::Choice) v.add("options", json::Value::arrayOf(p.options));
  if (p.kind == ParamKind::Group) v.add("open", json::Value::of(p.open));
  if (p.kind == ParamKind::Page) v.add("children", json::Value::arrayOf(p.children));
  // Follows the test in paramInfo, which reads the flag only for kinds that have a value.
  if (hasValue(p.kind)) v.add("animates", json::Value::of(p.animates));
  v.add("enabled", json::Value::of(p.enabled));
  v.add("secret", json::Value::of(p.secret));
  return v;
}

json::Value descriptionJson(const PluginDescription& d) {
  json::Value root = json::Value::object();
  root.add("identifier", json::Value::of(d.identifier));
  // The reference is filled completely before root gets its next child. Keep that order here and
  // for the nested values below, so that nothing depends on an earlier reference surviving a later
  // addition to the same parent.
  json::Value& version = root.add("version", json::Value::object());
  version.add("major", json::Value::of(d.versionMajor));
  version.add("minor", json::Value::of(d.versionMinor));
  version.add("values", json::Value::arrayOf(d.version));
  version.add("label", json::Value::of(d.versionLabel));
  root.add("label", json::Value::of(d.label));
  root.add("grouping", json::Value::of(d.grouping));
  root.add("description", json::Value::of(d.description));
  root.add("context", json::Value::of(d.context));
  root.add("contexts", json::Value::arrayOf(d.contexts));
  root.add("depths", json::Value::arrayOf(d.depths));
  root.add("singleInstance", json::Value::of(d.singleInstance));
  root.add("hostFrameThreading", json::Value::of(d.hostFrameThreading));
  root.add("supportsMultiResolution", json::Value::of(d.supportsMultiResolution));
  root.add("supportsTiles", json::Value::of(d.supportsTiles));
  root.add("temporalClipAccess", json::Value::of(d.temporalClipAccess));
  root.add("renderTwiceAlways", json::Value::of(d.renderTwiceAlways));
  root.add("multipleClipDepths", json::Value::of(d.multipleClipDepths));
  root.add("multipleClipPARs", json::Value::of(d.multipleClipPARs));
  root.add("renderThreadSafety", json::Value::of(d.renderThreadSafety));
  json::Value& gpu = root.add("gpuRender", json::Value::object());
  gpu.add("openCLBuffers", json::Value::of(d.gpu.openCLBuffers));
  gpu.add("openCLImages", json::Value::of(d.gpu.openCLImages));
  gpu.add("cuda", json::Value::of(d.gpu.cuda));
  gpu.add("cudaStream", json::Value::of(d.gpu.cudaStream));
  gpu.add("metal", json::Value::of(d.gpu.metal));
  gpu.add("openGL", json::Value::of(d.gpu.openGL));
  json::Value& clips = root.add("clips", json::Value::array());
  for (const ClipInfo& c : d.clips) {
    // The clip is pushed empty and filled in place, so its keys go into the array's own element
    // and not into a copy.
    json::Value& clip = clips.push(json::Value::object());
    clip.add("name", json::Value::of(c.name));
    clip.add("label", json::Value::of(c.label));
    clip.add("components", json::Value::arrayOf(c.components));
    clip.add("supportsTiles", json::Value::of(c.supportsTiles));
    clip.add("temporalClipAccess", json::Value::of(c.temporalClipAccess));
    clip.add("optional", json::Value::of(c.optional));
    clip.add("isMask", json::Value::of(c.isMask));
  }
  json::Value& pages = root.add("pages", json::Value::array());
  for (const PageInfo& page : d.pages) {
    json::Value& p = pages.push(json::Value::object());
    p.add("name", json::Value::of(page.page.name));
    p.add("label", json::Value::of(page.page.label));
    json::Value& entries = p.add("entries", json::Value::array());
    for (const PageEntry& entry : page.entries) {
      // Parameters are written in full, not as a reference by name, so a page can be read without
      // searching the params array.
      if (entry.kind == "param") {
        entries.push(paramJson(entry.param));
      } else {
        json::Value& skip = entries.push(json::Value::object());
        // A skip has only this key, holding "skipRow" or "skipColumn". Parameters use the same key
        // for their kind, so a reader can tell the entries apart by "type" alone.
        skip.add("type", json::Value::of(entry.kind));
      }
    }
  }
  json::Value& params = root.add("params", json::Value::array());
  for (const ParamInfo& p : d.params) params.push(paramJson(p));
  return root;
}

}  // namespace

std::string formatDescriptionJson(const PluginDescription& d) { return json::serialize(descriptionJson(d)); }

// The result is an array for any number of descriptions, including one or none, unlike
// formatDescriptionJson, which gives a bare object.
std::string formatDescriptionsJson(const std::vector<PluginDescription>& descriptions) {
  json::Value all = json::Value::array();
  for (const PluginDescription& d : descriptions) all.push(descriptionJson(d));
  return json::serialize(all);
}

}  // namespace ofxhost
