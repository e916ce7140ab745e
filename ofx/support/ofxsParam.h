// Parameters: the descriptor classes used while describing an effect and the instance
// classes an effect reads and writes, plus the sets that define and fetch them.
#pragma once

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "ofxsCore.h"

namespace OFX {

enum ParamTypeEnum {
  eDummyParam,
  eStringParam,
  eIntParam,
  eInt2DParam,
  eInt3DParam,
  eDoubleParam,
  eDouble2DParam,
  eDouble3DParam,
  eRGBParam,
  eRGBAParam,
  eBooleanParam,
  eChoiceParam,
  eStrChoiceParam,
  eCustomParam,
  eGroupParam,
  ePageParam,
  ePushButtonParam,
  eParametricParam
};

enum CacheInvalidationEnum {
  eCacheInvalidateValueChange,
  eCacheInvalidateValueChangeToEnd,
  eCacheInvalidateValueAll
};

enum DoubleTypeEnum {
  eDoubleTypePlain,
  eDoubleTypeAngle,
  eDoubleTypeScale,
  eDoubleTypeTime,
  eDoubleTypeAbsoluteTime,
  eDoubleTypeX,
  eDoubleTypeXAbsolute,
  eDoubleTypeY,
  eDoubleTypeYAbsolute,
  eDoubleTypeXY,
  eDoubleTypeXYAbsolute
};

enum DefaultCoordinateSystemEnum { eCoordinatesCanonical, eCoordinatesNormalised };

class ParamSetDescriptor;
class GroupParamDescriptor;

// ---------------------------------------------------------------------------------------
// Descriptors. Created only by ParamSetDescriptor::define...Param, which owns them.
// Setters marked "not T" ignore a host refusal; every other setter throws on one.

class ParamDescriptor {
 public:
  ParamDescriptor(const ParamDescriptor&) = delete;
  ParamDescriptor& operator=(const ParamDescriptor&) = delete;
  virtual ~ParamDescriptor() = default;

  const std::string& getName() const { return _paramName; }
  ParamTypeEnum getType() const { return _paramType; }
  PropertySet& getPropertySet() { return _paramProps; }

  void setLabel(const std::string& label);
  // The label is T; the short and long labels are not.
  void setLabels(const std::string& label, const std::string& shortLabel, const std::string& longLabel);
  void setHint(const std::string& hint);              // not T
  void setScriptName(const std::string& scriptName);  // not T
  void setIsSecret(bool secret);
  void setEnabled(bool enabled);
  // Writes the group's name to OfxParamPropParent.
  void setParent(const GroupParamDescriptor& group);

 protected:
  ParamDescriptor(const std::string& name, ParamTypeEnum type, OfxPropertySetHandle props);

  std::string _paramName;
  ParamTypeEnum _paramType;
  PropertySet _paramProps;
};

// Stands for a page-layout pseudo-name (skip row, skip column); has no properties.
class DummyParamDescriptor : public ParamDescriptor {
 public:
  explicit DummyParamDescriptor(const std::string& name) : ParamDescriptor(name, eDummyParam, nullptr) {}
};

class ValueParamDescriptor : public ParamDescriptor {
 public:
  void setAnimates(bool animates);
  void setIsPersistant(bool persistant);
  void setEvaluateOnChange(bool evaluate);
  void setCanUndo(bool canUndo);  // not T
  void setCacheInvalidation(CacheInvalidationEnum invalidation);

 protected:
  using ParamDescriptor::ParamDescriptor;
};

class BaseDoubleParamDescriptor : public ValueParamDescriptor {
 public:
  void setDoubleType(DoubleTypeEnum type);
  void setDefaultCoordinateSystem(DefaultCoordinateSystemEnum system);
  void setIncrement(double increment);
  void setDigits(int digits);

 protected:
  using ValueParamDescriptor::ValueParamDescriptor;
};

class DoubleParamDescriptor : public BaseDoubleParamDescriptor {
 public:
  void setDefault(double value);
  void setRange(double min, double max);
  void setDisplayRange(double min, double max);
  void setShowTimeMarker(bool show);

 private:
  friend class ParamSetDescriptor;
  DoubleParamDescriptor(const std::string& name, OfxPropertySetHandle props)
      : BaseDoubleParamDescriptor(name, eDoubleParam, props) {}
};

class RGBParamDescriptor : public ValueParamDescriptor {
 public:
  void setDefault(double r, double g, double b);
  void setRange(double rmin, double gmin, double bmin, double rmax, double gmax, double bmax);
  void setDisplayRange(double rmin, double gmin, double bmin, double rmax, double gmax, double bmax);
  void setDimensionLabels(const std::string& r, const std::string& g, const std::string& b);

 private:
  friend class ParamSetDescriptor;
  RGBParamDescriptor(const std::string& name, OfxPropertySetHandle props)
      : ValueParamDescriptor(name, eRGBParam, props) {}
};

class IntParamDescriptor : public ValueParamDescriptor {
 public:
  void setDefault(int value);
  void setRange(int min, int max);
  void setDisplayRange(int min, int max);

 private:
  friend class ParamSetDescriptor;
  IntParamDescriptor(const std::string& name, OfxPropertySetHandle props)
      : ValueParamDescriptor(name, eIntParam, props) {}
};

class BooleanParamDescriptor : public ValueParamDescriptor {
 public:
  void setDefault(bool value);

 private:
  friend class ParamSetDescriptor;
  BooleanParamDescriptor(const std::string& name, OfxPropertySetHandle props)
      : ValueParamDescriptor(name, eBooleanParam, props) {}
};

class ChoiceParamDescriptor : public ValueParamDescriptor {
 public:
  void setDefault(int index);
  // Appends an option. A non-empty label is added to the hint as "option: label"; an
  // order other than INT_MIN sets the option's UI order (not T).
  void appendOption(const std::string& option, const std::string& label = "", int order = INT_MIN);
  int getNOptions();
  void resetOptions();

 private:
  friend class ParamSetDescriptor;
  ChoiceParamDescriptor(const std::string& name, OfxPropertySetHandle props)
      : ValueParamDescriptor(name, eChoiceParam, props) {}
};

class GroupParamDescriptor : public ParamDescriptor {
 public:
  void setOpen(bool open);  // not T

 private:
  friend class ParamSetDescriptor;
  GroupParamDescriptor(const std::string& name, OfxPropertySetHandle props)
      : ParamDescriptor(name, eGroupParam, props) {}
};

class PageParamDescriptor : public ParamDescriptor {
 public:
  // Appends the child's name (or a skip pseudo-name) to OfxParamPropPageChild.
  void addChild(const ParamDescriptor& child);

  static DummyParamDescriptor gSkipRow;
  static DummyParamDescriptor gSkipColumn;

 private:
  friend class ParamSetDescriptor;
  PageParamDescriptor(const std::string& name, OfxPropertySetHandle props)
      : ParamDescriptor(name, ePageParam, props) {}
};

class PushButtonParamDescriptor : public ParamDescriptor {
 private:
  friend class ParamSetDescriptor;
  PushButtonParamDescriptor(const std::string& name, OfxPropertySetHandle props)
      : ParamDescriptor(name, ePushButtonParam, props) {}
};

// Defines parameters on a descriptor's parameter set and owns their descriptors.
// Defining a name again with the same type returns the existing descriptor; with a
// different type it returns nullptr. A host refusal of paramDefine throws.
class ParamSetDescriptor {
 public:
  ParamSetDescriptor(const ParamSetDescriptor&) = delete;
  ParamSetDescriptor& operator=(const ParamSetDescriptor&) = delete;
  virtual ~ParamSetDescriptor();

  ParamDescriptor* getParamDescriptor(const std::string& name) const;
  // Appends the page to OfxPluginPropParamPageOrder.
  void setPageParamOrder(PageParamDescriptor& page);

  IntParamDescriptor* defineIntParam(const std::string& name);
  DoubleParamDescriptor* defineDoubleParam(const std::string& name);
  RGBParamDescriptor* defineRGBParam(const std::string& name);
  BooleanParamDescriptor* defineBooleanParam(const std::string& name);
  ChoiceParamDescriptor* defineChoiceParam(const std::string& name);
  GroupParamDescriptor* defineGroupParam(const std::string& name);
  PageParamDescriptor* definePageParam(const std::string& name);
  PushButtonParamDescriptor* definePushButtonParam(const std::string& name);

 protected:
  ParamSetDescriptor() = default;
  void setParamSetHandle(OfxParamSetHandle handle) { _paramSetHandle = handle; }

 private:
  template <class Descriptor>
  Descriptor* defineParam(const std::string& name, ParamTypeEnum type);

  OfxParamSetHandle _paramSetHandle = nullptr;
  std::map<std::string, std::unique_ptr<ParamDescriptor>> _definedParams;
};

// ---------------------------------------------------------------------------------------
// Instances. Fetched through ParamSet, which owns them. Every getter and setter calls the
// parameter suite and passes a failed status through throwSuiteStatusException.

class ParamSet;

class Param {
 public:
  Param(const Param&) = delete;
  Param& operator=(const Param&) = delete;
  virtual ~Param() = default;

  const std::string& getName() const { return _paramName; }
  ParamTypeEnum getType() const { return _paramType; }
  OfxParamHandle getHandle() const { return _paramHandle; }
  PropertySet& getPropertySet() { return _paramProps; }

  void setLabel(const std::string& label);
  void setHint(const std::string& hint);
  void setEnabled(bool enabled);
  void setIsSecret(bool secret);
  std::string getLabel() const;
  std::string getHint() const;
  std::string getScriptName() const;
  bool getIsEnable() const;
  bool getIsSecret() const;

 protected:
  friend class ParamSet;
  Param(const std::string& name, ParamTypeEnum type, OfxParamHandle handle, OfxPropertySetHandle props);

  std::string _paramName;
  ParamTypeEnum _paramType;
  OfxParamHandle _paramHandle;
  PropertySet _paramProps;
};

class ValueParam : public Param {
 public:
  unsigned int getNumKeys();
  double getKeyTime(int nthKey);
  void deleteAllKeys();
  bool getIsAnimating() const;
  bool getIsAutoKeying() const;

 protected:
  using Param::Param;
};

class BooleanParam : public ValueParam {
 public:
  void getValue(bool& value);
  bool getValue();
  void getValueAtTime(double t, bool& value);
  bool getValueAtTime(double t);
  void setValue(bool value);
  void setValueAtTime(double t, bool value);
  bool getDefault() const;

 private:
  friend class ParamSet;
  using ValueParam::ValueParam;
};

// Option indices only: there is deliberately no value-returning getValue.
class ChoiceParam : public ValueParam {
 public:
  void getValue(int& value);
  void getValueAtTime(double t, int& value);
  void setValue(int value);
  void setValueAtTime(double t, int value);
  int getNOptions() const;
  void getDefault(int& value) const;

 private:
  friend class ParamSet;
  using ValueParam::ValueParam;
};

class BaseDoubleParam : public ValueParam {
 public:
  void setIncrement(double increment);
  void setDigits(int digits);

 protected:
  using ValueParam::ValueParam;
};

class DoubleParam : public BaseDoubleParam {
 public:
  void getValue(double& value);
  double getValue();
  void getValueAtTime(double t, double& value);
  double getValueAtTime(double t);
  void setValue(double value);
  void setValueAtTime(double t, double value);
  double getDefault() const;
  void getRange(double& min, double& max) const;
  void getDisplayRange(double& min, double& max) const;
  double differentiate(double t);
  double integrate(double t1, double t2);

 private:
  friend class ParamSet;
  using BaseDoubleParam::BaseDoubleParam;
};

// Three channels read and written together; there are no value-returning overloads.
class RGBParam : public ValueParam {
 public:
  void getValue(double& r, double& g, double& b);
  void getValueAtTime(double t, double& r, double& g, double& b);
  void setValue(double r, double g, double b);
  void setValueAtTime(double t, double r, double g, double b);
  void getDefault(double& r, double& g, double& b) const;

 private:
  friend class ParamSet;
  using ValueParam::ValueParam;
};

class IntParam : public ValueParam {
 public:
  void getValue(int& value);
  int getValue();
  void getValueAtTime(double t, int& value);
  int getValueAtTime(double t);
  void setValue(int value);
  void setValueAtTime(double t, int value);
  int getDefault() const;
  void getRange(int& min, int& max) const;
  void getDisplayRange(int& min, int& max) const;

 private:
  friend class ParamSet;
  using ValueParam::ValueParam;
};

class GroupParam : public Param {
 public:
  bool getIsOpen() const;

 private:
  friend class ParamSet;
  using Param::Param;
};

class PageParam : public Param {
 private:
  friend class ParamSet;
  using Param::Param;
};

class PushButtonParam : public Param {
 private:
  friend class ParamSet;
  using Param::Param;
};

// Fetches parameter instances by name and owns them. A fetch with the wrong type throws
// Exception::TypeRequest; results are cached per name.
class ParamSet {
 public:
  ParamSet(const ParamSet&) = delete;
  ParamSet& operator=(const ParamSet&) = delete;
  virtual ~ParamSet();

  bool paramExists(const std::string& name) const;
  // Any type; a type outside the classes above comes back as a plain Param.
  Param* getParam(const std::string& name) const;

  IntParam* fetchIntParam(const std::string& name) const;
  DoubleParam* fetchDoubleParam(const std::string& name) const;
  RGBParam* fetchRGBParam(const std::string& name) const;
  BooleanParam* fetchBooleanParam(const std::string& name) const;
  ChoiceParam* fetchChoiceParam(const std::string& name) const;
  GroupParam* fetchGroupParam(const std::string& name) const;
  PageParam* fetchPageParam(const std::string& name) const;
  PushButtonParam* fetchPushButtonParam(const std::string& name) const;

  // Groups the sets made until endEditBlock into one undo step.
  void beginEditBlock(const std::string& name);
  void endEditBlock();

 protected:
  ParamSet() = default;
  void setParamSetHandle(OfxParamSetHandle handle) { _paramSetHandle = handle; }
  OfxParamSetHandle getParamSetHandle() const { return _paramSetHandle; }

 private:
  template <class ParamClass>
  ParamClass* fetchParam(const std::string& name, ParamTypeEnum type) const;
  std::unique_ptr<Param> makeParam(const std::string& name, ParamTypeEnum type, OfxParamHandle handle,
                                   OfxPropertySetHandle props) const;

  OfxParamSetHandle _paramSetHandle = nullptr;
  mutable std::map<std::string, std::unique_ptr<Param>> _fetchedParams;
};

}  // namespace OFX
