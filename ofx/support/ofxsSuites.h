// The host pointer and the suites fetched from it, shared by the whole support layer.
// Internal to the layer; plug-in code never includes it.
#pragma once

#include "ofxsCore.h"

namespace OFX::Private {

// Everything the library got from the host. Written only by setHost and the load and
// unload actions, which the host calls from one thread; read by everything else.
struct HostSuites {
  OfxHost* host = nullptr;
  const OfxImageEffectSuiteV1* effect = nullptr;
  const OfxPropertySuiteV1* property = nullptr;
  const OfxParameterSuiteV1* parameter = nullptr;
  const OfxMemorySuiteV1* memory = nullptr;
  const OfxMultiThreadSuiteV1* thread = nullptr;
  const OfxMessageSuiteV1* message = nullptr;
  const OfxMessageSuiteV2* messageV2 = nullptr;
  const OfxProgressSuiteV1* progressV1 = nullptr;
  const OfxProgressSuiteV2* progressV2 = nullptr;
  const OfxTimeLineSuiteV1* timeLine = nullptr;
  const OfxInteractSuiteV1* interact = nullptr;
  const void* parametric = nullptr;  // fetched only to report its presence
};

extern HostSuites gSuites;

// The mandatory suites; each throws (throwHostMissingSuiteException) when absent, which
// only happens when the host calls an action before a successful load.
const OfxImageEffectSuiteV1& effectSuite();
const OfxPropertySuiteV1& propertySuite();
const OfxParameterSuiteV1& parameterSuite();
const OfxMultiThreadSuiteV1& threadSuite();

// A suite member the host left NULL cannot be called: Suite(kOfxStatErrUnsupported).
template <class Function>
Function* member(Function* function) {
  if (!function) throw Exception::Suite(kOfxStatErrUnsupported);
  return function;
}

// First load of the binary: fetches the suites and reads the host description. Later
// loads only count. Throws Suite(kOfxStatErrBadHandle) without a host, HostInadequate
// for a missing mandatory suite, PropertyUnknownToHost for a missing host property.
void loadAction();

// Counts a load down; the last one forgets the suites.
void unloadAction();

// Reads the host description into the global one (called by loadAction).
void readHostDescription();

}  // namespace OFX::Private
