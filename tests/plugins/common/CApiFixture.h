// What the fixtures written on the C API alone share. They are written as the standard's own
// example plug-ins are, for parameter types the support layer has no class for (2D doubles):
// the exported entry points' linkage, the suites fetched by the load action, the usual
// description of a test generator, spatial 2D parameters, and the output image of a render
// with a store that follows its depth (clamped, scaled, plus a half and truncated for bytes
// and shorts, as FixturePixels.h stores). Every call's status is checked; a failed one fails
// the action.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ofxImageEffect.h"

#if defined(_WIN32)
#define C_API_FIXTURE_EXPORT extern "C" __declspec(dllexport)
#else
#define C_API_FIXTURE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace TessaroTest::CApi {

struct Suites {
  OfxHost* host = nullptr;
  const OfxPropertySuiteV1* property = nullptr;
  const OfxImageEffectSuiteV1* effect = nullptr;
  const OfxParameterSuiteV1* parameter = nullptr;
};

// Set by setHost, filled by the load action; one binary, one host.
inline Suites gSuites;

inline void setHost(OfxHost* host) { gSuites.host = host; }

inline OfxStatus loadSuites() {
  OfxHost* host = gSuites.host;
  if (!host || !host->fetchSuite) return kOfxStatErrBadHandle;
  gSuites.property =
      static_cast<const OfxPropertySuiteV1*>(host->fetchSuite(host->host, kOfxPropertySuite, 1));
  gSuites.effect =
      static_cast<const OfxImageEffectSuiteV1*>(host->fetchSuite(host->host, kOfxImageEffectSuite, 1));
  gSuites.parameter =
      static_cast<const OfxParameterSuiteV1*>(host->fetchSuite(host->host, kOfxParameterSuite, 1));
  return gSuites.property && gSuites.effect && gSuites.parameter ? kOfxStatOK : kOfxStatErrMissingHostFeature;
}

// Runs calls in order until one fails; gives that one's status.
class Calls {
 public:
  Calls& operator<<(OfxStatus status) {
    if (status_ == kOfxStatOK) status_ = status;
    return *this;
  }
  OfxStatus status() const { return status_; }

 private:
  OfxStatus status_ = kOfxStatOK;
};

// Label, grouping, the generator and general contexts, all three depths, no tiles.
inline OfxStatus describeGenerator(OfxImageEffectHandle effect, const char* label) {
  OfxPropertySetHandle props = nullptr;
  Calls calls;
  calls << gSuites.effect->getPropertySet(effect, &props);
  if (calls.status() != kOfxStatOK) return calls.status();
  const OfxPropertySuiteV1& p = *gSuites.property;
  calls << p.propSetString(props, kOfxPropLabel, 0, label)
        << p.propSetString(props, kOfxImageEffectPluginPropGrouping, 0, "Tessaro/Test")
        << p.propSetString(props, kOfxImageEffectPropSupportedContexts, 0, kOfxImageEffectContextGenerator)
        << p.propSetString(props, kOfxImageEffectPropSupportedContexts, 1, kOfxImageEffectContextGeneral)
        << p.propSetString(props, kOfxImageEffectPropSupportedPixelDepths, 0, kOfxBitDepthByte)
        << p.propSetString(props, kOfxImageEffectPropSupportedPixelDepths, 1, kOfxBitDepthShort)
        << p.propSetString(props, kOfxImageEffectPropSupportedPixelDepths, 2, kOfxBitDepthFloat)
        << p.propSetInt(props, kOfxImageEffectPropSupportsTiles, 0, 0)
        << p.propSetInt(props, kOfxImageEffectPropSupportsMultiResolution, 0, 0);
  return calls.status();
}

// The "Output" clip, taking RGBA and RGB images, without tiles.
inline OfxStatus defineOutputClip(OfxImageEffectHandle effect) {
  OfxPropertySetHandle clip = nullptr;
  Calls calls;
  calls << gSuites.effect->clipDefine(effect, kOfxImageEffectOutputClipName, &clip);
  if (calls.status() != kOfxStatOK) return calls.status();
  const OfxPropertySuiteV1& p = *gSuites.property;
  calls << p.propSetString(clip, kOfxImageEffectPropSupportedComponents, 0, kOfxImageComponentRGBA)
        << p.propSetString(clip, kOfxImageEffectPropSupportedComponents, 1, kOfxImageComponentRGB)
        << p.propSetInt(clip, kOfxImageEffectPropSupportsTiles, 0, 0);
  return calls.status();
}

inline OfxParamSetHandle paramSetOf(OfxImageEffectHandle effect) {
  OfxParamSetHandle params = nullptr;
  return gSuites.effect->getParamSet(effect, &params) == kOfxStatOK ? params : nullptr;
}

// A spatial double parameter (kOfxParamTypeDouble or kOfxParamTypeDouble2D), its double type,
// the coordinate system of its default and the default's values (one per dimension).
struct SpatialParam {
  const char* name;
  const char* paramType;
  const char* doubleType;
  const char* defaultCoordinates;
  double defaults[2];
};

inline OfxStatus defineSpatialParam(OfxParamSetHandle params, const SpatialParam& param) {
  OfxPropertySetHandle props = nullptr;
  Calls calls;
  calls << gSuites.parameter->paramDefine(params, param.paramType, param.name, &props);
  if (calls.status() != kOfxStatOK) return calls.status();
  const OfxPropertySuiteV1& p = *gSuites.property;
  const int dimensions = std::string_view(param.paramType) == kOfxParamTypeDouble2D ? 2 : 1;
  calls << p.propSetString(props, kOfxPropLabel, 0, param.name)
        << p.propSetString(props, kOfxParamPropDoubleType, 0, param.doubleType)
        << p.propSetString(props, kOfxParamPropDefaultCoordinateSystem, 0, param.defaultCoordinates);
  for (int i = 0; i < dimensions; ++i)
    calls << p.propSetDouble(props, kOfxParamPropDefault, i, param.defaults[i]);
  return calls.status();
}

// A 2D double parameter's value at a time.
inline OfxStatus valueAt(OfxImageEffectHandle effect, const char* name, OfxTime time, OfxPointD& value) {
  OfxParamHandle param = nullptr;
  Calls calls;
  calls << gSuites.parameter->paramGetHandle(paramSetOf(effect), name, &param, nullptr);
  if (calls.status() != kOfxStatOK) return calls.status();
  calls << gSuites.parameter->paramGetValueAtTime(param, time, &value.x, &value.y);
  return calls.status();
}

// The render's time, window and scale, from its arguments.
struct RenderArguments {
  OfxTime time = 0;
  OfxRectI window{};
  OfxPointD scale{1, 1};
};

inline OfxStatus readRenderArguments(OfxPropertySetHandle inArgs, RenderArguments& args) {
  const OfxPropertySuiteV1& p = *gSuites.property;
  Calls calls;
  calls << p.propGetDouble(inArgs, kOfxPropTime, 0, &args.time)
        << p.propGetIntN(inArgs, kOfxImageEffectPropRenderWindow, 4, &args.window.x1)
        << p.propGetDoubleN(inArgs, kOfxImageEffectPropRenderScale, 2, &args.scale.x);
  return calls.status();
}

// The output image fetched for a render; released when it goes.
class OutputImage {
 public:
  OutputImage(const OutputImage&) = delete;
  OutputImage& operator=(const OutputImage&) = delete;
  OutputImage() = default;
  ~OutputImage() {
    if (handle_) gSuites.effect->clipReleaseImage(handle_);
  }

  OfxStatus fetch(OfxImageEffectHandle effect, OfxTime time) {
    OfxImageClipHandle clip = nullptr;
    Calls calls;
    calls << gSuites.effect->clipGetHandle(effect, kOfxImageEffectOutputClipName, &clip, nullptr)
          << gSuites.effect->clipGetImage(clip, time, nullptr, &handle_);
    if (calls.status() != kOfxStatOK) return calls.status();
    const OfxPropertySuiteV1& p = *gSuites.property;
    char* depth = nullptr;
    char* components = nullptr;
    calls << p.propGetPointer(handle_, kOfxImagePropData, 0, &data_)
          << p.propGetIntN(handle_, kOfxImagePropBounds, 4, &bounds_.x1)
          << p.propGetInt(handle_, kOfxImagePropRowBytes, 0, &rowBytes_)
          << p.propGetDouble(handle_, kOfxImagePropPixelAspectRatio, 0, &pixelAspect_)
          << p.propGetString(handle_, kOfxImageEffectPropPixelDepth, 0, &depth)
          << p.propGetString(handle_, kOfxImageEffectPropComponents, 0, &components);
    if (calls.status() != kOfxStatOK) return calls.status();
    const std::string_view d(depth);
    componentBytes_ = d == kOfxBitDepthByte ? 1 : d == kOfxBitDepthShort ? 2 : d == kOfxBitDepthFloat ? 4 : 0;
    const std::string_view c(components);
    components_ = c == kOfxImageComponentRGBA ? 4 : c == kOfxImageComponentRGB ? 3 : 0;
    return componentBytes_ && components_ ? kOfxStatOK : kOfxStatErrImageFormat;
  }

  double pixelAspect() const { return pixelAspect_; }

  // Pixel (x, y) if it lies within the bounds; alpha is dropped in an RGB image.
  void store(int x, int y, const float (&rgba)[4]) {
    if (x < bounds_.x1 || x >= bounds_.x2 || y < bounds_.y1 || y >= bounds_.y2) return;
    auto* pixel = static_cast<unsigned char*>(data_) +
                  static_cast<std::ptrdiff_t>(y - bounds_.y1) * rowBytes_ +
                  static_cast<std::ptrdiff_t>(x - bounds_.x1) * components_ * componentBytes_;
    for (int c = 0; c < components_; ++c) {
      const float v = rgba[c];
      const float clamped = std::isnan(v) ? 0.0f : std::fmin(std::fmax(v, 0.0f), 1.0f);
      if (componentBytes_ == 1) {
        pixel[c] = static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
      } else if (componentBytes_ == 2) {
        const auto stored = static_cast<std::uint16_t>(clamped * 65535.0f + 0.5f);
        std::memcpy(pixel + c * 2, &stored, sizeof stored);
      } else {
        std::memcpy(pixel + c * 4, &v, sizeof v);
      }
    }
  }

 private:
  OfxPropertySetHandle handle_ = nullptr;
  void* data_ = nullptr;
  OfxRectI bounds_{};
  int rowBytes_ = 0;
  double pixelAspect_ = 1;
  int componentBytes_ = 0;
  int components_ = 0;
};

}  // namespace TessaroTest::CApi
