// Parameter instances and the parameter set that fetches them. Values travel through
// the suite's variadic calls, so every argument is passed as the host reads it:
// doubles as double, booleans and indices as int.
#include "ofxsEnumStrings.h"
#include "ofxsParam.h"
#include "ofxsSuites.h"

namespace OFX {
namespace {

// Wraps the host's parameters in typed objects: values, keys, derivatives and integrals go through
// the parameter suite, while labels, ranges, defaults and flags live in the parameter's property
// set. ParamSet asks the host for a parameter by name on first request, makes the object that fits
// the type the host reports and keeps it in _fetchedParams, so later fetches return the same
// pointer. Suite members pass through Private::member, which throws when the host left one null.
// The suite is looked up again for each call, so a value call made before a successful load
// throws.
const OfxParameterSuiteV1& suite() { return Private::parameterSuite(); }

// Gives exactly 0 or 1, the form in which flags reach both the int properties and the variadic
// value calls.
int asInt(bool value) { return value ? 1 : 0; }

}  // namespace

// ---- Param

Param::Param(const std::string& name, ParamTypeEnum type, OfxParamHandle handle, OfxPropertySetHandle props)
    : _paramName(name), _paramType(type), _paramHandle(handle), _paramProps(props) {}

void Param::setLabel(const std::string& label) { _paramProps.propSetString(kOfxPropLabel, label); }
void Param::setHint(const std::string& hint) { _paramProps.propSetString(kOfxParamPropHint, hint); }
void Param::setEnabled(bool enabled) { _paramProps.propSetInt(kOfxParamPropEnabled, asInt(enabled)); }
void Param::setIsSecret(bool secret) { _paramProps.propSetInt(kOfxParamPropSecret, asInt(secret)); }
std::string Param::getLabel() const { return _paramProps.propGetString(kOfxPropLabel); }
std::string Param::getHint() const { return _paramProps.propGetString(kOfxParamPropHint); }
std::string Param::getScriptName() const { return _paramProps.propGetString(kOfxParamPropScriptName); }
// Any non-zero int from the host counts as true, not just the 1 that setEnabled writes.
bool Param::getIsEnable() const { return _paramProps.propGetInt(kOfxParamPropEnabled) != 0; }
bool Param::getIsSecret() const { return _paramProps.propGetInt(kOfxParamPropSecret) != 0; }

// ---- ValueParam

unsigned int ValueParam::getNumKeys() {
  unsigned int keys = 0;
  throwSuiteStatusException(Private::member(suite().paramGetNumKeys)(_paramHandle, &keys));
  return keys;
}

double ValueParam::getKeyTime(int nthKey) {
  // The suite takes the index as unsigned, so -1 would arrive as a huge positive number; negative
  // values are refused before the cast. An index past the last key is not checked here and is left
  // to the host's status.
  if (nthKey < 0) throw Exception::Suite(kOfxStatErrBadIndex);
  double t = 0.0;
  throwSuiteStatusException(
      Private::member(suite().paramGetKeyTime)(_paramHandle, static_cast<unsigned int>(nthKey), &t));
  return t;
}

void ValueParam::deleteAllKeys() {
  throwSuiteStatusException(Private::member(suite().paramDeleteAllKeys)(_paramHandle));
}

bool ValueParam::getIsAnimating() const { return _paramProps.propGetInt(kOfxParamPropIsAnimating) != 0; }
bool ValueParam::getIsAutoKeying() const { return _paramProps.propGetInt(kOfxParamPropIsAutoKeying) != 0; }

// ---- BooleanParam

void BooleanParam::getValue(bool& value) {
  // The host writes a boolean as an int. Handing it the address of a bool would let it write past
  // a one-byte variable, so an int takes the result and is converted afterwards.
  int v = 0;
  throwSuiteStatusException(Private::member(suite().paramGetValue)(_paramHandle, &v));
  // Assigned after the status check, so when that throws, the caller's variable keeps its old
  // value.
  value = v != 0;
}

bool BooleanParam::getValue() {
  bool value = false;
  getValue(value);
  return value;
}

void BooleanParam::getValueAtTime(double t, bool& value) {
  int v = 0;
  // The time goes before the output pointer. Variadic arguments get no conversion to the type the
  // host expects, so t has to be a double already; an int in its place would be misread.
  throwSuiteStatusException(Private::member(suite().paramGetValueAtTime)(_paramHandle, t, &v));
  value = v != 0;
}

bool BooleanParam::getValueAtTime(double t) {
  bool value = false;
  getValueAtTime(t, value);
  return value;
}

void BooleanParam::setValue(bool value) {
  // A bool would be promoted to int in a variadic call anyway; asInt makes the type that the host
  // reads explicit.
  throwSuiteStatusException(Private::member(suite().paramSetValue)(_paramHandle, asInt(value)));
}

void BooleanParam::setValueAtTime(double t, bool value) {
  throwSuiteStatusException(Private::member(suite().paramSetValueAtTime)(_paramHandle, t, asInt(value)));
}

bool BooleanParam::getDefault() const { return _paramProps.propGetInt(kOfxParamPropDefault) != 0; }

// ---- ChoiceParam

void ChoiceParam::getValue(int& value) {
  // An int is what the host writes for a choice, so the caller's variable is passed directly, with
  // no temporary as in BooleanParam. It may therefore have changed even when the status check
  // throws.
  throwSuiteStatusException(Private::member(suite().paramGetValue)(_paramHandle, &value));
}

void ChoiceParam::getValueAtTime(double t, int& value) {
  throwSuiteStatusException(Private::member(suite().paramGetValueAtTime)(_paramHandle, t, &value));
}

void ChoiceParam::setValue(int value) {
  // The index is passed on as given, without a comparison against getNOptions; valid values run
  // from 0 to getNOptions() - 1.
  throwSuiteStatusException(Private::member(suite().paramSetValue)(_paramHandle, value));
}

void ChoiceParam::setValueAtTime(double t, int value) {
  throwSuiteStatusException(Private::member(suite().paramSetValueAtTime)(_paramHandle, t, value));
}

// The options are the elements of one string property, so its dimension is the number of choices.
int ChoiceParam::getNOptions() const { return _paramProps.propGetDimension(kOfxParamPropChoiceOption); }

void ChoiceParam::getDefault(int& value) const { value = _paramProps.propGetInt(kOfxParamPropDefault); }

// ---- double parameters

void BaseDoubleParam::setIncrement(double increment) {
  _paramProps.propSetDouble(kOfxParamPropIncrement, increment);
}
void BaseDoubleParam::setDigits(int digits) { _paramProps.propSetInt(kOfxParamPropDigits, digits); }

void DoubleParam::getValue(double& value) {
  throwSuiteStatusException(Private::member(suite().paramGetValue)(_paramHandle, &value));
}

double DoubleParam::getValue() {
  // The start value is what the caller gets if the host reports success without writing anything.
  double value = 0.0;
  getValue(value);
  return value;
}

void DoubleParam::getValueAtTime(double t, double& value) {
  throwSuiteStatusException(Private::member(suite().paramGetValueAtTime)(_paramHandle, t, &value));
}

double DoubleParam::getValueAtTime(double t) {
  double value = 0.0;
  getValueAtTime(t, value);
  return value;
}

void DoubleParam::setValue(double value) {
  // The parameter type has already made value a double, so a caller may pass an int or float to
  // this method even though the variadic call behind it could not take an int.
  throwSuiteStatusException(Private::member(suite().paramSetValue)(_paramHandle, value));
}

void DoubleParam::setValueAtTime(double t, double value) {
  throwSuiteStatusException(Private::member(suite().paramSetValueAtTime)(_paramHandle, t, value));
}

double DoubleParam::getDefault() const { return _paramProps.propGetDouble(kOfxParamPropDefault); }

void DoubleParam::getRange(double& min, double& max) const {
  // The two limits are separate property reads. If the second one throws, min has already been
  // overwritten while max has not.
  min = _paramProps.propGetDouble(kOfxParamPropMin);
  max = _paramProps.propGetDouble(kOfxParamPropMax);
}

void DoubleParam::getDisplayRange(double& min, double& max) const {
  // The display limits are properties of their own, apart from the limits that getRange reads, so
  // neither pair can stand in for the other.
  min = _paramProps.propGetDouble(kOfxParamPropDisplayMin);
  max = _paramProps.propGetDouble(kOfxParamPropDisplayMax);
}

double DoubleParam::differentiate(double t) {
  double value = 0.0;
  // The host works out the slope at t from its own animation curve; a single output pointer is
  // enough because the parameter has one component.
  throwSuiteStatusException(Private::member(suite().paramGetDerivative)(_paramHandle, t, &value));
  return value;
}

double DoubleParam::integrate(double t1, double t2) {
  double value = 0.0;
  // The bounds are passed in the order given, with no swap or check when t1 is greater than t2.
  throwSuiteStatusException(Private::member(suite().paramGetIntegral)(_paramHandle, t1, t2, &value));
  return value;
}

// ---- RGBParam

void RGBParam::getValue(double& r, double& g, double& b) {
  // The host takes one pointer per component from the argument list, so exactly three doubles must
  // follow, in the order r, g, b. With fewer it would write through whatever it found in place of
  // the missing pointer.
  throwSuiteStatusException(Private::member(suite().paramGetValue)(_paramHandle, &r, &g, &b));
}

void RGBParam::getValueAtTime(double t, double& r, double& g, double& b) {
  throwSuiteStatusException(Private::member(suite().paramGetValueAtTime)(_paramHandle, t, &r, &g, &b));
}

void RGBParam::setValue(double r, double g, double b) {
  // All three components go in one call, so the host sees one change of colour and not three
  // separate edits.
  throwSuiteStatusException(Private::member(suite().paramSetValue)(_paramHandle, r, g, b));
}

void RGBParam::setValueAtTime(double t, double r, double g, double b) {
  throwSuiteStatusException(Private::member(suite().paramSetValueAtTime)(_paramHandle, t, r, g, b));
}

void RGBParam::getDefault(double& r, double& g, double& b) const {
  // The default is a single property with three elements; indices 0, 1 and 2 are red, green and
  // blue.
  r = _paramProps.propGetDouble(kOfxParamPropDefault, 0);
  g = _paramProps.propGetDouble(kOfxParamPropDefault, 1);
  b = _paramProps.propGetDouble(kOfxParamPropDefault, 2);
}

// ---- IntParam

void IntParam::getValue(int& value) {
  throwSuiteStatusException(Private::member(suite().paramGetValue)(_paramHandle, &value));
}

int IntParam::getValue() {
  int value = 0;
  getValue(value);
  return value;
}

void IntParam::getValueAtTime(double t, int& value) {
  throwSuiteStatusException(Private::member(suite().paramGetValueAtTime)(_paramHandle, t, &value));
}

int IntParam::getValueAtTime(double t) {
  int value = 0;
  getValueAtTime(t, value);
  return value;
}

void IntParam::setValue(int value) {
  throwSuiteStatusException(Private::member(suite().paramSetValue)(_paramHandle, value));
}

void IntParam::setValueAtTime(double t, int value) {
  throwSuiteStatusException(Private::member(suite().paramSetValueAtTime)(_paramHandle, t, value));
}

int IntParam::getDefault() const { return _paramProps.propGetInt(kOfxParamPropDefault); }

void IntParam::getRange(int& min, int& max) const {
  // The limits of an integer parameter are int properties, so they are read with propGetInt,
  // unlike the double reads in DoubleParam.
  min = _paramProps.propGetInt(kOfxParamPropMin);
  max = _paramProps.propGetInt(kOfxParamPropMax);
}

void IntParam::getDisplayRange(int& min, int& max) const {
  min = _paramProps.propGetInt(kOfxParamPropDisplayMin);
  max = _paramProps.propGetInt(kOfxParamPropDisplayMax);
}

bool GroupParam::getIsOpen() const { return _paramProps.propGetInt(kOfxParamPropGroupOpen) != 0; }

// ---- ParamSet

ParamSet::~ParamSet() = default;

// Maps the type to the class of the new object. fetchParam casts on the strength of this mapping,
// so each enum value here must create the same class that its typed fetch method names.
std::unique_ptr<Param> ParamSet::makeParam(const std::string& name, ParamTypeEnum type, OfxParamHandle handle,
                                           OfxPropertySetHandle props) const {
  switch (type) {
    case eIntParam:
      return std::unique_ptr<Param>(new IntParam(name, type, handle, props));
    case eDoubleParam:
      return std::unique_ptr<Param>(new DoubleParam(name, type, handle, props));
    case eRGBParam:
      return std::unique_ptr<Param>(new RGBParam(name, type, handle, props));
    case eBooleanParam:
      return std::unique_ptr<Param>(new BooleanParam(name, type, handle, props));
    case eChoiceParam:
      return std::unique_ptr<Param>(new ChoiceParam(name, type, handle, props));
    case eGroupParam:
      return std::unique_ptr<Param>(new GroupParam(name, type, handle, props));
    case ePageParam:
      return std::unique_ptr<Param>(new PageParam(name, type, handle, props));
    case ePushButtonParam:
      return std::unique_ptr<Param>(new PushButtonParam(name, type, handle, props));
    default:
      // Types without a class of their own still get a base Param, so getParam works for them,
      // while the typed fetch methods reject them on the type comparison.
      return std::unique_ptr<Param>(new Param(name, type, handle, props));
  }
}

Param* ParamSet::getParam(const std::string& name) const {
  // A name that was fetched before is answered from the map without asking the host. The map keeps
  // ownership, so callers must not delete the pointer or use it after the set is gone.
  auto found = _fetchedParams.find(name);
  if (found != _fetchedParams.end()) return found->second.get();
  OfxParamHandle handle = nullptr;
  OfxPropertySetHandle propsHandle = nullptr;
  throwUnlessOK(
      Private::member(suite().paramGetHandle)(_paramSetHandle, name.c_str(), &handle, &propsHandle));
  // A host can report success and still leave a handle null; this stops before a property set is
  // built on it.
  if (!handle || !propsHandle) throw Exception::Suite(kOfxStatErrBadHandle);
  // The type comes from the host and not from the caller's expectation, so the stored object is
  // right even if the first fetch asked for the wrong type.
  const ParamTypeEnum type = mapStrToParamTypeEnum(PropertySet(propsHandle).propGetString(kOfxParamPropType));
  std::unique_ptr<Param> param = makeParam(name, type, handle, propsHandle);
  // The raw pointer is taken before the move, which leaves param empty. The map is filled last, so
  // a fetch that throws earlier stores nothing and the next call asks the host again.
  Param* result = param.get();
  _fetchedParams.emplace(name, std::move(param));
  return result;
}

bool ParamSet::paramExists(const std::string& name) const {
  // A stored parameter is known to exist. Otherwise the host is asked, but no object is made and a
  // refusal gives false instead of an exception; a missing suite or suite member still throws.
  if (_fetchedParams.count(name) != 0) return true;
  OfxParamHandle handle = nullptr;
  OfxPropertySetHandle props = nullptr;
  return Private::member(suite().paramGetHandle)(_paramSetHandle, name.c_str(), &handle, &props) ==
         kOfxStatOK;
}

template <class ParamClass>
ParamClass* ParamSet::fetchParam(const std::string& name, ParamTypeEnum type) const {
  Param* param = getParam(name);
  // Asking fetchIntParam for a choice parameter throws TypeRequest here, but the ChoiceParam stays
  // in the map, and a later fetchChoiceParam returns it.
  if (param->getType() != type) {
    throw Exception::TypeRequest(
        ("parameter '" + name + "' is not of type " + mapParamTypeEnumToString(type)).c_str());
  }
  // The cast has no run-time check; it relies on the comparison above and on makeParam having
  // built this class for this type.
  return static_cast<ParamClass*>(param);
}

IntParam* ParamSet::fetchIntParam(const std::string& name) const {
  return fetchParam<IntParam>(name, eIntParam);
}

DoubleParam* ParamSet::fetchDoubleParam(const std::string& name) const {
  return fetchParam<DoubleParam>(name, eDoubleParam);
}

RGBParam* ParamSet::fetchRGBParam(const std::string& name) const {
  return fetchParam<RGBParam>(name, eRGBParam);
}

BooleanParam* ParamSet::fetchBooleanParam(const std::string& name) const {
  return fetchParam<BooleanParam>(name, eBooleanParam);
}

ChoiceParam* ParamSet::fetchChoiceParam(const std::string& name) const {
  return fetchParam<ChoiceParam>(name, eChoiceParam);
}

GroupParam* ParamSet::fetchGroupParam(const std::string& name) const {
  return fetchParam<GroupParam>(name, eGroupParam);
}

PageParam* ParamSet::fetchPageParam(const std::string& name) const {
  return fetchParam<PageParam>(name, ePageParam);
}

PushButtonParam* ParamSet::fetchPushButtonParam(const std::string& name) const {
  return fetchParam<PushButtonParam>(name, ePushButtonParam);
}

void ParamSet::beginEditBlock(const std::string& name) {
  // Each call needs a matching endEditBlock. Nothing here closes the block by itself, so a caller
  // must also end it when an edit in between throws.
  throwSuiteStatusException(Private::member(suite().paramEditBegin)(_paramSetHandle, name.c_str()));
}

void ParamSet::endEditBlock() {
  throwSuiteStatusException(Private::member(suite().paramEditEnd)(_paramSetHandle));
}

}  // namespace OFX
