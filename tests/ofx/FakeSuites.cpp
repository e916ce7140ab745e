// The fake suites: property calls over FakePropertySet, image release counting and a
// multi-thread suite that runs every thread index in turn on the calling thread.
#include "FakeSuites.h"

namespace OfxTest {

// A ScopedFakeSuites points the support layer's global suite table at the static tables below, so
// host calls made by the code under test land in these functions. Property calls cast the opaque
// handle back to the FakePropertySet a test filled, and a forced failure wins over what is stored.
// Release and thread calls leave their counts in gFakeHost and take their canned answers from it.
// That state is shared and each ScopedFakeSuites constructor resets it, so a test sets its answers
// after constructing the scope.
FakeHostState gFakeHost;

namespace {

FakePropertySet* toSet(OfxPropertySetHandle handle) { return reinterpret_cast<FakePropertySet*>(handle); }

// The status forced on this property, or OK.
OfxStatus forced(FakePropertySet* set, const char* property) {
  auto found = set->failures.find(property);
  return found == set->failures.end() ? kOfxStatOK : found->second;
}

template <class Value>
OfxStatus setValue(OfxPropertySetHandle handle, const char* property, int index, Value value) {
  FakePropertySet* set = toSet(handle);
  if (!set) return kOfxStatErrBadHandle;
  // A forced status returns before anything is written, so a refused set leaves the store as it
  // was.
  if (OfxStatus status = forced(set, property); status != kOfxStatOK) return status;
  if (index < 0) return kOfxStatErrBadIndex;
  // Setting creates a property that is not there yet, while the getters answer kOfxStatErrUnknown
  // for one.
  std::vector<PropertyValue>& values = set->values[property];
  // A gap is filled with default values: setting index 2 of an empty property leaves three
  // entries, the first two being Value{}.
  if (static_cast<std::size_t>(index) >= values.size())
    values.resize(static_cast<std::size_t>(index) + 1, Value{});
  values[static_cast<std::size_t>(index)] = value;
  return kOfxStatOK;
}

template <class Value>
OfxStatus getValue(OfxPropertySetHandle handle, const char* property, int index, Value* out) {
  FakePropertySet* set = toSet(handle);
  if (!set) return kOfxStatErrBadHandle;
  if (OfxStatus status = forced(set, property); status != kOfxStatOK) return status;
  auto found = set->values.find(property);
  if (found == set->values.end()) return kOfxStatErrUnknown;
  if (index < 0 || static_cast<std::size_t>(index) >= found->second.size()) return kOfxStatErrBadIndex;
  // The stored type must match exactly, with no conversion: an int read through getDouble answers
  // kOfxStatErrValue.
  const Value* value = std::get_if<Value>(&found->second[static_cast<std::size_t>(index)]);
  if (!value) return kOfxStatErrValue;
  *out = *value;
  return kOfxStatOK;
}

OfxStatus setPointer(OfxPropertySetHandle h, const char* p, int i, void* v) {
  return setValue<void*>(h, p, i, v);
}
OfxStatus setString(OfxPropertySetHandle h, const char* p, int i, const char* v) {
  // A null string is stored as an empty one, because std::string cannot be built from null.
  return setValue<std::string>(h, p, i, v ? v : "");
}
OfxStatus setDouble(OfxPropertySetHandle h, const char* p, int i, double v) {
  return setValue<double>(h, p, i, v);
}
OfxStatus setInt(OfxPropertySetHandle h, const char* p, int i, int v) { return setValue<int>(h, p, i, v); }
OfxStatus getPointer(OfxPropertySetHandle h, const char* p, int i, void** v) {
  return getValue<void*>(h, p, i, v);
}
OfxStatus getDouble(OfxPropertySetHandle h, const char* p, int i, double* v) {
  return getValue<double>(h, p, i, v);
}
OfxStatus getInt(OfxPropertySetHandle h, const char* p, int i, int* v) { return getValue<int>(h, p, i, v); }

// Written apart from getValue because it hands out a pointer into the stored string, not a copy.
// The pointer lasts only until that entry is changed, moved by a resize or removed.
OfxStatus getString(OfxPropertySetHandle handle, const char* property, int index, char** out) {
  FakePropertySet* set = toSet(handle);
  if (!set) return kOfxStatErrBadHandle;
  if (OfxStatus status = forced(set, property); status != kOfxStatOK) return status;
  auto found = set->values.find(property);
  if (found == set->values.end()) return kOfxStatErrUnknown;
  if (index < 0 || static_cast<std::size_t>(index) >= found->second.size()) return kOfxStatErrBadIndex;
  auto* value = std::get_if<std::string>(&found->second[static_cast<std::size_t>(index)]);
  if (!value) return kOfxStatErrValue;
  *out = value->data();
  return kOfxStatOK;
}

OfxStatus reset(OfxPropertySetHandle handle, const char* property) {
  FakePropertySet* set = toSet(handle);
  if (!set) return kOfxStatErrBadHandle;
  if (OfxStatus status = forced(set, property); status != kOfxStatOK) return status;
  auto found = set->values.find(property);
  if (found == set->values.end()) return kOfxStatErrUnknown;
  // The name stays with no values, so after a reset getDimension answers 0 and a read answers
  // kOfxStatErrBadIndex, not kOfxStatErrUnknown.
  found->second.clear();
  return kOfxStatOK;
}

OfxStatus getDimension(OfxPropertySetHandle handle, const char* property, int* count) {
  FakePropertySet* set = toSet(handle);
  if (!set) return kOfxStatErrBadHandle;
  if (OfxStatus status = forced(set, property); status != kOfxStatOK) return status;
  auto found = set->values.find(property);
  if (found == set->values.end()) return kOfxStatErrUnknown;
  *count = static_cast<int>(found->second.size());
  return kOfxStatOK;
}

// Only counts: the handle is ignored and the property set stays with the test that owns it.
OfxStatus releaseImage(OfxPropertySetHandle) {
  ++gFakeHost.imagesReleased;
  return kOfxStatOK;
}

OfxStatus multiThread(OfxThreadFunctionV1 function, unsigned int nThreads, void* customArg) {
  ++gFakeHost.multiThreadCalls;
  gFakeHost.lastThreadsAsked = nThreads;
  // The call is counted before the refusal, so a test can see what was asked even when the suite
  // fails.
  if (gFakeHost.multiThreadStatus != kOfxStatOK) return gFakeHost.multiThreadStatus;
  // Like a host's single-threaded fallback for 0: one call, index 0 of 1.
  const unsigned int launched = nThreads == 0 ? 1 : nThreads;
  // Asking for 3 gives the calls (0, 3), (1, 3) and (2, 3), each finished before the next. A
  // function that waits for another index would therefore hang.
  for (unsigned int index = 0; index < launched; ++index) function(index, launched, customArg);
  return kOfxStatOK;
}

// The count is written even when the status is a failure.
OfxStatus numCPUs(unsigned int* count) {
  *count = gFakeHost.reportedCPUs;
  return gFakeHost.numCPUsStatus;
}

// Filled by position, so the order must follow the members of OfxPropertySuiteV1. The null entries
// are the calls that set or get several values at once.
const OfxPropertySuiteV1 kPropertySuite = {
    setPointer, setString, setDouble, setInt,  nullptr, nullptr, nullptr, nullptr, getPointer,
    getString,  getDouble, getInt,    nullptr, nullptr, nullptr, nullptr, reset,   getDimension,
};

// An effect handle of these tests is the FakePropertySet of its properties; its parameter set
// is never used, so the same address stands for it.
OfxStatus effectPropertySet(OfxImageEffectHandle effect, OfxPropertySetHandle* out) {
  *out = reinterpret_cast<OfxPropertySetHandle>(effect);
  return effect ? kOfxStatOK : kOfxStatErrBadHandle;
}

OfxStatus effectParamSet(OfxImageEffectHandle effect, OfxParamSetHandle* out) {
  *out = reinterpret_cast<OfxParamSetHandle>(effect);
  return effect ? kOfxStatOK : kOfxStatErrBadHandle;
}

OfxImageEffectSuiteV1 makeEffectSuite() {
  OfxImageEffectSuiteV1 suite{};
  suite.getPropertySet = effectPropertySet;
  suite.getParamSet = effectParamSet;
  suite.clipReleaseImage = releaseImage;
  return suite;
}
// Static storage matters, since gSuites keeps only a pointer to this table.
const OfxImageEffectSuiteV1 kEffectSuite = makeEffectSuite();

OfxMultiThreadSuiteV1 makeThreadSuite() {
  OfxMultiThreadSuiteV1 suite{};
  suite.multiThread = multiThread;
  suite.multiThreadNumCPUs = numCPUs;
  return suite;
}
const OfxMultiThreadSuiteV1 kThreadSuite = makeThreadSuite();

}  // namespace

// The previous table is copied before the body overwrites it, so nested scopes unwind in reverse
// order.
ScopedFakeSuites::ScopedFakeSuites(Options options) : _saved(OFX::Private::gSuites) {
  gFakeHost = FakeHostState{};
  // Cleared first, so a suite switched off in the options does not keep the pointer of an outer
  // scope.
  OFX::Private::gSuites = OFX::Private::HostSuites{};
  if (options.property) OFX::Private::gSuites.property = &kPropertySuite;
  if (options.effect) OFX::Private::gSuites.effect = &kEffectSuite;
  if (options.thread) OFX::Private::gSuites.thread = &kThreadSuite;
}

// Only the suite table is put back; the counts in gFakeHost stay readable until the next scope.
ScopedFakeSuites::~ScopedFakeSuites() { OFX::Private::gSuites = _saved; }

}  // namespace OfxTest
