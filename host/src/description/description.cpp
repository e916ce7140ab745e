// Gathering a plug-in's description from its descriptor and context descriptor.
#include "ofxhost/description.h"

#include <cctype>

#include "ofxGPURender.h"
#include "properties/spatial_defaults.h"

namespace ofxhost {

namespace {

// Copies what a plug-in declared in its property sets into plain PluginDescription values, which
// the JSON and text writers then format without further property lookups. describePlugin drives
// the work: effect-wide properties first, then clips, then parameters through paramInfo, and last
// the pages, whose children are looked up by name in the same descriptor. Context, depth,
// component and thread-safety names are shortened through stripPrefix, which hands back a name
// without the expected prefix unchanged, so custom names survive whole. contextFromName goes the
// other way, from a short name back to the full OFX string.
std::string stripPrefix(const std::string& text, std::string_view prefix) {
  // A text equal to the prefix is returned whole as well, so at least one character is left for
  // the lowering of rest[0] below.
  if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0) return text;
  std::string rest = text.substr(prefix.size());
  // Only the first letter is lowered: "OfxImageEffectRenderFullySafe" without
  // "OfxImageEffectRender" becomes "fullySafe". The cast to unsigned char is needed because
  // tolower is undefined for negative char values.
  rest[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
  return rest;
}

// Integer-valued kinds are read with the int getter and widened, which a double does exactly, so
// ParamInfo needs only one number type. A property that is not there gives an empty list rather
// than a lookup.
std::vector<double> numbersOf(const PropertySet& props, const char* name, ParamKind kind) {
  if (!props.has(name)) return {};
  if (isIntegerValued(kind)) {
    std::vector<double> values;
    for (int v : props.getInts(name)) values.push_back(v);
    return values;
  }
  return props.getDoubles(name);
}

// Fields that do not apply to the parameter's kind are left as ParamInfo constructs them. The
// writers repeat the same kind tests before they read those fields, so a change to a test here has
// to be made there too.
ParamInfo paramInfo(const ParamDescriptor& p) {
  const PropertySet& s = p.props;
  ParamInfo info;
  info.name = p.name;
  info.kind = p.kind;
  info.scriptName = s.getString(kOfxParamPropScriptName);
  info.label = s.getString(kOfxPropLabel);
  info.hint = s.getString(kOfxParamPropHint);
  info.parent = s.getString(kOfxParamPropParent);
  info.enabled = s.getInt(kOfxParamPropEnabled) != 0;
  info.secret = s.getInt(kOfxParamPropSecret) != 0;
  // Kinds that hold no value get neither a default nor an animates flag. For the others exactly
  // one of text and numbers is filled, chosen by isStringValued.
  if (hasValue(p.kind)) {
    info.hasDefault = true;
    if (isStringValued(p.kind))
      info.defaultValue.text = s.getString(kOfxParamPropDefault);
    else
      info.defaultValue.numbers = numbersOf(s, kOfxParamPropDefault, p.kind);
    info.animates = s.getInt(kOfxParamPropAnimates) != 0;
  }
  // Left empty for every other parameter, which is how the JSON writer knows to omit the key.
  if (isSpatialDouble(s, p.kind))
    info.defaultCoordinates = hasNormalisedDefault(s, p.kind) ? "normalised" : "canonical";
  if (isNumeric(p.kind)) {
    info.min = numbersOf(s, kOfxParamPropMin, p.kind);
    info.max = numbersOf(s, kOfxParamPropMax, p.kind);
    info.displayMin = numbersOf(s, kOfxParamPropDisplayMin, p.kind);
    info.displayMax = numbersOf(s, kOfxParamPropDisplayMax, p.kind);
  }
  if (p.kind == ParamKind::Choice) info.options = s.getStrings(kOfxParamPropChoiceOption);
  if (p.kind == ParamKind::Group) info.open = s.getInt(kOfxParamPropGroupOpen) != 0;
  if (p.kind == ParamKind::Page) info.children = s.getStrings(kOfxParamPropPageChild);
  return info;
}

}  // namespace

std::string shortContextName(const std::string& context) {
  return stripPrefix(context, "OfxImageEffectContext");
}
std::string shortDepthName(const std::string& depth) { return stripPrefix(depth, "OfxBitDepth"); }

// stripPrefix lowers one letter only, which would leave "OfxImageComponentRGBA" as "rGBA"; the
// loop lowers the rest to give "rgba".
std::string shortComponentsName(const std::string& components) {
  std::string name = stripPrefix(components, "OfxImageComponent");
  // An unchanged name had no OFX prefix, so it is returned before the loop can alter its case.
  if (name == components) return name;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Accepts the full or the short form, so "filter" and "OfxImageEffectContextFilter" both give the
// latter. The comparison is case-sensitive, and an unknown name gives an empty string.
std::string contextFromName(const std::string& name) {
  for (const char* context :
       {kOfxImageEffectContextGenerator, kOfxImageEffectContextFilter, kOfxImageEffectContextTransition,
        kOfxImageEffectContextPaint, kOfxImageEffectContextGeneral, kOfxImageEffectContextRetimer}) {
    if (name == context || name == shortContextName(context)) return context;
  }
  return {};
}

// The identity comes from the host and everything else from the descriptor, which is only read.
PluginDescription describePlugin(const Host& host, const EffectDescriptor& d) {
  const PropertySet& s = d.props;
  PluginDescription out;
  out.identifier = host.pluginIdentifier();
  out.versionMajor = host.pluginVersionMajor();
  out.versionMinor = host.pluginVersionMinor();
  out.version = s.getInts(kOfxPropVersion);
  out.versionLabel = s.getString(kOfxPropVersionLabel);
  out.label = s.getString(kOfxPropLabel);
  out.grouping = s.getString(kOfxImageEffectPluginPropGrouping);
  // The description is optional: without the property the field stays empty and the getter is not
  // called.
  if (s.has(kOfxPropPluginDescription)) out.description = s.getString(kOfxPropPluginDescription);
  out.context = shortContextName(d.context);
  for (const std::string& c : s.getStrings(kOfxImageEffectPropSupportedContexts))
    out.contexts.push_back(shortContextName(c));
  for (const std::string& depth : s.getStrings(kOfxImageEffectPropSupportedPixelDepths))
    out.depths.push_back(shortDepthName(depth));
  out.singleInstance = s.getInt(kOfxImageEffectPluginPropSingleInstance) != 0;
  out.hostFrameThreading = s.getInt(kOfxImageEffectPluginPropHostFrameThreading) != 0;
  out.supportsMultiResolution = s.getInt(kOfxImageEffectPropSupportsMultiResolution) != 0;
  out.supportsTiles = s.getInt(kOfxImageEffectPropSupportsTiles) != 0;
  out.temporalClipAccess = s.getInt(kOfxImageEffectPropTemporalClipAccess) != 0;
  out.renderTwiceAlways = s.getInt(kOfxImageEffectPluginPropFieldRenderTwiceAlways) != 0;
  out.multipleClipDepths = s.getInt(kOfxImageEffectPropSupportsMultipleClipDepths) != 0;
  out.multipleClipPARs = s.getInt(kOfxImageEffectPropSupportsMultipleClipPARs) != 0;
  out.renderThreadSafety =
      stripPrefix(s.getString(kOfxImageEffectPluginRenderThreadSafety), "OfxImageEffectRender");
  out.gpu.openCLBuffers = s.getString(kOfxImageEffectPropOpenCLRenderSupported);
  out.gpu.openCLImages = s.getString(kOfxImageEffectPropOpenCLSupported);
  out.gpu.cuda = s.getString(kOfxImageEffectPropCudaRenderSupported);
  out.gpu.cudaStream = s.getString(kOfxImageEffectPropCudaStreamSupported);
  out.gpu.metal = s.getString(kOfxImageEffectPropMetalRenderSupported);
  out.gpu.openGL = s.getString(kOfxImageEffectPropOpenGLRenderSupported);
  for (const auto& c : d.clips) {
    ClipInfo clip;
    clip.name = c->name;
    clip.label = c->props.getString(kOfxPropLabel);
    for (const std::string& comp : c->props.getStrings(kOfxImageEffectPropSupportedComponents))
      clip.components.push_back(shortComponentsName(comp));
    clip.supportsTiles = c->props.getInt(kOfxImageEffectPropSupportsTiles) != 0;
    clip.temporalClipAccess = c->props.getInt(kOfxImageEffectPropTemporalClipAccess) != 0;
    clip.optional = c->props.getInt(kOfxImageClipPropOptional) != 0;
    clip.isMask = c->props.getInt(kOfxImageClipPropIsMask) != 0;
    out.clips.push_back(std::move(clip));
  }
  for (const auto& p : d.params) out.params.push_back(paramInfo(*p));

  // Pages in the declared order, or in definition order when none is declared.
  std::vector<std::string> pageNames = s.getStrings(kOfxPluginPropParamPageOrder);
  // The fallback tests for an empty list only, so an order that names nothing but unknown pages
  // yields no pages at all.
  if (pageNames.empty())
    for (const auto& p : d.params)
      if (p->kind == ParamKind::Page) pageNames.push_back(p->name);
  for (const std::string& name : pageNames) {
    const ParamDescriptor* page = d.findParam(name);
    // A name in the page order that matches no parameter, or one that is not a page, is skipped.
    if (!page || page->kind != ParamKind::Page) continue;
    PageInfo info;
    info.page = paramInfo(*page);
    for (const std::string& child : info.page.children) {
      PageEntry entry;
      // The two skip markers are compared before the name lookup, so they are treated as layout
      // even if a parameter has the same name.
      if (child == kOfxParamPageSkipRow) {
        entry.kind = "skipRow";
      } else if (child == kOfxParamPageSkipColumn) {
        entry.kind = "skipColumn";
      } else if (const ParamDescriptor* p = d.findParam(child)) {
        entry.kind = "param";
        // The entry holds a full copy of the parameter's description, so a parameter placed on two
        // pages appears in both, and once more in out.params.
        entry.param = paramInfo(*p);
      } else {
        // A child that names no parameter gets no entry, though its name remains in
        // info.page.children.
        continue;
      }
      info.entries.push_back(std::move(entry));
    }
    out.pages.push_back(std::move(info));
  }
  return out;
}

}  // namespace ofxhost
