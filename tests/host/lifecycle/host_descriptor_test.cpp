// Tests of what the host offers a plug-in before any action: its descriptor (every
// property a plug-in requires, with type and dimension) and the suites it hands out.
#include <gtest/gtest.h>

#include "ofxhost/host.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// Looks at a freshly made host from the plug-in's side, through the C suite functions and handles,
// and from the library's side, through its property set. The descriptor tests read the properties
// by name, type and dimension and check that integers cannot be overwritten. The suite tests ask
// for name and version pairs and for handles that are not the host's. No plug-in is loaded, so
// what is seen depends on the host's settings alone.
struct HostPropertyCase {
  const char* name;
  PropertyType type;
  int dimension;  // the dimension it reports
};

TEST(HostDescriptor, CarriesEveryRequiredPropertyWithItsTypeAndDimension) {
  Host host(test::quietSettings());
  // fetchSuite returns an untyped pointer, so the cast must match the name and version asked for.
  const auto* suite = static_cast<const OfxPropertySuiteV1*>(host.fetchSuite(kOfxPropertySuite, 1));
  ASSERT_NE(suite, nullptr);
  const OfxPropertySetHandle h = host.ofxHost()->host;
  // Dimensions above 1 are lists or tuples: 4 contexts, 3 pixel depths, 2 component kinds, and the
  // 2 numbers of the API version.
  const HostPropertyCase cases[] = {
      {kOfxPropType, PropertyType::String, 1},
      {kOfxPropAPIVersion, PropertyType::Int, 2},
      {kOfxPropName, PropertyType::String, 1},
      {kOfxPropLabel, PropertyType::String, 1},
      {kOfxPropVersion, PropertyType::Int, 3},
      {kOfxPropVersionLabel, PropertyType::String, 1},
      {kOfxImageEffectHostPropIsBackground, PropertyType::Int, 1},
      {kOfxImageEffectPropSupportsOverlays, PropertyType::Int, 1},
      {kOfxImageEffectPropSupportsMultiResolution, PropertyType::Int, 1},
      {kOfxImageEffectPropSupportsTiles, PropertyType::Int, 1},
      {kOfxImageEffectPropTemporalClipAccess, PropertyType::Int, 1},
      {kOfxImageEffectPropSupportsMultipleClipDepths, PropertyType::Int, 1},
      {kOfxImageEffectPropSupportsMultipleClipPARs, PropertyType::Int, 1},
      {kOfxImageEffectPropSetableFrameRate, PropertyType::Int, 1},
      {kOfxImageEffectPropSetableFielding, PropertyType::Int, 1},
      {kOfxImageEffectPropSupportedComponents, PropertyType::String, 2},
      {kOfxImageEffectPropSupportedContexts, PropertyType::String, 4},
      {kOfxImageEffectPropSupportedPixelDepths, PropertyType::String, 3},
      {kOfxParamHostPropSupportsStringAnimation, PropertyType::Int, 1},
      {kOfxParamHostPropSupportsCustomInteract, PropertyType::Int, 1},
      {kOfxParamHostPropSupportsChoiceAnimation, PropertyType::Int, 1},
      {kOfxParamHostPropSupportsBooleanAnimation, PropertyType::Int, 1},
      {kOfxParamHostPropSupportsCustomAnimation, PropertyType::Int, 1},
      {kOfxParamHostPropMaxParameters, PropertyType::Int, 1},
      {kOfxParamHostPropMaxPages, PropertyType::Int, 1},
      {kOfxParamHostPropPageRowColumnCount, PropertyType::Int, 2},
      {kOfxPropHostOSHandle, PropertyType::Pointer, 1},
      {kOfxImageEffectInstancePropSequentialRender, PropertyType::Int, 1},
      {kOfxImageEffectPropRenderQualityDraft, PropertyType::Int, 1},
      {kOfxImageEffectHostPropNativeOrigin, PropertyType::String, 1},
  };
  for (const HostPropertyCase& c : cases) {
    SCOPED_TRACE(c.name);
    int dimension = 0;
    // A missing property fails here and ends the test, since reading it further would tell nothing
    // new.
    ASSERT_EQ(suite->propGetDimension(h, c.name, &dimension), kOfxStatOK);
    EXPECT_EQ(dimension, c.dimension);
    int i = 0;
    double d = 0;
    char* s = nullptr;
    void* p = nullptr;
    // The getter follows the type in the table, so a property stored under another type shows up
    // as a failed read. Index 0 exists for each entry, as no dimension is below 1.
    const OfxStatus read = c.type == PropertyType::Int      ? suite->propGetInt(h, c.name, 0, &i)
                           : c.type == PropertyType::Double ? suite->propGetDouble(h, c.name, 0, &d)
                           : c.type == PropertyType::String ? suite->propGetString(h, c.name, 0, &s)
                                                            : suite->propGetPointer(h, c.name, 0, &p);
    EXPECT_EQ(read, kOfxStatOK);
    // A plug-in may read the host's description, never change it.
    if (c.type == PropertyType::Int) {
      // The value just read is written back, so the refusal cannot come from a bad value; it must
      // come from the property being closed to the plug-in.
      EXPECT_EQ(suite->propSetInt(h, c.name, 0, i), kOfxStatErrValue);
    }
  }
}

TEST(HostDescriptor, OffersNoInteractsAndTheDocumentedCapabilities) {
  Host host(test::quietSettings());
  const PropertySet& p = host.properties();
  EXPECT_EQ(p.getString(kOfxPropType), kOfxTypeImageEffectHost);
  // API version 1.5, as major and minor.
  EXPECT_EQ(p.getInts(kOfxPropAPIVersion), (std::vector<int>{1, 5}));
  // Zero here and for custom interacts agrees with the suite table below, where OfxInteractSuite
  // is not offered.
  EXPECT_EQ(p.getInt(kOfxImageEffectPropSupportsOverlays), 0);
  EXPECT_EQ(p.getInt(kOfxParamHostPropSupportsCustomInteract), 0);
  // The vectors compare by order too, so reordering the contexts, depths or components in the host
  // fails this test.
  EXPECT_EQ(p.getStrings(kOfxImageEffectPropSupportedContexts),
            (std::vector<std::string>{kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral,
                                      kOfxImageEffectContextGenerator, kOfxImageEffectContextTransition}));
  EXPECT_EQ(p.getStrings(kOfxImageEffectPropSupportedPixelDepths),
            (std::vector<std::string>{kOfxBitDepthByte, kOfxBitDepthShort, kOfxBitDepthFloat}));
  EXPECT_EQ(p.getStrings(kOfxImageEffectPropSupportedComponents),
            (std::vector<std::string>{kOfxImageComponentRGBA, kOfxImageComponentRGB}));
}

TEST(HostDescriptor, OffersOnlyTheContextsItIsGiven) {
  HostSettings settings = test::quietSettings();
  // The list in the settings replaces the default four contexts; it is not added to them.
  settings.contexts = {kOfxImageEffectContextGeneral};
  Host host(settings);
  EXPECT_EQ(host.properties().getStrings(kOfxImageEffectPropSupportedContexts),
            (std::vector<std::string>{kOfxImageEffectContextGeneral}));
}

struct SuiteCase {
  const char* name;
  int version;
  bool offered;
};

TEST(HostSuites, FetchSuiteAnswersTheOfferedSuitesAndNothingElse) {
  Host host(test::quietSettings());
  const OfxHost* ofx = host.ofxHost();
  // Name and version are matched together: the property suite is offered as version 1 and refused
  // as version 2, while the message and progress suites answer to both.
  const SuiteCase cases[] = {
      {kOfxPropertySuite, 1, true},
      {kOfxImageEffectSuite, 1, true},
      {kOfxParameterSuite, 1, true},
      {kOfxMemorySuite, 1, true},
      {kOfxMultiThreadSuite, 1, true},
      {kOfxMessageSuite, 1, true},
      {kOfxMessageSuite, 2, true},
      {"OfxProgressSuite", 1, true},
      {"OfxProgressSuite", 2, true},
      {"OfxTimeLineSuite", 1, true},
      {kOfxPropertySuite, 2, false},
      {"OfxInteractSuite", 1, false},
      {"OfxParametricParameterSuite", 1, false},
      {"NoSuchSuite", 1, false},
  };
  for (const SuiteCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " v" + std::to_string(c.version));
    const void* suite = ofx->fetchSuite(ofx->host, c.name, c.version);
    EXPECT_EQ(suite != nullptr, c.offered);
    // A plug-in may keep a suite pointer, so a second fetch must give the same table. For a
    // refused suite both answers are null and the check holds as well.
    EXPECT_EQ(ofx->fetchSuite(ofx->host, c.name, c.version), suite) << "repeated fetches differ";
  }
  // V2 of the message suite extends V1, so one table serves both.
  EXPECT_EQ(ofx->fetchSuite(ofx->host, kOfxMessageSuite, 1), ofx->fetchSuite(ofx->host, kOfxMessageSuite, 2));
  // The two progress versions differ in their first member.
  EXPECT_NE(ofx->fetchSuite(ofx->host, "OfxProgressSuite", 1),
            ofx->fetchSuite(ofx->host, "OfxProgressSuite", 2));
}

TEST(HostSuites, FetchSuiteWithAForeignHostHandleAnswersNothing) {
  Host host(test::quietSettings());
  // A real property set, but not this host's, so its handle is well formed and still has to be
  // turned away. The host must compare the handle with its own, not merely test it for null.
  PropertySet other("not the host");
  EXPECT_EQ(host.ofxHost()->fetchSuite(other.handle(), kOfxPropertySuite, 1), nullptr);
  EXPECT_EQ(host.ofxHost()->fetchSuite(nullptr, kOfxPropertySuite, 1), nullptr);
  // Here the host handle is right and the suite name is null, which must also give null, not a
  // crash.
  EXPECT_EQ(host.ofxHost()->fetchSuite(host.ofxHost()->host, nullptr, 1), nullptr);
}

}  // namespace
}  // namespace ofxhost
