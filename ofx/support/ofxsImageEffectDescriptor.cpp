// The effect descriptor and its clip descriptors, written during describe and
// describeInContext.
#include "ofxsEnumStrings.h"
#include "ofxsImageEffect.h"
#include "ofxsSuites.h"

namespace OFX {
namespace {

// Passed as the last argument of a property write whose refusal by the host is tolerated. Writes
// that leave it out follow the setter's default.
constexpr bool kNotRequired = false;

// OFX property sets have no boolean type, so flags are written as the integers 0 and 1.
int asInt(bool value) { return value ? 1 : 0; }

// The GPU support properties are strings.
const char* trueOrFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

// ---- ClipDescriptor

void ClipDescriptor::setLabel(const std::string& label) { _clipProps.propSetString(kOfxPropLabel, label); }

void ClipDescriptor::setLabels(const std::string& label, const std::string& shortLabel,
                               const std::string& longLabel) {
  // The plain label goes first, so if that write throws, the short and long labels are not
  // attempted.
  setLabel(label);
  _clipProps.propSetString(kOfxPropShortLabel, shortLabel, kNotRequired);
  _clipProps.propSetString(kOfxPropLongLabel, longLabel, kNotRequired);
}

void ClipDescriptor::addSupportedComponent(PixelComponentEnum component) {
  // Custom stands for any component string the mapping does not know, so it has no single name to
  // give the host. Such a component is added through the string overload.
  if (component == ePixelComponentCustom) return;
  addSupportedComponent(std::string(mapPixelComponentEnumToString(component)));
}

// Call once per component: RGBA and then Alpha makes two appends. Repeats are not filtered here.
void ClipDescriptor::addSupportedComponent(const std::string& component) {
  _clipProps.propAppendString(kOfxImageEffectPropSupportedComponents, component);
}

// Writes the clip's own property set. ImageEffectDescriptor::setTemporalClipAccess uses the same
// property name on the effect's set, and neither call changes the other.
void ClipDescriptor::setTemporalClipAccess(bool enabled) {
  _clipProps.propSetInt(kOfxImageEffectPropTemporalClipAccess, asInt(enabled));
}

void ClipDescriptor::setOptional(bool optional) {
  _clipProps.propSetInt(kOfxImageClipPropOptional, asInt(optional));
}

void ClipDescriptor::setSupportsTiles(bool supportsTiles) {
  _clipProps.propSetInt(kOfxImageEffectPropSupportsTiles, asInt(supportsTiles));
}

void ClipDescriptor::setIsMask(bool isMask) { _clipProps.propSetInt(kOfxImageClipPropIsMask, asInt(isMask)); }

void ClipDescriptor::setFieldExtraction(FieldExtractionEnum extraction) {
  _clipProps.propSetString(kOfxImageClipPropFieldExtraction, mapFieldExtractionEnumToString(extraction));
}

// ---- ImageEffectDescriptor

ImageEffectDescriptor::ImageEffectDescriptor(OfxImageEffectHandle handle) : _effectHandle(handle) {
  OfxPropertySetHandle props = nullptr;
  // Only kOfxStatOK gets past this check, so the handle stored next is one the host reported as
  // fetched. A throw here abandons the construction, and no descriptor exists afterwards.
  throwUnlessOK(Private::member(Private::effectSuite().getPropertySet)(handle, &props));
  _effectProps.propSetHandle(props);
  OfxParamSetHandle paramSet = nullptr;
  throwUnlessOK(Private::member(Private::effectSuite().getParamSet)(handle, &paramSet));
  // The ParamSetDescriptor base is built before this body runs, when the handle is not yet known,
  // so it receives it here. Parameters can be defined only after this step.
  setParamSetHandle(paramSet);
}

// Destroying _definedClips deletes the clip descriptors, so pointers returned by defineClip must
// not outlive this object.
ImageEffectDescriptor::~ImageEffectDescriptor() = default;

void ImageEffectDescriptor::setLabel(const std::string& label) {
  _effectProps.propSetString(kOfxPropLabel, label);
}

void ImageEffectDescriptor::setLabels(const std::string& label, const std::string& shortLabel,
                                      const std::string& longLabel) {
  setLabel(label);
  _effectProps.propSetString(kOfxPropShortLabel, shortLabel, kNotRequired);
  _effectProps.propSetString(kOfxPropLongLabel, longLabel, kNotRequired);
}

void ImageEffectDescriptor::setPluginGrouping(const std::string& grouping) {
  _effectProps.propSetString(kOfxImageEffectPluginPropGrouping, grouping);
}

void ImageEffectDescriptor::setPluginDescription(const std::string& description) {
  _effectProps.propSetString(kOfxPropPluginDescription, description, kNotRequired);
}

// The version is one property with four integer slots: 2, 1, 0, 7 puts major 2 at index 0, minor 1
// at index 1, micro 0 at index 2 and build 7 at index 3. The label is a separate string property.
void ImageEffectDescriptor::setVersion(int major, int minor, int micro, int build, const std::string& label) {
  _effectProps.propSetInt(kOfxPropVersion, major, 0, kNotRequired);
  _effectProps.propSetInt(kOfxPropVersion, minor, 1, kNotRequired);
  _effectProps.propSetInt(kOfxPropVersion, micro, 2, kNotRequired);
  _effectProps.propSetInt(kOfxPropVersion, build, 3, kNotRequired);
  _effectProps.propSetString(kOfxPropVersionLabel, label, kNotRequired);
}

void ImageEffectDescriptor::addSupportedContext(ContextEnum context) {
  _effectProps.propAppendString(kOfxImageEffectPropSupportedContexts, mapContextEnumToString(context));
}

// Adds one depth per call, so an effect that handles both byte and float images calls it twice.
void ImageEffectDescriptor::addSupportedBitDepth(BitDepthEnum depth) {
  _effectProps.propAppendString(kOfxImageEffectPropSupportedPixelDepths, mapBitDepthEnumToString(depth));
}

void ImageEffectDescriptor::setSingleInstance(bool enabled) {
  _effectProps.propSetInt(kOfxImageEffectPluginPropSingleInstance, asInt(enabled));
}

void ImageEffectDescriptor::setHostFrameThreading(bool enabled) {
  _effectProps.propSetInt(kOfxImageEffectPluginPropHostFrameThreading, asInt(enabled));
}

void ImageEffectDescriptor::setSupportsMultiResolution(bool enabled) {
  _effectProps.propSetInt(kOfxImageEffectPropSupportsMultiResolution, asInt(enabled));
}

void ImageEffectDescriptor::setSupportsTiles(bool enabled) {
  _effectProps.propSetInt(kOfxImageEffectPropSupportsTiles, asInt(enabled));
}

void ImageEffectDescriptor::setTemporalClipAccess(bool enabled) {
  _effectProps.propSetInt(kOfxImageEffectPropTemporalClipAccess, asInt(enabled));
}

void ImageEffectDescriptor::setRenderTwiceAlways(bool enabled) {
  _effectProps.propSetInt(kOfxImageEffectPluginPropFieldRenderTwiceAlways, asInt(enabled));
}

void ImageEffectDescriptor::setSupportsMultipleClipDepths(bool enabled) {
  _effectProps.propSetInt(kOfxImageEffectPropSupportsMultipleClipDepths, asInt(enabled));
}

void ImageEffectDescriptor::setSupportsMultipleClipPARs(bool enabled) {
  _effectProps.propSetInt(kOfxImageEffectPropSupportsMultipleClipPARs, asInt(enabled));
}

void ImageEffectDescriptor::setRenderThreadSafety(RenderSafetyEnum safety) {
  _effectProps.propSetString(kOfxImageEffectPluginRenderThreadSafety, mapRenderSafetyEnumToString(safety));
}

// Names a parameter whose changes make the host ask for the clip preferences again. Only the name
// is passed on; no reference to the descriptor is kept.
void ImageEffectDescriptor::addClipPreferencesSlaveParam(ParamDescriptor& param) {
  _effectProps.propAppendString(kOfxImageEffectPropClipPreferencesSlaveParam, param.getName());
}

// The value is the text "true" or "false", not the 0 or 1 that asInt gives the other flags.
// Buffers and images are separate properties, so enabling one says nothing about the other.
void ImageEffectDescriptor::setSupportsOpenCLBuffersRender(bool enabled) {
  _effectProps.propSetString(kOfxImageEffectPropOpenCLRenderSupported, trueOrFalse(enabled), kNotRequired);
}

void ImageEffectDescriptor::setSupportsOpenCLImagesRender(bool enabled) {
  _effectProps.propSetString(kOfxImageEffectPropOpenCLSupported, trueOrFalse(enabled), kNotRequired);
}

ClipDescriptor* ImageEffectDescriptor::defineClip(const std::string& name) {
  auto found = _definedClips.find(name);
  // A repeated name returns here without reaching clipDefine, so the host is asked once per stored
  // name and settings already made on the clip stay.
  if (found != _definedClips.end()) return found->second.get();
  OfxPropertySetHandle props = nullptr;
  // The status is not checked: a refusal leaves props NULL, and the first property
  // write on the clip then fails with the host's own answer.
  Private::member(Private::effectSuite().clipDefine)(_effectHandle, name.c_str(), &props);
  // The constructor is private and open to this class only as a friend, which std::make_unique is
  // not, hence the plain new. The unique_ptr holds the object at once, so it is freed if the
  // insertion below throws.
  std::unique_ptr<ClipDescriptor> clip(new ClipDescriptor(name, props));
  // Taken before the move, which leaves clip empty. The address stays valid as more clips are
  // added, because the map holds pointers and not the descriptors themselves.
  ClipDescriptor* result = clip.get();
  _definedClips.emplace(name, std::move(clip));
  return result;
}

}  // namespace OFX
