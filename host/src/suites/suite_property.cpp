// The property suite: every call checks its handle, then goes to the typed property set.
#include "ofxhost/property_set.h"
#include "suites/suite_guard.h"
#include "suites/suites.h"

namespace ofxhost::suites {

namespace {

// Forwards the plug-in's C property calls to PropertySet methods. Each function wraps one method
// call in a lambda and hands it to onSet, which resolves the handle, refuses a null property name
// and only then runs the lambda, all inside guarded. A bad handle is therefore reported ahead of a
// bad name. Indices, counts and value pointers are passed on unchanged, and the status of the
// PropertySet call becomes the answer.
template <class Call>
OfxStatus onSet(OfxPropertySetHandle handle, const char* property, Call&& call) {
  return guarded([&]() -> OfxStatus {
    PropertySet* set = lookupHandle<PropertySet>(handle);
    if (!set) return kOfxStatErrBadHandle;
    if (!property) return kOfxStatErrUnknown;
    return call(*set);
  });
}

// The static type of value selects the write overload, so each setter must keep its exact
// parameter type. Writer::Plugin tells the property set that the write comes from the plug-in and
// not from the host.
OfxStatus propSetPointer(OfxPropertySetHandle h, const char* p, int index, void* value) {
  return onSet(h, p, [&](PropertySet& s) { return s.write(Writer::Plugin, p, index, value); });
}
OfxStatus propSetString(OfxPropertySetHandle h, const char* p, int index, const char* value) {
  return onSet(h, p, [&](PropertySet& s) { return s.write(Writer::Plugin, p, index, value); });
}
OfxStatus propSetDouble(OfxPropertySetHandle h, const char* p, int index, double value) {
  return onSet(h, p, [&](PropertySet& s) { return s.write(Writer::Plugin, p, index, value); });
}
OfxStatus propSetInt(OfxPropertySetHandle h, const char* p, int index, int value) {
  return onSet(h, p, [&](PropertySet& s) { return s.write(Writer::Plugin, p, index, value); });
}
// The N forms take a count where the single forms take an index, and go to writeN.
OfxStatus propSetPointerN(OfxPropertySetHandle h, const char* p, int count, void* const* values) {
  return onSet(h, p, [&](PropertySet& s) { return s.writeN(Writer::Plugin, p, count, values); });
}
OfxStatus propSetStringN(OfxPropertySetHandle h, const char* p, int count, const char* const* values) {
  return onSet(h, p, [&](PropertySet& s) { return s.writeN(Writer::Plugin, p, count, values); });
}
OfxStatus propSetDoubleN(OfxPropertySetHandle h, const char* p, int count, const double* values) {
  return onSet(h, p, [&](PropertySet& s) { return s.writeN(Writer::Plugin, p, count, values); });
}
OfxStatus propSetIntN(OfxPropertySetHandle h, const char* p, int count, const int* values) {
  return onSet(h, p, [&](PropertySet& s) { return s.writeN(Writer::Plugin, p, count, values); });
}
// Reads name no writer; the type of the output pointer selects the overload.
OfxStatus propGetPointer(OfxPropertySetHandle h, const char* p, int index, void** value) {
  return onSet(h, p, [&](PropertySet& s) { return s.read(p, index, value); });
}
OfxStatus propGetString(OfxPropertySetHandle h, const char* p, int index, char** value) {
  return onSet(h, p, [&](PropertySet& s) { return s.read(p, index, value); });
}
OfxStatus propGetDouble(OfxPropertySetHandle h, const char* p, int index, double* value) {
  return onSet(h, p, [&](PropertySet& s) { return s.read(p, index, value); });
}
OfxStatus propGetInt(OfxPropertySetHandle h, const char* p, int index, int* value) {
  return onSet(h, p, [&](PropertySet& s) { return s.read(p, index, value); });
}
OfxStatus propGetPointerN(OfxPropertySetHandle h, const char* p, int count, void** values) {
  return onSet(h, p, [&](PropertySet& s) { return s.readN(p, count, values); });
}
OfxStatus propGetStringN(OfxPropertySetHandle h, const char* p, int count, char** values) {
  return onSet(h, p, [&](PropertySet& s) { return s.readN(p, count, values); });
}
OfxStatus propGetDoubleN(OfxPropertySetHandle h, const char* p, int count, double* values) {
  return onSet(h, p, [&](PropertySet& s) { return s.readN(p, count, values); });
}
OfxStatus propGetIntN(OfxPropertySetHandle h, const char* p, int count, int* values) {
  return onSet(h, p, [&](PropertySet& s) { return s.readN(p, count, values); });
}
// A reset changes the property, so it names the plug-in as writer just as the setters do.
OfxStatus propReset(OfxPropertySetHandle h, const char* p) {
  return onSet(h, p, [&](PropertySet& s) { return s.reset(Writer::Plugin, p); });
}
OfxStatus propGetDimension(OfxPropertySetHandle h, const char* p, int* count) {
  return onSet(h, p, [&](PropertySet& s) { return s.dimension(p, count); });
}

// Entries are positional and must follow the member order of OfxPropertySuiteV1. Each single
// getter has the same signature as its N form, so swapping such a pair would compile and treat an
// index as a count.
constexpr OfxPropertySuiteV1 kSuite = {
    propSetPointer,  propSetString,  propSetDouble,  propSetInt,    propSetPointerN, propSetStringN,
    propSetDoubleN,  propSetIntN,    propGetPointer, propGetString, propGetDouble,   propGetInt,
    propGetPointerN, propGetStringN, propGetDoubleN, propGetIntN,   propReset,       propGetDimension};

}  // namespace

const OfxPropertySuiteV1* property() { return &kSuite; }

}  // namespace ofxhost::suites
