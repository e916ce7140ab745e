// Reads the host's description (its OfxHost property set) into ImageEffectHostDescription.
// Properties every host must set are read throwing, so their absence fails the load with
// kOfxStatErrMissingHostFeature; the newer or optional ones are read tolerantly.
#include <algorithm>

#include "ofxsEnumStrings.h"
#include "ofxsImageEffect.h"
#include "ofxsSuites.h"

namespace OFX {
namespace {

// Shared by the whole module. It holds the struct's defaults, such as API version 1.0 and
// maxParameters -1, until readHostDescription has read every property into a local copy and
// assigned it here as its last step. Callers reach it through getImageEffectHostDescription and
// the supports queries.
ImageEffectHostDescription gHostDescription;

// Names for the last argument of the PropertySet getters, so that each call shows whether a
// missing property throws or is tolerated.
constexpr bool kRequired = true;
constexpr bool kOptional = false;

// Any nonzero integer counts as true. With kOptional a missing property reads 0, so the feature is
// reported as not supported.
bool readFlag(const PropertySet& props, const char* property, bool required) {
  return props.propGetInt(property, 0, required) != 0;
}

// GPU capabilities come as "false", "true" or "needed"; only "true" offers the path.
bool readGpuFlag(const PropertySet& props, const char* property) {
  // The comparison is exact, so "needed", "True" or any other text gives false.
  return props.propGetString(property, 0, kOptional) == "true";
}

// An OfxPropAPIVersion or OfxPropVersion entry: the value at index, or fallback when
// the property is absent or shorter.
int readVersionPart(const PropertySet& props, const char* property, int index, int fallback) {
  // The length is checked first because hosts may give fewer entries than are asked for. With the
  // single entry {2}, index 0 passes (1 <= 0 is false) and gives 2, while index 1 stops here and
  // gives the fallback.
  if (props.propGetDimension(property, kOptional) <= index) return fallback;
  return props.propGetInt(property, index, kOptional);
}

}  // namespace

// The address is the same for the life of the module and is never null, so a non-null result does
// not show that the host has been read. The caller must not delete it.
ImageEffectHostDescription* getImageEffectHostDescription() { return &gHostDescription; }

// As with the two queries below, an empty list answers false, which is also the answer before the
// host has been read.
bool ImageEffectHostDescription::supportsPixelComponent(PixelComponentEnum component) const {
  return std::find(_supportedComponents.begin(), _supportedComponents.end(), component) !=
         _supportedComponents.end();
}

bool ImageEffectHostDescription::supportsBitDepth(BitDepthEnum depth) const {
  return std::find(_supportedPixelDepths.begin(), _supportedPixelDepths.end(), depth) !=
         _supportedPixelDepths.end();
}

// A context the host named but readHostDescription skipped is not in the list, so it counts as
// unsupported here.
bool ImageEffectHostDescription::supportsContext(ContextEnum context) const {
  return std::find(_supportedContexts.begin(), _supportedContexts.end(), context) != _supportedContexts.end();
}

// gSuites.host must be set before this runs, and the optional suites must already be fetched,
// because several flags below come from suite pointers and not from properties. Everything goes
// into a local, so a throw part of the way through leaves gHostDescription as it was.
void Private::readHostDescription() {
  const PropertySet props(gSuites.host->host);
  ImageEffectHostDescription d;

  // A host that gives no API version is taken as 1.0, and one that gives only {1} also ends up as
  // 1.0.
  d.APIVersionMajor = readVersionPart(props, kOfxPropAPIVersion, 0, 1);
  d.APIVersionMinor = readVersionPart(props, kOfxPropAPIVersion, 1, 0);
  d.hostName = props.propGetString(kOfxPropName, 0, kRequired);
  d.hostLabel = props.propGetString(kOfxPropLabel, 0, kRequired);
  // Missing parts of the host's own version read 0, so {19, 1} becomes 19.1.0.
  d.versionMajor = readVersionPart(props, kOfxPropVersion, 0, 0);
  d.versionMinor = readVersionPart(props, kOfxPropVersion, 1, 0);
  d.versionMicro = readVersionPart(props, kOfxPropVersion, 2, 0);
  d.versionLabel = props.propGetString(kOfxPropVersionLabel, 0, kOptional);

  d.hostIsBackground = readFlag(props, kOfxImageEffectHostPropIsBackground, kRequired);
  d.supportsOverlays = readFlag(props, kOfxImageEffectPropSupportsOverlays, kRequired);
  d.supportsMultiResolution = readFlag(props, kOfxImageEffectPropSupportsMultiResolution, kRequired);
  d.supportsTiles = readFlag(props, kOfxImageEffectPropSupportsTiles, kRequired);
  d.temporalClipAccess = readFlag(props, kOfxImageEffectPropTemporalClipAccess, kRequired);
  d.supportsMultipleClipDepths = readFlag(props, kOfxImageEffectPropSupportsMultipleClipDepths, kRequired);
  d.supportsMultipleClipPARs = readFlag(props, kOfxImageEffectPropSupportsMultipleClipPARs, kRequired);
  d.supportsSetableFrameRate = readFlag(props, kOfxImageEffectPropSetableFrameRate, kRequired);
  d.supportsSetableFielding = readFlag(props, kOfxImageEffectPropSetableFielding, kRequired);
  // Kept as the raw integer, since readFlag would merge all nonzero values into one.
  d.sequentialRender = props.propGetInt(kOfxImageEffectInstancePropSequentialRender, 0, kOptional);

  d.supportsStringAnimation = readFlag(props, kOfxParamHostPropSupportsStringAnimation, kRequired);
  d.supportsCustomInteract = readFlag(props, kOfxParamHostPropSupportsCustomInteract, kRequired);
  d.supportsChoiceAnimation = readFlag(props, kOfxParamHostPropSupportsChoiceAnimation, kRequired);
  d.supportsStrChoice = readFlag(props, kOfxParamHostPropSupportsStrChoice, kOptional);
  d.supportsStrChoiceAnimation = readFlag(props, kOfxParamHostPropSupportsStrChoiceAnimation, kOptional);
  d.supportsBooleanAnimation = readFlag(props, kOfxParamHostPropSupportsBooleanAnimation, kRequired);
  d.supportsCustomAnimation = readFlag(props, kOfxParamHostPropSupportsCustomAnimation, kRequired);
  // The presence of the suite decides this one; no property is read for it.
  d.supportsParametricParameter = gSuites.parametric != nullptr;
  d.supportsParametricAnimation = readFlag(props, kOfxParamHostPropSupportsParametricAnimation, kOptional);

  d.osHandle = props.propGetPointer(kOfxPropHostOSHandle, 0, kOptional);
  d.supportsRenderQualityDraft = readFlag(props, kOfxImageEffectPropRenderQualityDraft, kOptional);
  // A string that maps to no known origin gives an empty optional, and bottom left is used instead
  // of failing the load.
  d.nativeOrigin =
      mapStrToNativeOriginEnum(props.propGetString(kOfxImageEffectHostPropNativeOrigin, 0, kOptional))
          .value_or(eNativeOriginBottomLeft);
  d.supportsOpenCLRender = readGpuFlag(props, kOfxImageEffectPropOpenCLRenderSupported);
  d.supportsCudaRender = readGpuFlag(props, kOfxImageEffectPropCudaRenderSupported);
  d.supportsCudaStream = readGpuFlag(props, kOfxImageEffectPropCudaStreamSupported);
  d.supportsMetalRender = readGpuFlag(props, kOfxImageEffectPropMetalRenderSupported);

  d.maxParameters = props.propGetInt(kOfxParamHostPropMaxParameters, 0, kRequired);
  d.maxPages = props.propGetInt(kOfxParamHostPropMaxPages, 0, kRequired);
  // Rows and columns share one property: entry 0 is the row count and entry 1 the column count.
  d.pageRowCount = props.propGetInt(kOfxParamHostPropPageRowColumnCount, 0, kRequired);
  d.pageColumnCount = props.propGetInt(kOfxParamHostPropPageRowColumnCount, 1, kRequired);

  // Entries keep the host's order and any repeats, which does not matter to
  // supportsPixelComponent, as it only tests for membership.
  const int componentCount = props.propGetDimension(kOfxImageEffectPropSupportedComponents, kRequired);
  for (int i = 0; i < componentCount; ++i) {
    d._supportedComponents.push_back(mapStrToPixelComponentEnum(
        props.propGetString(kOfxImageEffectPropSupportedComponents, i, kRequired)));
  }
  // A context this layer does not know (a newer standard's) is skipped rather than
  // failing the load: the plug-in cannot be described in it anyway.
  const int contextCount = props.propGetDimension(kOfxImageEffectPropSupportedContexts, kRequired);
  for (int i = 0; i < contextCount; ++i) {
    const std::string context = props.propGetString(kOfxImageEffectPropSupportedContexts, i, kRequired);
    // Only the mapping and the append are inside the try. A failure to read the string above still
    // ends the load, as does any exception other than std::invalid_argument.
    try {
      d._supportedContexts.push_back(mapToContextEnum(context));
    } catch (const std::invalid_argument&) {
    }
  }
  const int depthCount = props.propGetDimension(kOfxImageEffectPropSupportedPixelDepths, kRequired);
  for (int i = 0; i < depthCount; ++i) {
    d._supportedPixelDepths.push_back(
        mapStrToBitDepthEnum(props.propGetString(kOfxImageEffectPropSupportedPixelDepths, i, kRequired)));
  }

  // Either version is enough, because the progress methods of ImageEffect try V2 first and then
  // fall back to V1.
  d.supportsProgressSuite = gSuites.progressV1 != nullptr || gSuites.progressV2 != nullptr;
  d.supportsTimeLineSuite = gSuites.timeLine != nullptr;
  d.supportsMessageSuiteV2 = gSuites.messageV2 != nullptr;

  // Reached only when every required read has succeeded, so a partly filled description is never
  // published.
  gHostDescription = std::move(d);
}

}  // namespace OFX
