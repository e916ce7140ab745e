// A generator of a rectangle: its region of definition is the rectangle, "corner" (a 2D
// absolute position) to "corner" + "size" (a 2D size), both with normalised defaults: the
// middle half of the project's pictures, 0.25, 0.25 and 0.5, 0.5. It fills the render window
// with its colour, opaque; what a host shows around the region is the host's.
#include <string_view>

#include "../common/CApiFixture.h"

namespace TessaroTest {
namespace {

using namespace CApi;

// Draws a solid rectangle straight through the C API. The host's actions enter at mainEntry, which
// picks a handler by the action's name. describeInContext declares the parameters listed in
// kParams, and regionOfDefinition later reads them back by the same name constants to compute the
// area, while render writes colour without looking at them. The load action has to come first,
// because it prepares the suites that the later handlers call through.
constexpr const char* kCorner = "corner";
constexpr const char* kSize = "size";
constexpr float kColour[4] = {0.25f, 0.5f, 1.0f, 1.0f};

constexpr SpatialParam kParams[] = {
    {kCorner,
     kOfxParamTypeDouble2D,
     kOfxParamDoubleTypeXYAbsolute,
     kOfxParamCoordinatesNormalised,
     {0.25, 0.25}},
    {kSize, kOfxParamTypeDouble2D, kOfxParamDoubleTypeXY, kOfxParamCoordinatesNormalised, {0.5, 0.5}},
};

OfxStatus describeInContext(OfxImageEffectHandle effect) {
  Calls calls;
  calls << defineOutputClip(effect);
  for (const SpatialParam& param : kParams) calls << defineSpatialParam(paramSetOf(effect), param);
  return calls.status();
}

OfxStatus regionOfDefinition(OfxImageEffectHandle effect, OfxPropertySetHandle inArgs,
                             OfxPropertySetHandle outArgs) {
  OfxTime time = 0;
  OfxPointD corner{};
  OfxPointD size{};
  Calls calls;
  // The time must be filled before valueAt receives it by value. C++17 evaluates the operands of a
  // << chain from left to right, so keep the time read first.
  calls << gSuites.property->propGetDouble(inArgs, kOfxPropTime, 0, &time)
        << valueAt(effect, kCorner, time, corner) << valueAt(effect, kSize, time, size);
  // Corner and size start at zero, so going on after a failed read would report a region built
  // from values nobody set.
  if (calls.status() != kOfxStatOK) return calls.status();
  // The order is x1, y1, x2, y2, with the size turned into a far corner: corner 480, 270 and size
  // 960, 540 give 480, 270, 1440, 810.
  const double rod[4] = {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
  calls << gSuites.property->propSetDoubleN(outArgs, kOfxImageEffectPropRegionOfDefinition, 4, rod);
  return calls.status();
}

OfxStatus render(OfxImageEffectHandle effect, OfxPropertySetHandle inArgs) {
  RenderArguments args;
  OutputImage output;
  Calls calls;
  // As above, args.time is only meaningful once readRenderArguments has run, so the fetch has to
  // stay to its right.
  calls << readRenderArguments(inArgs, args) << output.fetch(effect, args.time);
  if (calls.status() != kOfxStatOK) return calls.status();
  // The window is half-open: x1 = 0 and x2 = 10 write columns 0 to 9, and an empty window writes
  // nothing.
  for (int y = args.window.y1; y < args.window.y2; ++y)
    for (int x = args.window.x1; x < args.window.x2; ++x) output.store(x, y, kColour);
  return kOfxStatOK;
}

extern "C" {
static OfxStatus mainEntry(const char* action, const void* handle, OfxPropertySetHandle inArgs,
                           OfxPropertySetHandle outArgs) {
  // A string_view must not be built from a null pointer, hence the substitute. Comparing views
  // also matches the action by its characters rather than by its address.
  const std::string_view a(action ? action : "");
  auto* effect = static_cast<OfxImageEffectHandle>(const_cast<void*>(handle));
  if (a == kOfxActionLoad) return loadSuites();
  if (a == kOfxActionDescribe) return describeGenerator(effect, "Test Rectangle");
  if (a == kOfxImageEffectActionDescribeInContext) return describeInContext(effect);
  if (a == kOfxImageEffectActionGetRegionOfDefinition) return regionOfDefinition(effect, inArgs, outArgs);
  if (a == kOfxImageEffectActionRender) return render(effect, inArgs);
  // Tells the host to apply its default behaviour for an action not handled above.
  return kOfxStatReplyDefault;
}

static void storeHost(OfxHost* host) { setHost(host); }
}

OfxPlugin gPlugin{kOfxImageEffectPluginApi,
                  kOfxImageEffectPluginApiVersion,
                  "com.tessaro.test.rectangle",
                  1,
                  0,
                  &storeHost,
                  &mainEntry};

}  // namespace
}  // namespace TessaroTest

C_API_FIXTURE_EXPORT int OfxGetNumberOfPlugins(void) { return 1; }

// The index range must agree with the count returned above; a negative or larger index gets a null
// pointer.
C_API_FIXTURE_EXPORT OfxPlugin* OfxGetPlugin(int nth) { return nth == 0 ? &TessaroTest::gPlugin : nullptr; }
