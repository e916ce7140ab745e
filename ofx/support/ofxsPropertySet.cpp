// The property-set wrapper: every property read and write of the layer goes through
// here, so a refused property always surfaces as the library's exceptions.
#include <atomic>

#include "ofxsCore.h"
#include "ofxsSuites.h"

namespace OFX {
namespace {

// Carries property reads and writes to the host's property suite and turns a refused call into an
// exception or a fallback value. Apart from propAppendString, which builds on two others, the
// accessors share one path: take the suite pointer, call the member if both exist or use kNoSuite
// instead, then give the status to failed. With throwOnFailure set, failed throws; without it,
// getters return zero, null or an empty string and setters simply return. The flag is one for the
// whole process, and atomic so that threads can set and read it without a lock.
std::atomic<bool> gThrowOnUnsupported{true};

// The property suite, or nullptr before the host's load gave one.
const OfxPropertySuiteV1* suiteOrNull() { return Private::gSuites.property; }

// The status of a call that could not be made at all.
constexpr OfxStatus kNoSuite = kOfxStatErrBadHandle;

// Reports a failed call: throws when asked to, otherwise tells the caller to fall back.
bool failed(OfxStatus status, const char* property, bool throwOnFailure) {
  // Only kOfxStatOK counts as success; any other status takes the failure path.
  if (status == kOfxStatOK) return false;
  if (throwOnFailure) {
    // kNoSuite stands both for an absent suite and for a null member. Looking again tells them
    // apart: an absent suite is reported by the suite's name, a null member as a bad handle on
    // this property.
    if (!suiteOrNull()) throwHostMissingSuiteException(kOfxPropertySuite);
    throwPropertyStatusException(status, property);
  }
  return true;
}

}  // namespace

void PropertySet::setThrowOnUnsupportedProperties(bool enabled) { gThrowOnUnsupported = enabled; }
bool PropertySet::getThrowOnUnsupportedProperties() { return gThrowOnUnsupported; }

int PropertySet::propGetDimension(const char* property, bool throwOnFailure) const {
  int dimension = 0;
  const OfxPropertySuiteV1* suite = suiteOrNull();
  // The suite pointer is tested before its member, so neither a missing suite nor a null function
  // is ever called through.
  OfxStatus status =
      suite && suite->propGetDimension ? suite->propGetDimension(_handle, property, &dimension) : kNoSuite;
  // When not throwing, 0 is also what an existing but empty property gives, so the caller cannot
  // tell the two apart.
  if (failed(status, property, throwOnFailure)) return 0;
  return dimension;
}

void PropertySet::propReset(const char* property, bool throwOnFailure) {
  const OfxPropertySuiteV1* suite = suiteOrNull();
  OfxStatus status = suite && suite->propReset ? suite->propReset(_handle, property) : kNoSuite;
  // The result is ignored because a setter has no value to fall back to; the call matters for the
  // exception it may throw.
  failed(status, property, throwOnFailure);
}

void PropertySet::propSetPointer(const char* property, void* value, int index, bool throwOnFailure) {
  const OfxPropertySuiteV1* suite = suiteOrNull();
  // The suite wants the index before the value, the reverse of this method's own parameter order.
  OfxStatus status =
      suite && suite->propSetPointer ? suite->propSetPointer(_handle, property, index, value) : kNoSuite;
  failed(status, property, throwOnFailure);
}

void PropertySet::propSetString(const char* property, const std::string& value, int index,
                                bool throwOnFailure) {
  const OfxPropertySuiteV1* suite = suiteOrNull();
  // The text passes as a C string, so it ends at the first null character, and the pointer is good
  // only while value lives.
  OfxStatus status = suite && suite->propSetString
                         ? suite->propSetString(_handle, property, index, value.c_str())
                         : kNoSuite;
  failed(status, property, throwOnFailure);
}

void PropertySet::propSetDouble(const char* property, double value, int index, bool throwOnFailure) {
  const OfxPropertySuiteV1* suite = suiteOrNull();
  OfxStatus status =
      suite && suite->propSetDouble ? suite->propSetDouble(_handle, property, index, value) : kNoSuite;
  failed(status, property, throwOnFailure);
}

void PropertySet::propSetInt(const char* property, int value, int index, bool throwOnFailure) {
  const OfxPropertySuiteV1* suite = suiteOrNull();
  OfxStatus status =
      suite && suite->propSetInt ? suite->propSetInt(_handle, property, index, value) : kNoSuite;
  failed(status, property, throwOnFailure);
}

void* PropertySet::propGetPointer(const char* property, int index, bool throwOnFailure) const {
  void* value = nullptr;
  const OfxPropertySuiteV1* suite = suiteOrNull();
  OfxStatus status =
      suite && suite->propGetPointer ? suite->propGetPointer(_handle, property, index, &value) : kNoSuite;
  if (failed(status, property, throwOnFailure)) return nullptr;
  return value;
}

std::string PropertySet::propGetString(const char* property, int index, bool throwOnFailure) const {
  char* value = nullptr;
  const OfxPropertySuiteV1* suite = suiteOrNull();
  OfxStatus status =
      suite && suite->propGetString ? suite->propGetString(_handle, property, index, &value) : kNoSuite;
  if (failed(status, property, throwOnFailure)) return std::string();
  // The host owns the storage and may reuse it on the next call: copy now.
  return value ? std::string(value) : std::string();
}

double PropertySet::propGetDouble(const char* property, int index, bool throwOnFailure) const {
  double value = 0.0;
  const OfxPropertySuiteV1* suite = suiteOrNull();
  OfxStatus status =
      suite && suite->propGetDouble ? suite->propGetDouble(_handle, property, index, &value) : kNoSuite;
  if (failed(status, property, throwOnFailure)) return 0.0;
  return value;
}

int PropertySet::propGetInt(const char* property, int index, bool throwOnFailure) const {
  int value = 0;
  const OfxPropertySuiteV1* suite = suiteOrNull();
  OfxStatus status =
      suite && suite->propGetInt ? suite->propGetInt(_handle, property, index, &value) : kNoSuite;
  if (failed(status, property, throwOnFailure)) return 0;
  return value;
}

void PropertySet::propAppendString(const char* property, const std::string& value, bool throwOnFailure) {
  // Elements count from 0, so the current dimension is the first free index: with two strings at 0
  // and 1, the new one goes to 2.
  int dimension = propGetDimension(property, throwOnFailure);
  propSetString(property, value, dimension, throwOnFailure);
}

}  // namespace OFX
