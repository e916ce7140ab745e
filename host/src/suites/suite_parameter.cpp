// The parameter suite: definition on descriptors, handles and values on instances, keys,
// and the plug-in-edited instance-changed bracket sent from inside a successful set.
#include <cmath>
#include <cstdarg>
#include <iterator>

#include "ofxhost/host.h"
#include "ofxhost/instance.h"
#include "ofxhost/objects.h"
#include "properties/property_schemas.h"
#include "suites/suite_guard.h"
#include "suites/suites.h"

namespace ofxhost::suites {

namespace {

// Backs the parameter calls a plug-in makes through a table of C functions. Each entry resolves an
// opaque handle to a host object, checks its arguments inside guarded and answers with a status
// code. Values cross the C boundary as variadic arguments, whose number and type follow from the
// parameter's kind, and travel inside the host as a ParamValue. The direct reads and writes of a
// parameter's plain value and keys here mostly run under its instance's valueMutex. Of all the
// entries, only the two set calls notify the plug-in, and they do so after the value is stored.
Param* paramOf(OfxParamHandle handle) { return lookupHandle<Param>(handle); }

// Reads a value passed to a set call, by the conventions of the parameter's type.
OfxStatus readSetArguments(const Param& p, va_list& ap, ParamValue& value) {
  if (isStringValued(p.kind)) {
    const char* text = va_arg(ap, const char*);
    // Rejected before the assignment, because building a string from a null pointer is undefined.
    if (!text) return kOfxStatErrValue;
    value.text = text;
    return kOfxStatOK;
  }
  const int n = valueDimension(p.kind);
  // The kind must pick the type read here, since va_arg with the wrong type is undefined; a float
  // argument arrives promoted to double. Numbers are appended, so the caller has to pass an empty
  // value.
  for (int i = 0; i < n; ++i)
    value.numbers.push_back(isIntegerValued(p.kind) ? double(va_arg(ap, int)) : va_arg(ap, double));
  return kOfxStatOK;
}

// Writes a value through the pointers a get call passed.
OfxStatus writeGetResults(Param& p, const ParamValue& value, va_list& ap) {
  if (isStringValued(p.kind)) {
    const char** out = va_arg(ap, const char**);
    if (!out) return kOfxStatErrValue;
    // The caller gets a bare pointer, so the text is copied into the parameter, which outlives the
    // local value. The next string read of the same parameter replaces it.
    p.returnedText = value.text;
    *out = p.returnedText.c_str();
    return kOfxStatOK;
  }
  const int n = valueDimension(p.kind);
  for (int i = 0; i < n; ++i) {
    // Components the stored value lacks read as zero: with three expected and two stored, the
    // third is 0.0.
    const double v =
        i < static_cast<int>(value.numbers.size()) ? value.numbers[static_cast<std::size_t>(i)] : 0.0;
    // The cast drops the fraction toward zero, so 2.9 comes out as 2 and -2.9 as -2.
    if (isIntegerValued(p.kind)) {
      int* out = va_arg(ap, int*);
      // A null pointer ends the call midway; components before it have already been written.
      if (!out) return kOfxStatErrValue;
      *out = static_cast<int>(v);
    } else {
      double* out = va_arg(ap, double*);
      if (!out) return kOfxStatErrValue;
      *out = v;
    }
  }
  return kOfxStatOK;
}

// Takes one pointer per value from the argument list. It touches status only when a pointer is
// null, so the caller must preset it to kOfxStatOK; values written before the null stay written.
void writeDoubles(const std::vector<double>& values, va_list& ap, OfxStatus& status) {
  for (double v : values) {
    double* out = va_arg(ap, double*);
    if (!out) {
      status = kOfxStatErrValue;
      return;
    }
    *out = v;
  }
}

// Derives the flag from the key map: no keys gives 0, one or more gives 1. Code that changes the
// keys has to call this afterwards, or the property goes stale. Parameters without the property
// are left alone.
void updateAnimating(Param& p) {
  if (p.props.has(kOfxParamPropIsAnimating))
    p.props.setInt(kOfxParamPropIsAnimating, 0, p.keys.empty() ? 0 : 1);
}

// After a successful plug-in set: the nested plug-in-edited bracket, except while the
// instance is being created.
void notifyPluginEdit(Param& p) {
  Instance& inst = p.instance;
  if (inst.creating) return;
  const Outcome sent = sendParamChanged(inst, p.name, kOfxChangePluginEdited);
  // The value is already stored at this point, so a failed bracket does not undo the set or change
  // its status. It is only counted on the instance and recorded with the host.
  if (!sent.ok()) {
    ++inst.changeFailures;
    inst.host.recordFault(sent.message);
  }
}

OfxStatus getValueAt(Param& p, double time, va_list& ap) {
  if (!hasValue(p.kind)) return kOfxStatErrUnsupported;
  // The value is evaluated into a local under the lock, and the caller's pointers are written
  // after the lock is released.
  ParamValue value;
  {
    std::lock_guard lock(p.instance.valueMutex);
    value = valueAtTime(p.kind, p.value, p.keys, time);
  }
  return writeGetResults(p, value, ap);
}

OfxStatus paramDefine(OfxParamSetHandle paramSet, const char* type, const char* name,
                      OfxPropertySetHandle* out) {
  return guarded([&]() -> OfxStatus {
    ParamSetObject* set = lookupHandle<ParamSetObject>(paramSet);
    // Definition works on descriptors only; the cast below relies on this check having ruled out
    // instances.
    if (!set || set->owner.isInstance()) return kOfxStatErrBadHandle;
    auto& d = static_cast<EffectDescriptor&>(set->owner);
    // Parameters can be added only while the descriptor is being described; at other times the
    // handle counts as bad.
    if (!d.describing) return kOfxStatErrBadHandle;
    if (!type) return kOfxStatErrUnknown;
    const std::optional<ParamKind> kind = paramKindFromType(type);
    // Types that are recognised but not offered answer differently from names that are no type at
    // all.
    if (!kind) return isUnsupportedParamType(type) ? kOfxStatErrUnsupported : kOfxStatErrUnknown;
    if (!name || !*name) return kOfxStatErrValue;
    if (d.findParam(name)) return kOfxStatErrExists;
    auto param = std::make_unique<ParamDescriptor>(name, *kind);
    schema::defineParamDescriptor(param->props, *kind, name);
    // Taken before the move below leaves param null. The handle stays good afterwards, because
    // moving the unique_ptr into the list does not move the descriptor itself.
    if (out) *out = param->props.handle();
    d.params.push_back(std::move(param));
    return kOfxStatOK;
  });
}

OfxStatus paramGetHandle(OfxParamSetHandle paramSet, const char* name, OfxParamHandle* param,
                         OfxPropertySetHandle* props) {
  return guarded([&]() -> OfxStatus {
    ParamSetObject* set = lookupHandle<ParamSetObject>(paramSet);
    // The reverse of paramDefine: only instances have parameter handles to give out.
    if (!set || !set->owner.isInstance()) return kOfxStatErrBadHandle;
    if (!name) return kOfxStatErrUnknown;
    Param* found = static_cast<Instance&>(set->owner).findParam(name);
    if (!found) return kOfxStatErrUnknown;
    // The parameter pointer is required, while the property set pointer may be null when the
    // caller does not want it.
    if (!param) return kOfxStatErrValue;
    *param = found->handle();
    if (props) *props = found->props.handle();
    return kOfxStatOK;
  });
}

// Accepts descriptors and instances alike, and hands out the property set of the owning effect.
OfxStatus paramSetGetPropertySet(OfxParamSetHandle paramSet, OfxPropertySetHandle* out) {
  return guarded([&]() -> OfxStatus {
    ParamSetObject* set = lookupHandle<ParamSetObject>(paramSet);
    if (!set) return kOfxStatErrBadHandle;
    if (!out) return kOfxStatErrValue;
    *out = set->owner.props.handle();
    return kOfxStatOK;
  });
}

OfxStatus paramGetPropertySet(OfxParamHandle param, OfxPropertySetHandle* out) {
  return guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    if (!out) return kOfxStatErrValue;
    *out = p->props.handle();
    return kOfxStatOK;
  });
}

OfxStatus paramGetValue(OfxParamHandle param, ...) {
  va_list ap;
  va_start(ap, param);
  // The early returns leave only the lambda, so control still reaches va_end, which must run in
  // the function that called va_start.
  const OfxStatus status = guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    return getValueAt(*p, p->instance.time, ap);
  });
  va_end(ap);
  return status;
}

OfxStatus paramGetValueAtTime(OfxParamHandle param, OfxTime time, ...) {
  va_list ap;
  va_start(ap, time);
  const OfxStatus status = guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    return getValueAt(*p, time, ap);
  });
  va_end(ap);
  return status;
}

OfxStatus paramGetDerivative(OfxParamHandle param, OfxTime time, ...) {
  va_list ap;
  va_start(ap, time);
  const OfxStatus status = guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    if (!isDoubleKind(p->kind) && !isColour(p->kind)) return kOfxStatErrUnsupported;
    std::vector<double> values;
    {
      std::lock_guard lock(p->instance.valueMutex);
      // Only the keys are passed: a plain value is constant and has no slope.
      values = derivativeAtTime(p->kind, p->keys, time);
    }
    // Preset because writeDoubles reports failures only.
    OfxStatus result = kOfxStatOK;
    writeDoubles(values, ap, result);
    return result;
  });
  va_end(ap);
  return status;
}

OfxStatus paramGetIntegral(OfxParamHandle param, OfxTime time1, OfxTime time2, ...) {
  va_list ap;
  va_start(ap, time2);
  const OfxStatus status = guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    if (!isDoubleKind(p->kind) && !isColour(p->kind)) return kOfxStatErrUnsupported;
    std::vector<double> values;
    {
      std::lock_guard lock(p->instance.valueMutex);
      // Unlike the derivative, this also needs the plain value, since a constant still has an area
      // under it.
      values = integralOverTime(p->kind, p->value, p->keys, time1, time2);
    }
    OfxStatus result = kOfxStatOK;
    writeDoubles(values, ap, result);
    return result;
  });
  va_end(ap);
  return status;
}

OfxStatus paramSetValue(OfxParamHandle param, ...) {
  va_list ap;
  va_start(ap, param);
  // Declared outside the lambda because the notification after va_end needs it. It is non-null
  // whenever status is kOfxStatOK, as the null check comes before that return.
  Param* p = nullptr;
  const OfxStatus status = guarded([&]() -> OfxStatus {
    p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    if (!hasValue(p->kind)) return kOfxStatErrUnsupported;
    ParamValue value;
    if (const OfxStatus read = readSetArguments(*p, ap, value); read != kOfxStatOK) return read;
    // An empty result from checkValue means the value is accepted.
    if (!checkValue(*p, value).empty()) return kOfxStatErrValue;
    storeValue(*p, value);
    return kOfxStatOK;
  });
  va_end(ap);
  // Runs after the store, so a plug-in that reads the parameter from its handler sees the new
  // value. The result of this second guarded call is dropped, and the caller gets the status of
  // the set itself.
  if (status == kOfxStatOK)
    guarded([&]() -> OfxStatus {
      notifyPluginEdit(*p);
      return kOfxStatOK;
    });
  return status;
}

OfxStatus paramSetValueAtTime(OfxParamHandle param, OfxTime time, ...) {
  va_list ap;
  va_start(ap, time);
  Param* p = nullptr;
  const OfxStatus status = guarded([&]() -> OfxStatus {
    p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    // This host animates no strings or custom values.
    if (!hasValue(p->kind) || isStringValued(p->kind)) return kOfxStatErrUnsupported;
    // A NaN time would break the ordering of the key map, as it compares neither less nor greater
    // than any key.
    if (!std::isfinite(time)) return kOfxStatErrValue;
    ParamValue value;
    if (const OfxStatus read = readSetArguments(*p, ap, value); read != kOfxStatOK) return read;
    if (!checkValue(*p, value).empty()) return kOfxStatErrValue;
    {
      // The lock ends with this block, before the notification, because the plug-in's handler may
      // call back into functions that take it. A set at an existing key time replaces that key, so
      // times stay unique.
      std::lock_guard lock(p->instance.valueMutex);
      p->keys[time] = value;
    }
    updateAnimating(*p);
    return kOfxStatOK;
  });
  va_end(ap);
  if (status == kOfxStatOK)
    guarded([&]() -> OfxStatus {
      notifyPluginEdit(*p);
      return kOfxStatOK;
    });
  return status;
}

OfxStatus paramGetNumKeys(OfxParamHandle param, unsigned int* count) {
  return guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    if (!count) return kOfxStatErrValue;
    std::lock_guard lock(p->instance.valueMutex);
    *count = static_cast<unsigned>(p->keys.size());
    return kOfxStatOK;
  });
}

OfxStatus paramGetKeyTime(OfxParamHandle param, unsigned int nth, OfxTime* time) {
  return guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    if (!time) return kOfxStatErrValue;
    std::lock_guard lock(p->instance.valueMutex);
    // Keys count from zero in time order: with keys at 0, 10 and 20, nth 1 gives 10 and nth 3 is
    // refused. Stepping an iterator past the end would be undefined.
    if (nth >= p->keys.size()) return kOfxStatErrBadIndex;
    *time = std::next(p->keys.begin(), static_cast<std::ptrdiff_t>(nth))->first;
    return kOfxStatOK;
  });
}

OfxStatus paramGetKeyIndex(OfxParamHandle param, OfxTime time, int direction, int* index) {
  return guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    if (!index) return kOfxStatErrValue;
    std::lock_guard lock(p->instance.valueMutex);
    const Keyframes& keys = p->keys;
    Keyframes::const_iterator found = keys.end();
    // Zero wants an exact match, positive the first key after time, negative the last key before
    // it. With keys at 0, 10 and 20 and time 10, the indices are 1, 2 and 0; at time 5, zero finds
    // nothing, positive gives 1 and negative 0.
    if (direction == 0) {
      found = keys.find(time);
    } else if (direction > 0) {
      found = keys.upper_bound(time);
    } else {
      // lower_bound gives the first key at or after time, so the one before it is strictly
      // earlier. If that first key is begin, no earlier key exists and stepping back would be
      // undefined.
      const auto first = keys.lower_bound(time);
      if (first != keys.begin()) found = std::prev(first);
    }
    if (found == keys.end()) {
      *index = -1;
      return kOfxStatFailed;
    }
    *index = static_cast<int>(std::distance(keys.begin(), found));
    return kOfxStatOK;
  });
}

OfxStatus paramDeleteKey(OfxParamHandle param, OfxTime time) {
  return guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    {
      std::lock_guard lock(p->instance.valueMutex);
      // The time has to match a key exactly; there is no tolerance.
      const auto found = p->keys.find(time);
      if (found == p->keys.end()) return kOfxStatErrBadIndex;
      // The last key leaves its value behind as the plain value.
      if (p->keys.size() == 1) p->value = found->second;
      p->keys.erase(found);
    }
    updateAnimating(*p);
    return kOfxStatOK;
  });
}

OfxStatus paramDeleteAllKeys(OfxParamHandle param) {
  return guarded([&]() -> OfxStatus {
    Param* p = paramOf(param);
    if (!p) return kOfxStatErrBadHandle;
    {
      // The value must be evaluated before the keys are cleared, as it is computed from them.
      // Without keys the plain value stays as it is.
      std::lock_guard lock(p->instance.valueMutex);
      // The parameter keeps the value it shows at the current time.
      if (!p->keys.empty()) p->value = valueAtTime(p->kind, p->value, p->keys, p->instance.time);
      p->keys.clear();
    }
    updateAnimating(*p);
    return kOfxStatOK;
  });
}

OfxStatus paramCopy(OfxParamHandle to, OfxParamHandle from, OfxTime offset, const OfxRangeD* range) {
  return guarded([&]() -> OfxStatus {
    Param* target = paramOf(to);
    Param* source = paramOf(from);
    if (!target || !source) return kOfxStatErrBadHandle;
    // Both parameters must belong to one instance, so the single lock below covers source and
    // target.
    if (target->kind != source->kind || !hasValue(target->kind) || &target->instance != &source->instance)
      return kOfxStatErrValue;
    // Without this return, clearing the target's keys would empty the source before it is read.
    if (target == source) return kOfxStatOK;
    {
      std::lock_guard lock(target->instance.valueMutex);
      target->value = source->value;
      target->keys.clear();
      // The range is tested against source times, both ends included, before the offset is added.
      // With keys at 10, 20 and 30, range 10 to 20 and offset 5, the target gets keys at 15 and
      // 25. A null range copies every key.
      for (const auto& [time, value] : source->keys)
        if (!range || (time >= range->min && time <= range->max)) target->keys[time + offset] = value;
    }
    updateAnimating(*target);
    return kOfxStatOK;
  });
}

OfxStatus paramEditBegin(OfxParamSetHandle paramSet, const char*) {
  return guarded([&]() -> OfxStatus {
    ParamSetObject* set = lookupHandle<ParamSetObject>(paramSet);
    if (!set || !set->owner.isInstance()) return kOfxStatErrBadHandle;
    // Edits may nest: two begins and one end leave a depth of 1. The label is not used.
    ++set->editDepth;
    return kOfxStatOK;
  });
}

OfxStatus paramEditEnd(OfxParamSetHandle paramSet) {
  return guarded([&]() -> OfxStatus {
    ParamSetObject* set = lookupHandle<ParamSetObject>(paramSet);
    if (!set || !set->owner.isInstance()) return kOfxStatErrBadHandle;
    // An end without a begin is refused, which keeps the depth from dropping below zero.
    if (set->editDepth == 0) return kOfxStatFailed;
    --set->editDepth;
    return kOfxStatOK;
  });
}

// The entries are positional and must follow the member order of OfxParameterSuiteV1. The
// value-at-time get, the derivative and the value-at-time set share one signature, so swapping
// them would still compile.
constexpr OfxParameterSuiteV1 kSuite = {paramDefine,         paramGetHandle,   paramSetGetPropertySet,
                                        paramGetPropertySet, paramGetValue,    paramGetValueAtTime,
                                        paramGetDerivative,  paramGetIntegral, paramSetValue,
                                        paramSetValueAtTime, paramGetNumKeys,  paramGetKeyTime,
                                        paramGetKeyIndex,    paramDeleteKey,   paramDeleteAllKeys,
                                        paramCopy,           paramEditBegin,   paramEditEnd};

}  // namespace

const OfxParameterSuiteV1* parameter() { return &kSuite; }

}  // namespace ofxhost::suites
