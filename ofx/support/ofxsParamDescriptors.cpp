// Parameter descriptors and the parameter-set descriptor that defines them.
#include <climits>

#include "ofxsEnumStrings.h"
#include "ofxsParam.h"
#include "ofxsSuites.h"

namespace OFX {
namespace {

// Named so that a call ending in it reads as optional. It belongs with the setters the header
// marks "not T".
constexpr bool kNotRequired = false;

// The property calls here have no bool form, so flags travel as the ints 0 and 1.
int asInt(bool value) { return value ? 1 : 0; }

}  // namespace

// Both pseudo-parameters carry a null property set, so only their names are of use, which is all
// addChild reads. They are built during static initialisation, so static initialisers in other
// source files must not rely on them.
DummyParamDescriptor PageParamDescriptor::gSkipRow(kOfxParamPageSkipRow);
DummyParamDescriptor PageParamDescriptor::gSkipColumn(kOfxParamPageSkipColumn);

// ---- ParamDescriptor

ParamDescriptor::ParamDescriptor(const std::string& name, ParamTypeEnum type, OfxPropertySetHandle props)
    : _paramName(name), _paramType(type), _paramProps(props) {}

void ParamDescriptor::setLabel(const std::string& label) { _paramProps.propSetString(kOfxPropLabel, label); }

void ParamDescriptor::setLabels(const std::string& label, const std::string& shortLabel,
                                const std::string& longLabel) {
  // The required label goes first: if the host refuses it, the exception leaves the short and long
  // labels unwritten.
  setLabel(label);
  _paramProps.propSetString(kOfxPropShortLabel, shortLabel, kNotRequired);
  _paramProps.propSetString(kOfxPropLongLabel, longLabel, kNotRequired);
}

void ParamDescriptor::setHint(const std::string& hint) {
  _paramProps.propSetString(kOfxParamPropHint, hint, kNotRequired);
}

void ParamDescriptor::setScriptName(const std::string& scriptName) {
  _paramProps.propSetString(kOfxParamPropScriptName, scriptName, kNotRequired);
}

void ParamDescriptor::setIsSecret(bool secret) { _paramProps.propSetInt(kOfxParamPropSecret, asInt(secret)); }

void ParamDescriptor::setEnabled(bool enabled) {
  _paramProps.propSetInt(kOfxParamPropEnabled, asInt(enabled));
}

// The link is by name only. Nothing is written to the group itself, and no pointer to it is kept.
void ParamDescriptor::setParent(const GroupParamDescriptor& group) {
  _paramProps.propSetString(kOfxParamPropParent, group.getName());
}

// ---- value descriptors

void ValueParamDescriptor::setAnimates(bool animates) {
  _paramProps.propSetInt(kOfxParamPropAnimates, asInt(animates));
}

void ValueParamDescriptor::setIsPersistant(bool persistant) {
  _paramProps.propSetInt(kOfxParamPropPersistant, asInt(persistant));
}

void ValueParamDescriptor::setEvaluateOnChange(bool evaluate) {
  _paramProps.propSetInt(kOfxParamPropEvaluateOnChange, asInt(evaluate));
}

void ValueParamDescriptor::setCanUndo(bool canUndo) {
  // The element index 0 is spelled out only to reach the required flag that follows it.
  _paramProps.propSetInt(kOfxParamPropCanUndo, asInt(canUndo), 0, kNotRequired);
}

void ValueParamDescriptor::setCacheInvalidation(CacheInvalidationEnum invalidation) {
  _paramProps.propSetString(kOfxParamPropCacheInvalidation, mapCacheInvalidationEnumToString(invalidation));
}

void BaseDoubleParamDescriptor::setDoubleType(DoubleTypeEnum type) {
  _paramProps.propSetString(kOfxParamPropDoubleType, mapDoubleTypeEnumToString(type));
}

void BaseDoubleParamDescriptor::setDefaultCoordinateSystem(DefaultCoordinateSystemEnum system) {
  _paramProps.propSetString(kOfxParamPropDefaultCoordinateSystem,
                            mapDefaultCoordinateSystemEnumToString(system));
}

void BaseDoubleParamDescriptor::setIncrement(double increment) {
  _paramProps.propSetDouble(kOfxParamPropIncrement, increment);
}

void BaseDoubleParamDescriptor::setDigits(int digits) { _paramProps.propSetInt(kOfxParamPropDigits, digits); }

void DoubleParamDescriptor::setDefault(double value) {
  _paramProps.propSetDouble(kOfxParamPropDefault, value);
}

void DoubleParamDescriptor::setRange(double min, double max) {
  // Two separate writes: a refused maximum throws with the new minimum already in place. The
  // bounds are not compared here, so the caller passes them in order.
  _paramProps.propSetDouble(kOfxParamPropMin, min);
  _paramProps.propSetDouble(kOfxParamPropMax, max);
}

void DoubleParamDescriptor::setDisplayRange(double min, double max) {
  _paramProps.propSetDouble(kOfxParamPropDisplayMin, min);
  _paramProps.propSetDouble(kOfxParamPropDisplayMax, max);
}

void DoubleParamDescriptor::setShowTimeMarker(bool show) {
  _paramProps.propSetInt(kOfxParamPropShowTimeMarker, asInt(show));
}

namespace {

// Writes one three-element property, with index 0, 1 and 2 for the first, second and third
// channel. A refusal part way throws and leaves the earlier elements written.
void setTriple(PropertySet& props, const char* property, double a, double b, double c) {
  props.propSetDouble(property, a, 0);
  props.propSetDouble(property, b, 1);
  props.propSetDouble(property, c, 2);
}

}  // namespace

void RGBParamDescriptor::setDefault(double r, double g, double b) {
  setTriple(_paramProps, kOfxParamPropDefault, r, g, b);
}

// Arguments are grouped by bound, not by channel: setRange(0, 0, 0, 1, 2, 3) gives minimum {0, 0,
// 0} and maximum {1, 2, 3}. All six are doubles, so the compiler cannot catch a mixed-up order.
void RGBParamDescriptor::setRange(double rmin, double gmin, double bmin, double rmax, double gmax,
                                  double bmax) {
  setTriple(_paramProps, kOfxParamPropMin, rmin, gmin, bmin);
  setTriple(_paramProps, kOfxParamPropMax, rmax, gmax, bmax);
}

void RGBParamDescriptor::setDisplayRange(double rmin, double gmin, double bmin, double rmax, double gmax,
                                         double bmax) {
  setTriple(_paramProps, kOfxParamPropDisplayMin, rmin, gmin, bmin);
  setTriple(_paramProps, kOfxParamPropDisplayMax, rmax, gmax, bmax);
}

void RGBParamDescriptor::setDimensionLabels(const std::string& r, const std::string& g,
                                            const std::string& b) {
  // The indices follow the channel order used by setTriple, so each label lands on its own
  // channel.
  _paramProps.propSetString(kOfxParamPropDimensionLabel, r, 0);
  _paramProps.propSetString(kOfxParamPropDimensionLabel, g, 1);
  _paramProps.propSetString(kOfxParamPropDimensionLabel, b, 2);
}

// Double and RGB descriptors write doubles to this same property name; the setter has to match the
// parameter's kind.
void IntParamDescriptor::setDefault(int value) { _paramProps.propSetInt(kOfxParamPropDefault, value); }

void IntParamDescriptor::setRange(int min, int max) {
  _paramProps.propSetInt(kOfxParamPropMin, min);
  _paramProps.propSetInt(kOfxParamPropMax, max);
}

void IntParamDescriptor::setDisplayRange(int min, int max) {
  _paramProps.propSetInt(kOfxParamPropDisplayMin, min);
  _paramProps.propSetInt(kOfxParamPropDisplayMax, max);
}

void BooleanParamDescriptor::setDefault(bool value) {
  _paramProps.propSetInt(kOfxParamPropDefault, asInt(value));
}

// Counts from 0 in the order of appendOption calls: after three options the usable values are 0 to
// 2. The index is not checked here.
void ChoiceParamDescriptor::setDefault(int index) { _paramProps.propSetInt(kOfxParamPropDefault, index); }

void ChoiceParamDescriptor::appendOption(const std::string& option, const std::string& label, int order) {
  // The current option count is the next free slot: with two options present, the new one goes to
  // index 2. It is read before the write because the order below must use the same index.
  const int index = _paramProps.propGetDimension(kOfxParamPropChoiceOption);
  _paramProps.propSetString(kOfxParamPropChoiceOption, option, index);
  if (!label.empty()) {
    // The options' explanations live in the hint, one line per labelled option.
    std::string hint = _paramProps.propGetString(kOfxParamPropHint, 0, kNotRequired);
    // The newline only separates entries: hint "Mode", option "Fast" and label "low quality" give
    // "Mode", then "Fast: low quality" on the next line. An empty hint gets no blank first line.
    if (!hint.empty()) hint += '\n';
    hint += option + ": " + label;
    // This replaces the whole hint with the extended text. A later setHint by the plug-in would
    // drop the option lines, so set the general hint before appending options.
    setHint(hint);
  }
  // INT_MIN means no order was given, which leaves 0 and negative numbers usable as real orders.
  if (order != INT_MIN) _paramProps.propSetInt(kOfxParamPropChoiceOrder, order, index, kNotRequired);
}

int ChoiceParamDescriptor::getNOptions() { return _paramProps.propGetDimension(kOfxParamPropChoiceOption); }

// After this the next appendOption starts again at index 0. Lines already added to the hint stay,
// as does the default index.
void ChoiceParamDescriptor::resetOptions() {
  _paramProps.propReset(kOfxParamPropChoiceOption);
  // Cleared too, so that an old order does not attach to a new option at the same index.
  _paramProps.propReset(kOfxParamPropChoiceOrder, kNotRequired);
}

void GroupParamDescriptor::setOpen(bool open) {
  _paramProps.propSetInt(kOfxParamPropGroupOpen, asInt(open), 0, kNotRequired);
}

// Passing the name alone lets gSkipRow and gSkipColumn go through the same path as real
// parameters.
void PageParamDescriptor::addChild(const ParamDescriptor& child) {
  _paramProps.propAppendString(kOfxParamPropPageChild, child.getName());
}

// ---- ParamSetDescriptor

ParamSetDescriptor::~ParamSetDescriptor() = default;

// The set keeps ownership, so callers must not delete the result. An unknown name gives nullptr.
ParamDescriptor* ParamSetDescriptor::getParamDescriptor(const std::string& name) const {
  auto found = _definedParams.find(name);
  return found == _definedParams.end() ? nullptr : found->second.get();
}

// Pages are listed in the order of the calls. The parameter set handle must have been set
// beforehand.
void ParamSetDescriptor::setPageParamOrder(PageParamDescriptor& page) {
  OfxPropertySetHandle props = nullptr;
  throwUnlessOK(Private::member(Private::parameterSuite().paramSetGetPropertySet)(_paramSetHandle, &props));
  PropertySet(props).propAppendString(kOfxPluginPropParamPageOrder, page.getName());
}

// Descriptor and type must name the same kind, because the cast below relies on the stored type
// alone. The define functions below fix each pair.
template <class Descriptor>
Descriptor* ParamSetDescriptor::defineParam(const std::string& name, ParamTypeEnum type) {
  // Looking up first means the host is not asked to define the same name twice.
  if (ParamDescriptor* existing = getParamDescriptor(name)) {
    // After defineDoubleParam("size"), defineIntParam("size") returns nullptr, so callers reusing
    // a name must check.
    return existing->getType() == type ? static_cast<Descriptor*>(existing) : nullptr;
  }
  OfxPropertySetHandle props = nullptr;
  // A refusal throws before anything is stored, leaving the map unchanged.
  throwUnlessOK(Private::member(Private::parameterSuite().paramDefine)(
      _paramSetHandle, mapParamTypeEnumToString(type), name.c_str(), &props));
  // The constructors are private and befriend this class, so std::make_unique could not call them.
  std::unique_ptr<Descriptor> descriptor(new Descriptor(name, props));
  // Taken before the move empties the pointer. The descriptor itself stays put as the map grows,
  // so the result remains valid for the life of the set.
  Descriptor* result = descriptor.get();
  _definedParams.emplace(name, std::move(descriptor));
  return result;
}

IntParamDescriptor* ParamSetDescriptor::defineIntParam(const std::string& name) {
  return defineParam<IntParamDescriptor>(name, eIntParam);
}

DoubleParamDescriptor* ParamSetDescriptor::defineDoubleParam(const std::string& name) {
  return defineParam<DoubleParamDescriptor>(name, eDoubleParam);
}

RGBParamDescriptor* ParamSetDescriptor::defineRGBParam(const std::string& name) {
  return defineParam<RGBParamDescriptor>(name, eRGBParam);
}

BooleanParamDescriptor* ParamSetDescriptor::defineBooleanParam(const std::string& name) {
  return defineParam<BooleanParamDescriptor>(name, eBooleanParam);
}

ChoiceParamDescriptor* ParamSetDescriptor::defineChoiceParam(const std::string& name) {
  return defineParam<ChoiceParamDescriptor>(name, eChoiceParam);
}

// The result is what other descriptors take in setParent.
GroupParamDescriptor* ParamSetDescriptor::defineGroupParam(const std::string& name) {
  return defineParam<GroupParamDescriptor>(name, eGroupParam);
}

// Defining a page leaves it empty: addChild fills it and setPageParamOrder places it among the
// pages.
PageParamDescriptor* ParamSetDescriptor::definePageParam(const std::string& name) {
  return defineParam<PageParamDescriptor>(name, ePageParam);
}

PushButtonParamDescriptor* ParamSetDescriptor::definePushButtonParam(const std::string& name) {
  return defineParam<PushButtonParamDescriptor>(name, ePushButtonParam);
}

}  // namespace OFX
