// Property definitions of the host descriptor, effect descriptors and instances, clips,
// images, parameters and action arguments, as the API lists them for each object.
#include "properties/property_schemas.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "ofxGPURender.h"
#include "ofxImageEffect.h"
#include "ofxParam.h"
#include "properties/names.h"

namespace ofxhost::schema {

namespace {

// The writer given with a property names the side that may set it afterwards; these short names
// keep the long definition lists below readable.
constexpr Writer kHost = Writer::Host;
constexpr Writer kPlugin = Writer::Plugin;
// Stands in place of a count for properties that hold a list of open length, such as contexts,
// page children or choice options.
constexpr int kN = kVariableDimension;

// This table and the string tables after it are handed to defineString as its last argument, next
// to the default. A literal default given together with a table has to be one of the table's
// entries, so change both together.
const std::vector<std::string> kContexts = {kOfxImageEffectContextGenerator,  kOfxImageEffectContextFilter,
                                            kOfxImageEffectContextTransition, kOfxImageEffectContextPaint,
                                            kOfxImageEffectContextGeneral,    kOfxImageEffectContextRetimer};
const std::vector<std::string> kDepths = {kOfxBitDepthNone, kOfxBitDepthByte, kOfxBitDepthShort,
                                          kOfxBitDepthHalf, kOfxBitDepthFloat};
const std::vector<std::string> kComponents = {kOfxImageComponentNone, kOfxImageComponentRGBA,
                                              kOfxImageComponentRGB, kOfxImageComponentAlpha,
                                              kOfxImageComponentYUVA};
const std::vector<std::string> kPremultiplications = {kOfxImageOpaque, kOfxImagePreMultiplied,
                                                      kOfxImageUnPreMultiplied};
const std::vector<std::string> kFields = {kOfxImageFieldNone,  kOfxImageFieldBoth,   kOfxImageFieldLower,
                                          kOfxImageFieldUpper, kOfxImageFieldSingle, kOfxImageFieldDoubled};
// A subset of kFields: extraction is a choice between both, single and doubled, so lower, upper
// and none are left out.
const std::vector<std::string> kFieldExtractions = {kOfxImageFieldBoth, kOfxImageFieldSingle,
                                                    kOfxImageFieldDoubled};
const std::vector<std::string> kThreadSafety = {
    kOfxImageEffectRenderUnsafe, kOfxImageEffectRenderInstanceSafe, kOfxImageEffectRenderFullySafe};
// GPU support has a third answer, "needed", for an effect that cannot render without that API;
// plain switches use kTrueFalse instead.
const std::vector<std::string> kGpuSupport = {"false", "true", "needed"};
const std::vector<std::string> kTrueFalse = {"false", "true"};
const std::vector<std::string> kReasons = {kOfxChangeUserEdited, kOfxChangePluginEdited, kOfxChangeTime};
const std::vector<std::string> kCacheInvalidation = {
    kOfxParamInvalidateValueChange, kOfxParamInvalidateValueChangeToEnd, kOfxParamInvalidateAll};
// The normalised types are written as string literals, so the compiler will not catch a typing
// slip in them as it would in a constant's name.
const std::vector<std::string> kDoubleTypes = {kOfxParamDoubleTypePlain,
                                               kOfxParamDoubleTypeAngle,
                                               kOfxParamDoubleTypeScale,
                                               kOfxParamDoubleTypeTime,
                                               kOfxParamDoubleTypeAbsoluteTime,
                                               kOfxParamDoubleTypeX,
                                               kOfxParamDoubleTypeXAbsolute,
                                               kOfxParamDoubleTypeY,
                                               kOfxParamDoubleTypeYAbsolute,
                                               kOfxParamDoubleTypeXY,
                                               kOfxParamDoubleTypeXYAbsolute,
                                               "OfxParamDoubleTypeNormalisedX",
                                               "OfxParamDoubleTypeNormalisedY",
                                               "OfxParamDoubleTypeNormalisedXAbsolute",
                                               "OfxParamDoubleTypeNormalisedYAbsolute",
                                               "OfxParamDoubleTypeNormalisedXY",
                                               "OfxParamDoubleTypeNormalisedXYAbsolute"};
const std::vector<std::string> kCoordinateSystems = {kOfxParamCoordinatesCanonical,
                                                     kOfxParamCoordinatesNormalised};
const std::vector<std::string> kStringModes = {kOfxParamStringIsSingleLine, kOfxParamStringIsMultiLine,
                                               kOfxParamStringIsFilePath,   kOfxParamStringIsDirectoryPath,
                                               kOfxParamStringIsLabel,      kOfxParamStringIsRichTextFormat};

// Shared by defineHost and defineEffectDescriptor, so that both sides answer for the same set of
// GPU properties; a name added here appears in both.
constexpr const char* kGpuRenderSupported[] = {
    kOfxImageEffectPropOpenGLRenderSupported, kOfxImageEffectPropCudaRenderSupported,
    kOfxImageEffectPropCudaStreamSupported, kOfxImageEffectPropMetalRenderSupported,
    kOfxImageEffectPropOpenCLRenderSupported};

// GPU flags of render and sequence arguments: OpenCL when the host renders on it, never the
// other APIs.
void defineGpuRenderFlags(PropertySet& s, const GpuArgs& gpu) {
  // These flags are zero whatever the arguments say; only the OpenCL flag below depends on gpu.
  for (const char* name :
       {kOfxImageEffectPropOpenGLEnabled, kOfxImageEffectPropCudaEnabled, kOfxImageEffectPropMetalEnabled})
    s.defineInt(name, 1, kHost, {0});
  s.defineInt(kOfxImageEffectPropOpenCLEnabled, 1, kHost, {gpu.openCL ? 1 : 0});
  // All three pointers are defined even when no GPU is used, so the property exists whichever API
  // a plug-in asks about.
  for (const char* name : {kOfxImageEffectPropCudaStream, kOfxImageEffectPropMetalCommandQueue,
                           kOfxImageEffectPropOpenCLCommandQueue})
    s.definePointer(name, 1, kHost);
  // The queue is stored only along with an enabled flag of 1; without OpenCL the pointer keeps the
  // state definePointer gave it.
  if (gpu.openCL) s.setPointer(kOfxImageEffectPropOpenCLCommandQueue, 0, gpu.openCLQueue);
  s.defineString(names::kNoSpatialAwareness, 1, kHost, {"false"}, kTrueFalse);
}

// Gives each of the dim components the widest range its number type holds, so a parameter is
// unlimited until the plug-in narrows it. The caller checks isNumeric first, since every kind that
// is not integer valued is treated as double here.
void defineNumericRange(PropertySet& s, ParamKind kind, int dim) {
  for (const char* name : {kOfxParamPropMin, kOfxParamPropDisplayMin}) {
    // The lower bound for doubles is -DBL_MAX, because DBL_MIN is the smallest positive normal
    // number and not the most negative one.
    if (isIntegerValued(kind))
      s.defineInt(name, dim, kPlugin, std::vector<int>(dim, INT_MIN));
    else
      s.defineDouble(name, dim, kPlugin, std::vector<double>(dim, -DBL_MAX));
  }
  // The hard limit and the display limit start out equal but are separate properties, so narrowing
  // one leaves the other as it was.
  for (const char* name : {kOfxParamPropMax, kOfxParamPropDisplayMax}) {
    if (isIntegerValued(kind))
      s.defineInt(name, dim, kPlugin, std::vector<int>(dim, INT_MAX));
    else
      s.defineDouble(name, dim, kPlugin, std::vector<double>(dim, DBL_MAX));
  }
}

}  // namespace

// Fills the property set that tells plug-ins what the host can do. Every entry is writable by the
// host alone, and only the contexts and the OpenCL answer come from the settings; the rest is
// constant and has to agree with what the other functions here hand out.
void defineHost(PropertySet& s, const HostSettings& settings) {
  s.defineString(kOfxPropType, 1, kHost, {kOfxTypeImageEffectHost});
  // Version numbers are lists of open length, major part first, so API 1.5 is stored as 1 and 5
  // and not as a fraction.
  s.defineInt(kOfxPropAPIVersion, kN, kHost, {1, 5});
  s.defineString(kOfxPropName, 1, kHost, {"com.tessaro.ofxhost"});
  s.defineString(kOfxPropLabel, 1, kHost, {"Tessaro OFX Host"});
  s.defineInt(kOfxPropVersion, kN, kHost, {1, 0, 0});
  s.defineString(kOfxPropVersionLabel, 1, kHost, {"1.0.0"});
  s.defineInt(kOfxImageEffectHostPropIsBackground, 1, kHost, {0});
  // No overlays and no custom interacts: the interact suite is not offered.
  s.defineInt(kOfxImageEffectPropSupportsOverlays, 1, kHost, {0});
  s.defineInt(kOfxImageEffectPropSupportsMultiResolution, 1, kHost, {1});
  s.defineInt(kOfxImageEffectPropSupportsTiles, 1, kHost, {1});
  // Sources are stills: one image per render, at the render time.
  s.defineInt(kOfxImageEffectPropTemporalClipAccess, 1, kHost, {0});
  // Clips may not differ in depth or in pixel aspect ratio within one effect. This goes with
  // defineClipInstance, which starts every clip at the same float depth and the same aspect from
  // the settings.
  s.defineInt(kOfxImageEffectPropSupportsMultipleClipDepths, 1, kHost, {0});
  s.defineInt(kOfxImageEffectPropSupportsMultipleClipPARs, 1, kHost, {0});
  s.defineInt(kOfxImageEffectPropSetableFrameRate, 1, kHost, {0});
  s.defineInt(kOfxImageEffectPropSetableFielding, 1, kHost, {0});
  // The first of these, RGBA, is also the component type that clip instances and images start
  // with.
  s.defineString(kOfxImageEffectPropSupportedComponents, kN, kHost,
                 {kOfxImageComponentRGBA, kOfxImageComponentRGB});
  s.defineString(kOfxImageEffectPropSupportedContexts, kN, kHost, settings.contexts);
  // Half float is left out here although kDepths lists it: that table holds the values the API
  // knows, this list what the host offers.
  s.defineString(kOfxImageEffectPropSupportedPixelDepths, kN, kHost,
                 {kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat});
  // Of the optional kinds below, only choices and booleans can be animated; strings, custom
  // values, string choices and parametric curves are reported as fixed.
  s.defineInt(kOfxParamHostPropSupportsStringAnimation, 1, kHost, {0});
  s.defineInt(kOfxParamHostPropSupportsCustomInteract, 1, kHost, {0});
  s.defineInt(kOfxParamHostPropSupportsChoiceAnimation, 1, kHost, {1});
  s.defineInt(kOfxParamHostPropSupportsBooleanAnimation, 1, kHost, {1});
  s.defineInt(kOfxParamHostPropSupportsCustomAnimation, 1, kHost, {0});
  s.defineInt(kOfxParamHostPropSupportsStrChoice, 1, kHost, {0});
  s.defineInt(kOfxParamHostPropSupportsStrChoiceAnimation, 1, kHost, {0});
  s.defineInt(kOfxParamHostPropSupportsParametricAnimation, 1, kHost, {0});
  // -1 means no limit on the number of parameters.
  s.defineInt(kOfxParamHostPropMaxParameters, 1, kHost, {-1});
  // Zero pages, together with zero rows and columns below, tells plug-ins that the host lays out
  // no parameter pages.
  s.defineInt(kOfxParamHostPropMaxPages, 1, kHost, {0});
  s.defineInt(kOfxParamHostPropPageRowColumnCount, 2, kHost, {0, 0});
  s.definePointer(kOfxPropHostOSHandle, 1, kHost);
  s.defineInt(kOfxImageEffectInstancePropSequentialRender, 1, kHost, {0});
  s.defineInt(kOfxImageEffectPropRenderQualityDraft, 1, kHost, {0});
  s.defineString(kOfxImageEffectHostPropNativeOrigin, 1, kHost, {kOfxHostNativeOriginBottomLeft});
  // The name is turned into a std::string because comparing two const char pointers would compare
  // addresses. With offersOpenCL set, the OpenCL entry alone becomes "true"; without it all of
  // them are "false".
  for (const char* name : kGpuRenderSupported)
    s.defineString(
        name, 1, kHost,
        {settings.offersOpenCL && std::string(name) == kOfxImageEffectPropOpenCLRenderSupported ? "true"
                                                                                                : "false"});
  // Buffers only: this host hands its OpenCL renders buffers, never images.
  s.defineString(kOfxImageEffectPropOpenCLSupported, 1, kHost, {"false"});
  s.defineString(names::kCPURenderSupported, 1, kHost, {"true"});
}

// Fills a new effect descriptor with its starting values, which the plug-in then overwrites while
// describing itself. Just the type and the file path are reserved for the host. Properties a
// plug-in leaves alone keep these defaults, so changing one alters the behaviour of every effect
// that relies on it.
void defineEffectDescriptor(PropertySet& s, const std::string& filePath, const std::string& label,
                            const HostSettings& settings) {
  // Called ahead of the three label definitions, here as in defineClipDescriptor; keep that order
  // when adding properties.
  s.linkLabels();
  s.defineString(kOfxPropType, 1, kHost, {kOfxTypeImageEffect});
  s.defineString(kOfxPropLabel, 1, kPlugin, {label});
  s.defineString(kOfxPropShortLabel, 1, kPlugin, {label});
  s.defineString(kOfxPropLongLabel, 1, kPlugin, {label});
  // The description property exists only when the settings ask for it; otherwise the set has no
  // entry of that name at all.
  if (settings.knowsPluginDescription) s.defineString(kOfxPropPluginDescription, 1, kPlugin, {""});
  s.defineInt(kOfxPropVersion, kN, kPlugin, {0});
  s.defineString(kOfxPropVersionLabel, 1, kPlugin, {""});
  s.defineString(kOfxPropIcon, 2, kPlugin, {"", ""});
  s.defineString(kOfxImageEffectPluginPropGrouping, 1, kPlugin, {""});
  // Contexts and depths start as empty lists, since only the plug-in knows which ones it supports;
  // the tables bound what it may add.
  s.defineString(kOfxImageEffectPropSupportedContexts, kN, kPlugin, {}, kContexts);
  s.defineString(kOfxImageEffectPropSupportedPixelDepths, kN, kPlugin, {}, kDepths);
  s.defineInt(kOfxImageEffectPluginPropSingleInstance, 1, kPlugin, {0});
  s.defineInt(kOfxImageEffectPluginPropHostFrameThreading, 1, kPlugin, {1});
  s.defineInt(kOfxImageEffectPropSupportsMultiResolution, 1, kPlugin, {1});
  s.defineInt(kOfxImageEffectPropSupportsTiles, 1, kPlugin, {1});
  s.defineInt(kOfxImageEffectPropTemporalClipAccess, 1, kPlugin, {0});
  s.defineInt(kOfxImageEffectPluginPropFieldRenderTwiceAlways, 1, kPlugin, {1});
  s.defineInt(kOfxImageEffectPropSupportsMultipleClipDepths, 1, kPlugin, {0});
  s.defineInt(kOfxImageEffectPropSupportsMultipleClipPARs, 1, kPlugin, {0});
  // The middle level is the default: separate instances may render at the same time, but one
  // instance renders one call at a time.
  s.defineString(kOfxImageEffectPluginRenderThreadSafety, 1, kPlugin, {kOfxImageEffectRenderInstanceSafe},
                 kThreadSafety);
  s.defineString(kOfxImageEffectPropClipPreferencesSlaveParam, kN, kPlugin);
  s.definePointer(kOfxImageEffectPluginPropOverlayInteractV1, 1, kPlugin);
  s.definePointer(kOfxImageEffectPluginPropOverlayInteractV2, 1, kPlugin);
  s.defineInt(kOfxImageEffectInstancePropSequentialRender, 1, kPlugin, {0});
  s.defineString(kOfxPluginPropFilePath, 1, kHost, {filePath});
  s.defineInt(names::kPluginObsolete, 1, kPlugin, {0});
  s.defineString(names::kNoSpatialAwareness, 1, kPlugin, {"false"}, kTrueFalse);
  // GPU rendering is opt-in. With every API at "false" here and CPU support at "true" below, an
  // effect that says nothing is rendered on the CPU.
  for (const char* name : kGpuRenderSupported) s.defineString(name, 1, kPlugin, {"false"}, kGpuSupport);
  // OpenCL images are a separate question from OpenCL buffers, which the loop above covers under
  // the render-supported name.
  s.defineString(kOfxImageEffectPropOpenCLSupported, 1, kPlugin, {"false"}, kGpuSupport);
  s.defineString(names::kCPURenderSupported, 1, kPlugin, {"true"}, kTrueFalse);
  s.defineString(kOfxOpenGLPropPixelDepth, kN, kPlugin, {}, kDepths);
  // The param set's property set is the effect's: it carries the page order.
  s.defineString(kOfxPluginPropParamPageOrder, kN, kPlugin);
}

// Describes one live effect: its context, the project it sits in and the plug-in's own data
// pointer. supportsTiles is passed in by the caller because the descriptor's property set is not
// read here.
void defineEffectInstance(PropertySet& s, const std::string& context, void* pluginHandle,
                          const HostSettings& settings, int supportsTiles) {
  // The size is asked of the settings, whereas the extent further down takes projectWidth and
  // projectHeight directly, so the two are not interchangeable.
  const OfxPointD size = settings.projectSizeUsed();
  s.defineString(kOfxPropType, 1, kHost, {kOfxTypeImageEffectInstance});
  s.defineString(kOfxImageEffectPropContext, 1, kHost, {context}, kContexts);
  // Writable by the plug-in, which keeps its private per-instance data here; the plug-in handle
  // below belongs to the host.
  s.definePointer(kOfxPropInstanceData, 1, kPlugin);
  s.definePointer(kOfxImageEffectPropPluginHandle, 1, kHost);
  // definePointer is given no starting value, so the handle is stored by a second call, which must
  // follow the definition.
  s.setPointer(kOfxImageEffectPropPluginHandle, 0, pluginHandle);
  s.defineInt(kOfxPropIsInteractive, 1, kHost, {0});
  s.defineDouble(kOfxImageEffectPropProjectSize, 2, kHost, {size.x, size.y});
  s.defineDouble(kOfxImageEffectPropProjectOffset, 2, kHost,
                 {settings.projectOffset.x, settings.projectOffset.y});
  s.defineDouble(kOfxImageEffectPropProjectExtent, 2, kHost, {settings.projectWidth, settings.projectHeight});
  s.defineDouble(kOfxImageEffectPropProjectPixelAspectRatio, 1, kHost, {settings.pixelAspect});
  // Both end frames count, hence the + 1: frames 1 to 100 last 100 frames, and a single still with
  // equal first and last frame lasts 1.
  s.defineDouble(kOfxImageEffectInstancePropEffectDuration, 1, kHost,
                 {settings.lastFrame - settings.firstFrame + 1});
  s.defineDouble(kOfxImageEffectPropFrameRate, 1, kHost, {settings.frameRate});
  // Sequential rendering and tile support stay writable on the instance, so a plug-in can adjust
  // them after its descriptor is settled.
  s.defineInt(kOfxImageEffectInstancePropSequentialRender, 1, kPlugin, {0});
  s.defineInt(kOfxImageEffectPropSupportsTiles, 1, kPlugin, {supportsTiles});
  s.defineInt(kOfxPropParamSetNeedsSyncing, 1, kPlugin, {0});
}

// Starting values of a clip as the plug-in declares it. Name and type are the host's, the rest is
// for the plug-in to set. defineClipInstance later reads most of these by name, so a property
// removed here must go there too.
void defineClipDescriptor(PropertySet& s, const std::string& name) {
  s.linkLabels();
  s.defineString(kOfxPropType, 1, kHost, {kOfxTypeClip});
  s.defineString(kOfxPropName, 1, kHost, {name});
  s.defineString(kOfxPropLabel, 1, kPlugin, {name});
  s.defineString(kOfxPropShortLabel, 1, kPlugin, {name});
  s.defineString(kOfxPropLongLabel, 1, kPlugin, {name});
  // Left empty until the plug-in lists the components it takes; there is no implied default such
  // as RGBA.
  s.defineString(kOfxImageEffectPropSupportedComponents, kN, kPlugin, {}, kComponents);
  s.defineInt(kOfxImageEffectPropTemporalClipAccess, 1, kPlugin, {0});
  s.defineInt(kOfxImageClipPropOptional, 1, kPlugin, {0});
  s.defineInt(kOfxImageClipPropIsMask, 1, kPlugin, {0});
  s.defineInt(kOfxImageEffectPropSupportsTiles, 1, kPlugin, {1});
  s.defineString(kOfxImageClipPropFieldExtraction, 1, kPlugin, {kOfxImageFieldDoubled}, kFieldExtractions);
}

// Builds a clip instance from its descriptor d, which must already hold the properties of
// defineClipDescriptor. The copied values turn host-written here, so what the plug-in declared is
// frozen once the instance exists.
void defineClipInstance(PropertySet& s, const PropertySet& d, const HostSettings& settings) {
  for (const char* name : {kOfxPropType, kOfxPropName, kOfxPropLabel, kOfxPropShortLabel, kOfxPropLongLabel,
                           kOfxImageClipPropFieldExtraction})
    s.defineString(name, 1, kHost, {d.getString(name)});
  // Copied as a whole list, because a single getString would carry over just one of the
  // components.
  s.defineString(kOfxImageEffectPropSupportedComponents, kN, kHost,
                 d.getStrings(kOfxImageEffectPropSupportedComponents));
  for (const char* name : {kOfxImageEffectPropTemporalClipAccess, kOfxImageClipPropOptional,
                           kOfxImageClipPropIsMask, kOfxImageEffectPropSupportsTiles})
    s.defineInt(name, 1, kHost, {d.getInt(name)});
  // Depth, components and premultiplication start as float, RGBA and unpremultiplied, the same as
  // in defineImage, so that clip and image agree until the host sets something else.
  s.defineString(kOfxImageEffectPropPixelDepth, 1, kHost, {kOfxBitDepthFloat}, kDepths);
  s.defineString(kOfxImageEffectPropComponents, 1, kHost, {kOfxImageComponentRGBA}, kComponents);
  // The unmapped values describe the source before clip preferences convert it; they start equal
  // to the mapped ones, meaning no conversion.
  s.defineString(kOfxImageClipPropUnmappedPixelDepth, 1, kHost, {kOfxBitDepthFloat}, kDepths);
  s.defineString(kOfxImageClipPropUnmappedComponents, 1, kHost, {kOfxImageComponentRGBA}, kComponents);
  s.defineString(kOfxImageEffectPropPreMultiplication, 1, kHost, {kOfxImageUnPreMultiplied},
                 kPremultiplications);
  s.defineDouble(kOfxImagePropPixelAspectRatio, 1, kHost, {settings.pixelAspect});
  s.defineDouble(kOfxImageEffectPropFrameRate, 1, kHost, {settings.frameRate});
  // As with depth and components, the unmapped rate and range repeat the mapped ones, so both
  // views of the clip start with identical timing.
  s.defineDouble(kOfxImageEffectPropUnmappedFrameRate, 1, kHost, {settings.frameRate});
  s.defineDouble(kOfxImageEffectPropFrameRange, 2, kHost, {settings.firstFrame, settings.lastFrame});
  s.defineDouble(kOfxImageEffectPropUnmappedFrameRange, 2, kHost, {settings.firstFrame, settings.lastFrame});
  s.defineString(kOfxImageClipPropFieldOrder, 1, kHost, {kOfxImageFieldNone}, kFields);
  // An instance starts out connected; a host with nothing to feed this clip has to set this back
  // to 0.
  s.defineInt(kOfxImageClipPropConnected, 1, kHost, {1});
  // Zero says the clip has images at whole frames only, not at times in between.
  s.defineInt(kOfxImageClipPropContinuousSamples, 1, kHost, {0});
}

// Lays out the properties of an image with neutral defaults. It receives nothing about the actual
// picture, so data pointer, bounds, region and row bytes have to be set by the caller before the
// image is of use.
void defineImage(PropertySet& s) {
  s.defineString(kOfxPropType, 1, kHost, {kOfxTypeImage});
  s.defineString(kOfxImageEffectPropPixelDepth, 1, kHost, {kOfxBitDepthFloat}, kDepths);
  s.defineString(kOfxImageEffectPropComponents, 1, kHost, {kOfxImageComponentRGBA}, kComponents);
  s.defineString(kOfxImageEffectPropPreMultiplication, 1, kHost, {kOfxImageUnPreMultiplied},
                 kPremultiplications);
  s.defineDouble(kOfxImageEffectPropRenderScale, 2, kHost, {1.0, 1.0});
  s.defineDouble(kOfxImagePropPixelAspectRatio, 1, kHost, {1.0});
  s.definePointer(kOfxImagePropData, 1, kHost);
  // Bounds and region of definition are each four integers, in the order x1, y1, x2, y2, counted
  // in pixels.
  s.defineInt(kOfxImagePropBounds, 4, kHost);
  s.defineInt(kOfxImagePropRegionOfDefinition, 4, kHost);
  s.defineInt(kOfxImagePropRowBytes, 1, kHost);
  s.defineString(kOfxImagePropField, 1, kHost, {kOfxImageFieldNone}, kFields);
  s.defineString(kOfxImagePropUniqueIdentifier, 1, kHost, {""});
  s.definePointer(kOfxImageEffectPropOpenCLImage, 1, kHost);
}

// Builds a parameter descriptor in layers: first what every kind has, then blocks chosen by the
// kind predicates, and last the extras of a single kind. A new ParamKind must therefore be placed
// in each predicate that applies to it, not just in the switch at the end.
void defineParamDescriptor(PropertySet& s, ParamKind kind, const std::string& name) {
  s.defineString(kOfxPropType, 1, kHost, {kOfxTypeParameter});
  s.defineString(kOfxPropName, 1, kHost, {name});
  s.defineString(kOfxPropLabel, 1, kPlugin, {name});
  s.defineString(kOfxPropShortLabel, 1, kPlugin, {name});
  s.defineString(kOfxPropLongLabel, 1, kPlugin, {name});
  s.defineString(kOfxParamPropType, 1, kHost, {paramTypeString(kind)});
  // Labels and script name all start as the parameter's name, so a plug-in that sets none of them
  // still shows something readable.
  s.defineString(kOfxParamPropScriptName, 1, kPlugin, {name});
  s.defineString(kOfxParamPropHint, 1, kPlugin, {""});
  s.defineString(kOfxParamPropParent, 1, kPlugin, {""});
  s.defineInt(kOfxParamPropSecret, 1, kPlugin, {0});
  s.defineInt(kOfxParamPropEnabled, 1, kPlugin, {1});
  s.defineString(kOfxPropIcon, 2, kPlugin, {"", ""});
  // Groups and pages only arrange other parameters and have no control of their own to draw, so
  // the interact properties are left out.
  if (kind != ParamKind::Group && kind != ParamKind::Page) {
    s.definePointer(kOfxParamPropInteractV1, 1, kPlugin);
    s.defineDouble(kOfxParamPropInteractSize, 2, kPlugin, {0, 0});
    s.defineDouble(kOfxParamPropInteractSizeAspect, 1, kPlugin, {1.0});
    s.defineDouble(kOfxParamPropInteractMinimumSize, 2, kPlugin, {10, 10});
    s.defineInt(kOfxParamPropInteractPreferedSize, 2, kPlugin, {10, 10});
    s.defineInt(kOfxParamPropHasHostOverlayHandle, 1, kHost, {0});
    s.defineInt(kOfxParamPropUseHostOverlayHandle, 1, kPlugin, {0});
  }
  // The number of components, used for defaults, ranges and axis labels below; for example 2 for a
  // two-dimensional double.
  const int dim = valueDimension(kind);
  // Kinds without a value get neither a default nor the animation, undo and persistence switches.
  if (hasValue(kind)) {
    // The default must have the type of the value: integer kinds are tested first, then strings,
    // and whatever remains is stored as double. String kinds hold a single text, so their
    // dimension is 1 and not dim.
    if (isIntegerValued(kind))
      s.defineInt(kOfxParamPropDefault, dim, kPlugin);
    else if (isStringValued(kind))
      s.defineString(kOfxParamPropDefault, 1, kPlugin, {""});
    else
      s.defineDouble(kOfxParamPropDefault, dim, kPlugin);
    s.defineInt(kOfxParamPropAnimates, 1, kPlugin, {1});
    s.defineInt(kOfxParamPropPersistant, 1, kPlugin, {1});
    s.defineInt(kOfxParamPropEvaluateOnChange, 1, kPlugin, {1});
    s.defineInt(kOfxParamPropCanUndo, 1, kPlugin, {1});
    s.defineString(kOfxParamPropCacheInvalidation, 1, kPlugin, {kOfxParamInvalidateValueChange},
                   kCacheInvalidation);
    // Off by default: a plug-in has to announce that it will write to the parameter itself.
    s.defineInt(kOfxParamPropPluginMayWrite, 1, kPlugin, {0});
  }
  // A narrower test than hasValue, as strings have a value but no minimum or maximum.
  if (isNumeric(kind)) defineNumericRange(s, kind, dim);
  // Step size, digits and coordinate meaning make sense for doubles alone; integer kinds keep just
  // the range defined above.
  if (isDoubleKind(kind)) {
    s.defineDouble(kOfxParamPropIncrement, 1, kPlugin, {1.0});
    s.defineInt(kOfxParamPropDigits, 1, kPlugin, {2});
    s.defineString(kOfxParamPropDoubleType, 1, kPlugin, {kOfxParamDoubleTypePlain}, kDoubleTypes);
    s.defineString(kOfxParamPropDefaultCoordinateSystem, 1, kPlugin, {kOfxParamCoordinatesCanonical},
                   kCoordinateSystems);
  }
  // Compares with the one-dimensional Double only, so its multi-dimensional relatives do not get a
  // time marker.
  if (kind == ParamKind::Double) s.defineInt(kOfxParamPropShowTimeMarker, 1, kPlugin, {0});
  if (dim > 1) {
    // The lists hold four colour labels and three axis labels, and the first dim of them are used:
    // an RGB colour gets r, g, b and a 2D value gets x, y. A kind with more components than its
    // list has labels would need a longer list first.
    const std::vector<std::string> labels = isColour(kind) ? std::vector<std::string>{"r", "g", "b", "a"}
                                                           : std::vector<std::string>{"x", "y", "z"};
    s.defineString(kOfxParamPropDimensionLabel, dim, kPlugin,
                   std::vector<std::string>(labels.begin(), labels.begin() + dim));
  }
  switch (kind) {
    case ParamKind::Choice:
      // Option texts and their order numbers are two lists matched by index; both grow as the
      // plug-in adds entries.
      s.defineString(kOfxParamPropChoiceOption, kN, kPlugin);
      s.defineInt(kOfxParamPropChoiceOrder, kN, kPlugin);
      break;
    case ParamKind::Group:
      s.defineInt(kOfxParamPropGroupOpen, 1, kPlugin, {1});
      break;
    case ParamKind::Page:
      s.defineString(kOfxParamPropPageChild, kN, kPlugin);
      break;
    case ParamKind::String:
      // The mode decides how the text is edited, as one line, several lines, a path and so on; it
      // starts as a single line.
      s.defineString(kOfxParamPropStringMode, 1, kPlugin, {kOfxParamStringIsSingleLine}, kStringModes);
      s.defineInt(kOfxParamPropStringFilePathExists, 1, kPlugin, {1});
      break;
    case ParamKind::Custom:
      s.definePointer(kOfxParamPropCustomInterpCallbackV1, 1, kPlugin);
      break;
    // Kinds not named here need nothing beyond the blocks above.
    default:
      break;
  }
}

// Turns a set built by defineParamDescriptor into that of an instance, in place. Values the
// plug-in set while describing are kept; what changes is the type, who may write each property,
// and a few properties that only instances have.
void convertToParamInstance(PropertySet& s, ParamKind kind) {
  s.setString(kOfxPropType, 0, kOfxTypeParameterInstance);
  // What a plug-in may still change on an instance: presentation, not identity or value.
  static const std::vector<std::string> kInstanceWritable = {kOfxPropLabel,
                                                             kOfxPropShortLabel,
                                                             kOfxPropLongLabel,
                                                             kOfxParamPropHint,
                                                             kOfxParamPropSecret,
                                                             kOfxParamPropEnabled,
                                                             kOfxParamPropDataPtr,
                                                             kOfxParamPropMin,
                                                             kOfxParamPropMax,
                                                             kOfxParamPropDisplayMin,
                                                             kOfxParamPropDisplayMax,
                                                             kOfxParamPropIncrement,
                                                             kOfxParamPropDigits,
                                                             kOfxParamPropEvaluateOnChange,
                                                             kOfxParamPropChoiceOption,
                                                             kOfxParamPropChoiceOrder,
                                                             kOfxPropIcon,
                                                             kOfxParamPropDimensionLabel,
                                                             kOfxParamPropGroupOpen,
                                                             kOfxParamPropInteractSize};
  // Every property already in the set gets its writer assigned anew, whatever it was before. A
  // listed name that this kind lacks, such as digits on a string, simply finds no match.
  for (const std::string& name : s.names()) {
    // For example, the label is found in the list and stays with the plug-in, while the default
    // value is not and passes to the host.
    const bool writable =
        std::find(kInstanceWritable.begin(), kInstanceWritable.end(), name) != kInstanceWritable.end();
    s.setWriter(name, writable ? kPlugin : kHost);
  }
  // Defined after the loop because descriptors do not carry it; it gets the plug-in as its writer
  // directly.
  s.definePointer(kOfxParamPropDataPtr, 1, kPlugin);
  // Groups and pages have nothing to animate. Both flags start at 0 and are the host's to update.
  if (hasValue(kind)) {
    s.defineInt(kOfxParamPropIsAnimating, 1, kHost, {0});
    s.defineInt(kOfxParamPropIsAutoKeying, 1, kHost, {0});
  }
}

// The context is the one thing a plug-in needs to know when describing itself a second time for a
// particular use.
void defineDescribeInContextArgs(PropertySet& s, const std::string& context) {
  s.defineString(kOfxImageEffectPropContext, 1, kHost, {context}, kContexts);
}

// Arguments for the start and end of a render sequence: the frames it covers and how they will be
// rendered. They go through the same defineGpuRenderFlags as defineRenderArgs, so a sequence and
// its renders can be given matching GPU settings.
void defineSequenceArgs(PropertySet& s, double first, double last, int interactive, double scale,
                        const GpuArgs& gpu) {
  s.defineDouble(kOfxImageEffectPropFrameRange, 2, kHost, {first, last});
  s.defineDouble(kOfxImageEffectPropFrameStep, 1, kHost, {1.0});
  s.defineInt(kOfxPropIsInteractive, 1, kHost, {interactive});
  // One factor serves both axes, here and in the other argument sets that take scale: 0.5 halves
  // width and height alike.
  s.defineDouble(kOfxImageEffectPropRenderScale, 2, kHost, {scale, scale});
  // A sequence is announced as sequential without asking the caller, unlike defineRenderArgs,
  // where the status is an argument.
  s.defineInt(kOfxImageEffectPropSequentialRenderStatus, 1, kHost, {1});
  // The same value is stored under two names: whether the session is interactive, and whether this
  // rendering is.
  s.defineInt(kOfxImageEffectPropInteractiveRenderStatus, 1, kHost, {interactive});
  defineGpuRenderFlags(s, gpu);
}

// Arguments of one render call. window is passed as a pointer despite the 4 in its type, so the
// caller must supply four integers, in the order x1, y1, x2, y2.
void defineRenderArgs(PropertySet& s, double time, const int window[4], int sequential, int interactive,
                      double scale, const GpuArgs& gpu) {
  s.defineDouble(kOfxPropTime, 1, kHost, {time});
  s.defineString(kOfxImageEffectPropFieldToRender, 1, kHost, {kOfxImageFieldNone}, kFields);
  s.defineInt(kOfxImageEffectPropRenderWindow, 4, kHost, {window[0], window[1], window[2], window[3]});
  s.defineDouble(kOfxImageEffectPropRenderScale, 2, kHost, {scale, scale});
  s.defineInt(kOfxImageEffectPropSequentialRenderStatus, 1, kHost, {sequential});
  s.defineInt(kOfxImageEffectPropInteractiveRenderStatus, 1, kHost, {interactive});
  // Draft quality is not requested, in line with the 0 that defineHost reports for it.
  s.defineInt(kOfxImageEffectPropRenderQualityDraft, 1, kHost, {0});
  defineGpuRenderFlags(s, gpu);
}

// The question goes in through in and the answer comes back through out, which is why only the out
// properties are writable by the plug-in. Field, window and scale match those of defineRenderArgs,
// since the question concerns that very render.
void defineIsIdentityArgs(PropertySet& in, PropertySet& out, double time, const int window[4], double scale) {
  in.defineDouble(kOfxPropTime, 1, kHost, {time});
  in.defineString(kOfxImageEffectPropFieldToRender, 1, kHost, {kOfxImageFieldNone}, kFields);
  in.defineInt(kOfxImageEffectPropRenderWindow, 4, kHost, {window[0], window[1], window[2], window[3]});
  in.defineDouble(kOfxImageEffectPropRenderScale, 2, kHost, {scale, scale});
  out.defineString(kOfxPropName, 1, kPlugin, {""});
  // Preset to the render time, so a plug-in that names only a clip passes through the same frame;
  // it changes the time to pick another one.
  out.defineDouble(kOfxPropTime, 1, kPlugin, {time});
}

void defineRegionOfDefinitionArgs(PropertySet& in, PropertySet& out, double time, double scale,
                                  const OfxRectD& byDefault) {
  in.defineDouble(kOfxPropTime, 1, kHost, {time});
  in.defineDouble(kOfxImageEffectPropRenderScale, 2, kHost, {scale, scale});
  // Holds the host's own answer beforehand, so a plug-in that does not touch it ends up with
  // byDefault. The order is x1, y1, x2, y2.
  out.defineDouble(kOfxImageEffectPropRegionOfDefinition, 4, kPlugin,
                   {byDefault.x1, byDefault.y1, byDefault.x2, byDefault.y2});
}

void defineRegionsOfInterestArgs(PropertySet& in, PropertySet& out, double time, double scale,
                                 const OfxRectD& region, const std::vector<std::string>& inputClips) {
  // One vector serves as the requested region and as the default for every input, so an effect
  // that answers nothing asks each clip for exactly the area it has to produce.
  const std::vector<double> values{region.x1, region.y1, region.x2, region.y2};
  in.defineDouble(kOfxPropTime, 1, kHost, {time});
  in.defineDouble(kOfxImageEffectPropRenderScale, 2, kHost, {scale, scale});
  in.defineDouble(kOfxImageEffectPropRegionOfInterest, 4, kHost, values);
  // The property name is built per clip: a clip called Source yields OfxImageClipPropRoI_Source.
  // Without input clips the out set stays as it was.
  for (const std::string& clip : inputClips)
    out.defineDouble("OfxImageClipPropRoI_" + clip, 4, kPlugin, values);
}

// Prepares the set in which a plug-in states its clip preferences. Everything is filled with the
// host's current choice first, so the plug-in need only change what it wants different.
void defineClipPreferencesArgs(PropertySet& out, const std::vector<ClipDefaults>& clips,
                               const std::string& premultiplication, double frameRate) {
  // Each clip gets four properties with its name as the suffix; the names must be distinct, or two
  // clips would share the same entries.
  for (const ClipDefaults& c : clips) {
    out.defineString("OfxImageClipPropComponents_" + c.name, 1, kPlugin, {c.components}, kComponents);
    out.defineString("OfxImageClipPropDepth_" + c.name, 1, kPlugin, {c.depth}, kDepths);
    out.defineDouble("OfxImageClipPropPAR_" + c.name, 1, kPlugin, {c.pixelAspect});
    // Has no starting value, as the host expresses no preference of its own among colour spaces.
    out.defineString(std::string(names::kPreferredColourspacesPrefix) + c.name, kN, kPlugin);
  }
  // From here on the properties concern the effect's output as a whole and so carry no clip name.
  out.defineDouble(kOfxImageEffectPropFrameRate, 1, kPlugin, {frameRate});
  out.defineString(kOfxImageClipPropFieldOrder, 1, kPlugin, {kOfxImageFieldNone}, kFields);
  out.defineString(kOfxImageEffectPropPreMultiplication, 1, kPlugin, {premultiplication},
                   kPremultiplications);
  out.defineInt(kOfxImageClipPropContinuousSamples, 1, kPlugin, {0});
  // Zero means the output changes only when inputs or parameters do; a generator whose picture
  // moves by itself sets it to 1.
  out.defineInt(kOfxImageEffectFrameVarying, 1, kPlugin, {0});
}

// The range passed in is the answer unless the plug-in replaces it, first frame before last.
void defineTimeDomainArgs(PropertySet& out, double first, double last) {
  out.defineDouble(kOfxImageEffectPropFrameRange, 2, kPlugin, {first, last});
}

// Used around a group of changes, so it carries only the reason; what changed is told by
// defineInstanceChangedArgs.
void defineChangeBracketArgs(PropertySet& s, const std::string& reason) {
  s.defineString(kOfxPropChangeReason, 1, kHost, {reason}, kReasons);
}

// Reports one changed object. Type and name belong together, since a clip and a parameter may bear
// the same name.
void defineInstanceChangedArgs(PropertySet& s, const std::string& objectType, const std::string& name,
                               const std::string& reason, double time) {
  s.defineString(kOfxPropType, 1, kHost, {objectType});
  s.defineString(kOfxPropName, 1, kHost, {name});
  s.defineString(kOfxPropChangeReason, 1, kHost, {reason}, kReasons);
  s.defineDouble(kOfxPropTime, 1, kHost, {time});
  // Changes are reported at full scale, so no scale argument is taken.
  s.defineDouble(kOfxImageEffectPropRenderScale, 2, kHost, {1.0, 1.0});
}

}  // namespace ofxhost::schema
