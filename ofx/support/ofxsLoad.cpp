// The load and unload actions of the binary: fetching the host's suites once, counting
// loads, and forgetting the suites when the last plug-in unloads.
#include "ofxsImageEffect.h"
#include "ofxsSuites.h"

namespace OFX::Private {

HostSuites gSuites;

namespace {

// Loads of this binary not yet matched by an unload; the suites live while it is > 0.
int gLoadCount = 0;

const void* fetchSuite(const char* name, int version) {
  const OfxHost* host = gSuites.host;
  if (!host->fetchSuite) return nullptr;
  return host->fetchSuite(host->host, name, version);
}

template <class SuiteStruct>
const SuiteStruct* fetchOptional(const char* name, int version) {
  return static_cast<const SuiteStruct*>(fetchSuite(name, version));
}

template <class SuiteStruct>
const SuiteStruct* fetchMandatory(const char* name, int version) {
  const SuiteStruct* suite = fetchOptional<SuiteStruct>(name, version);
  if (!suite) throw Exception::HostInadequate(name);
  return suite;
}

void fetchAllSuites() {
  gSuites.effect = fetchMandatory<OfxImageEffectSuiteV1>(kOfxImageEffectSuite, 1);
  gSuites.property = fetchMandatory<OfxPropertySuiteV1>(kOfxPropertySuite, 1);
  gSuites.parameter = fetchMandatory<OfxParameterSuiteV1>(kOfxParameterSuite, 1);
  gSuites.memory = fetchMandatory<OfxMemorySuiteV1>(kOfxMemorySuite, 1);
  gSuites.thread = fetchMandatory<OfxMultiThreadSuiteV1>(kOfxMultiThreadSuite, 1);
  gSuites.message = fetchMandatory<OfxMessageSuiteV1>(kOfxMessageSuite, 1);
  gSuites.messageV2 = fetchOptional<OfxMessageSuiteV2>(kOfxMessageSuite, 2);
  gSuites.progressV1 = fetchOptional<OfxProgressSuiteV1>(kOfxProgressSuite, 1);
  gSuites.progressV2 = fetchOptional<OfxProgressSuiteV2>(kOfxProgressSuite, 2);
  gSuites.timeLine = fetchOptional<OfxTimeLineSuiteV1>(kOfxTimeLineSuite, 1);
  gSuites.parametric = fetchSuite("OfxParametricParameterSuite", 1);
}

// Everything but the host pointer, which setHost owns.
void forgetSuites() {
  OfxHost* host = gSuites.host;
  gSuites = HostSuites{};
  gSuites.host = host;
}

}  // namespace

const OfxImageEffectSuiteV1& effectSuite() {
  if (!gSuites.effect) throwHostMissingSuiteException(kOfxImageEffectSuite);
  return *gSuites.effect;
}

const OfxPropertySuiteV1& propertySuite() {
  if (!gSuites.property) throwHostMissingSuiteException(kOfxPropertySuite);
  return *gSuites.property;
}

const OfxParameterSuiteV1& parameterSuite() {
  if (!gSuites.parameter) throwHostMissingSuiteException(kOfxParameterSuite);
  return *gSuites.parameter;
}

const OfxMultiThreadSuiteV1& threadSuite() {
  if (!gSuites.thread) throwHostMissingSuiteException(kOfxMultiThreadSuite);
  return *gSuites.thread;
}

void loadAction() {
  if (!gSuites.host) throw Exception::Suite(kOfxStatErrBadHandle);
  if (gLoadCount == 0) {
    try {
      fetchAllSuites();
      readHostDescription();
      // Only a host that claims overlays or custom interacts must provide interacts.
      const ImageEffectHostDescription& description = *getImageEffectHostDescription();
      if (description.supportsOverlays || description.supportsCustomInteract) {
        gSuites.interact = fetchMandatory<OfxInteractSuiteV1>(kOfxInteractSuite, 1);
      }
    } catch (...) {
      // A failed first load leaves nothing half-fetched; the next load starts afresh.
      forgetSuites();
      throw;
    }
  }
  ++gLoadCount;
}

void unloadAction() {
  if (gLoadCount == 0) return;
  // Unlike some support libraries, all suites are forgotten here, optional ones too:
  // a pointer into an unloaded host must never be used.
  if (--gLoadCount == 0) forgetSuites();
}

}  // namespace OFX::Private
