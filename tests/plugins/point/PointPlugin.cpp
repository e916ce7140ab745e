// A generator with a point parameter whose default is normalised: "centre", a 2D absolute
// position, declares 0.5, 0.5, the middle of the project's pictures, which the host turns into
// canonical coordinates. It marks the pixel holding the centre opaque white, at any render
// scale and pixel aspect ratio, and leaves the rest of the render window transparent black.
// Its other parameters are not drawn: a normalised default of each other spatial type, and
// two defaults a host must leave as declared, a canonical point and a plain double that names
// normalised coordinates (which only spatial types have).
#include <string_view>

#include "../common/CApiFixture.h"

namespace TessaroTest {
namespace {

using namespace CApi;

constexpr const char* kCentre = "centre";

constexpr SpatialParam kParams[] = {
    {kCentre,
     kOfxParamTypeDouble2D,
     kOfxParamDoubleTypeXYAbsolute,
     kOfxParamCoordinatesNormalised,
     {0.5, 0.5}},
    {"span", kOfxParamTypeDouble2D, kOfxParamDoubleTypeXY, kOfxParamCoordinatesNormalised, {0.25, 0.75}},
    {"width", kOfxParamTypeDouble, kOfxParamDoubleTypeX, kOfxParamCoordinatesNormalised, {0.25}},
    {"left", kOfxParamTypeDouble, kOfxParamDoubleTypeXAbsolute, kOfxParamCoordinatesNormalised, {0.25}},
    {"height", kOfxParamTypeDouble, kOfxParamDoubleTypeY, kOfxParamCoordinatesNormalised, {0.75}},
    {"bottom", kOfxParamTypeDouble, kOfxParamDoubleTypeYAbsolute, kOfxParamCoordinatesNormalised, {0.75}},
    {"fixedCentre",
     kOfxParamTypeDouble2D,
     kOfxParamDoubleTypeXYAbsolute,
     kOfxParamCoordinatesCanonical,
     {10, 20}},
    {"plainFraction", kOfxParamTypeDouble, kOfxParamDoubleTypePlain, kOfxParamCoordinatesNormalised, {0.5}},
};

OfxStatus describeInContext(OfxImageEffectHandle effect) {
  Calls calls;
  calls << defineOutputClip(effect);
  for (const SpatialParam& param : kParams) calls << defineSpatialParam(paramSetOf(effect), param);
  return calls.status();
}

OfxStatus render(OfxImageEffectHandle effect, OfxPropertySetHandle inArgs) {
  RenderArguments args;
  OfxPointD centre{};
  OutputImage output;
  Calls calls;
  calls << readRenderArguments(inArgs, args) << valueAt(effect, kCentre, args.time, centre)
        << output.fetch(effect, args.time);
  if (calls.status() != kOfxStatOK) return calls.status();
  // The pixel whose area holds the centre.
  const auto cx = static_cast<int>(std::floor(centre.x * args.scale.x / output.pixelAspect()));
  const auto cy = static_cast<int>(std::floor(centre.y * args.scale.y));
  constexpr float kMark[4] = {1, 1, 1, 1};
  constexpr float kClear[4] = {0, 0, 0, 0};
  for (int y = args.window.y1; y < args.window.y2; ++y)
    for (int x = args.window.x1; x < args.window.x2; ++x)
      output.store(x, y, x == cx && y == cy ? kMark : kClear);
  return kOfxStatOK;
}

extern "C" {
static OfxStatus mainEntry(const char* action, const void* handle, OfxPropertySetHandle inArgs,
                           OfxPropertySetHandle /*outArgs*/) {
  const std::string_view a(action ? action : "");
  auto* effect = static_cast<OfxImageEffectHandle>(const_cast<void*>(handle));
  if (a == kOfxActionLoad) return loadSuites();
  if (a == kOfxActionDescribe) return describeGenerator(effect, "Test Point");
  if (a == kOfxImageEffectActionDescribeInContext) return describeInContext(effect);
  if (a == kOfxImageEffectActionRender) return render(effect, inArgs);
  return kOfxStatReplyDefault;
}

static void storeHost(OfxHost* host) { setHost(host); }
}

OfxPlugin gPlugin{kOfxImageEffectPluginApi,
                  kOfxImageEffectPluginApiVersion,
                  "com.tessaro.test.point",
                  1,
                  0,
                  &storeHost,
                  &mainEntry};

}  // namespace
}  // namespace TessaroTest

C_API_FIXTURE_EXPORT int OfxGetNumberOfPlugins(void) { return 1; }

C_API_FIXTURE_EXPORT OfxPlugin* OfxGetPlugin(int nth) { return nth == 0 ? &TessaroTest::gPlugin : nullptr; }
