// Both plug-ins describe themselves through the shared description steps: identity, the
// flags, the contexts and depths, and the two clips, the same in either context and whatever
// contexts the host offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ofxhost/description.h"
#include "ofxhost/host.h"

namespace {

struct Expected {
  const char* bundle;
  const char* identifier;
  const char* label;
  const char* description;
};

// The texts are compared byte for byte. \xE2\x80\x94 is the UTF-8 form of a long dash, and the
// space after it ends the escape: a hex digit there would be read as part of it. Adjacent literals
// join into one string, so the line splits do not show in the result.
const Expected kPlugins[] = {
    {VEYRASCOPE_BUNDLE, "com.tessaro.veyrascope", "VeyraScope",
     "Tessaro VeyraScope (Free) \xE2\x80\x94 Pro Cinema False Color (10-Zone IRE), Stop-Based Exposure "
     "Zones, "
     "Skin-Tone I-Line Check, Animated Clipping Zebras, Broadcast Gamut Guard & Live On-Screen Luma "
     "Histogram HUD."},
    {VEYRABARS_BUNDLE, "com.tessaro.veyrabars", "VeyraBars",
     "Tessaro VeyraBars (Free) \xE2\x80\x94 12 Cinema & Social Aspect Ratios, Keyframeable Custom Aspect "
     "Ratio "
     "Transitions, Per-Clip Reframe X/Y, Rounded 16mm/35mm Film Gate Corners, Translucent Framing Mode & "
     "9:16 "
     "Social Safe Guides."},
};

// Loads the plug-in into a new host on each call, so nothing carries over between contexts, then
// describes it in the given context and reads the result back. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value.
ofxhost::PluginDescription describeIn(const Expected& plugin, const std::string& context,
                                      std::vector<std::string> hostContexts) {
  ofxhost::HostSettings settings;
  settings.contexts = std::move(hostContexts);
  settings.echoMessages = false;
  ofxhost::Host host(settings);
  const ofxhost::Outcome loaded = host.load(plugin.bundle);
  EXPECT_TRUE(loaded.ok()) << loaded.message;
  ofxhost::EffectDescriptor* descriptor = nullptr;
  const ofxhost::Outcome described = host.describeInContext(context, &descriptor);
  EXPECT_TRUE(described.ok()) << described.message;
  // Without a descriptor there is nothing to read. The empty description makes the caller's
  // comparisons fail instead of crashing here.
  if (!descriptor) return {};
  ofxhost::PluginDescription description = ofxhost::describePlugin(host, *descriptor);
  EXPECT_EQ(host.pluginVersionMajor(), 1u);
  EXPECT_EQ(host.pluginVersionMinor(), 0u);
  return description;
}

TEST(Description, BothPluginsDescribeTheirIdentityFlagsAndClipsInEveryContext) {
  const std::string filter = kOfxImageEffectContextFilter;
  const std::string general = kOfxImageEffectContextGeneral;
  struct Offer {
    const char* name;
    std::string context;
    std::vector<std::string> hostContexts;
  };
  // context is the one described, hostContexts what the host says it offers. The expectations are
  // the same for all three, so a plug-in that declared only the contexts its host offers would
  // fail the last row.
  const Offer offers[] = {
      {"filter, host offers both", filter, {filter, general}},
      {"general, host offers both", general, {filter, general}},
      {"general, host offers only general", general, {general}},
  };
  for (const Expected& plugin : kPlugins) {
    for (const Offer& offer : offers) {
      SCOPED_TRACE(std::string(plugin.label) + ": " + offer.name);
      const ofxhost::PluginDescription d = describeIn(plugin, offer.context, offer.hostContexts);
      EXPECT_EQ(d.identifier, plugin.identifier);
      EXPECT_EQ(d.label, plugin.label);
      EXPECT_EQ(d.grouping, "Tessaro");
      EXPECT_EQ(d.description, plugin.description);
      // The lists compare in order, so declaring the same contexts or depths in another sequence
      // fails as well.
      EXPECT_EQ(d.contexts, (std::vector<std::string>{"filter", "general"}));
      EXPECT_EQ(d.depths, (std::vector<std::string>{"byte", "short", "float"}));
      EXPECT_FALSE(d.singleInstance);
      EXPECT_FALSE(d.hostFrameThreading);
      EXPECT_FALSE(d.supportsMultiResolution);
      EXPECT_FALSE(d.supportsTiles);
      EXPECT_FALSE(d.temporalClipAccess);
      EXPECT_FALSE(d.renderTwiceAlways);
      EXPECT_FALSE(d.multipleClipDepths);
      EXPECT_FALSE(d.multipleClipPARs);
      // This value lets a host render different instances at once, but not the same instance twice
      // at once.
      EXPECT_EQ(d.renderThreadSafety, "instanceSafe");

      // Must stop the test on a mismatch, since the next lines index both clips. This also catches
      // the empty description from describeIn.
      ASSERT_EQ(d.clips.size(), 2u);
      const ofxhost::ClipInfo& source = d.clips[0];
      const ofxhost::ClipInfo& output = d.clips[1];
      EXPECT_EQ(source.name, "Source");
      EXPECT_EQ(output.name, "Output");
      // Pointers, because a braced list of the clips themselves would copy them.
      for (const ofxhost::ClipInfo* clip : {&source, &output}) {
        EXPECT_EQ(clip->components, (std::vector<std::string>{"rgba", "rgb"})) << clip->name;
        EXPECT_FALSE(clip->supportsTiles) << clip->name;
        EXPECT_FALSE(clip->temporalClipAccess) << clip->name;
        EXPECT_FALSE(clip->optional) << clip->name;
        EXPECT_FALSE(clip->isMask) << clip->name;
      }
    }
  }
}

// The host does not know the description property here, so a plug-in that treats the failed set as
// fatal would not get through loading and creating an instance. The description text itself is not
// checked.
TEST(Description, AHostThatRefusesTheDescriptionPropertyStillGetsThePlugins) {
  for (const Expected& plugin : kPlugins) {
    SCOPED_TRACE(plugin.label);
    ofxhost::HostSettings settings;
    settings.knowsPluginDescription = false;
    settings.echoMessages = false;
    ofxhost::Host host(settings);
    const ofxhost::Outcome loaded = host.load(plugin.bundle);
    // ASSERT, unlike in describeIn: this is the test body, and the steps after it need a loaded
    // plug-in.
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    ofxhost::Instance* instance = nullptr;
    const ofxhost::Outcome created = host.createInstance(kOfxImageEffectContextFilter, &instance);
    EXPECT_TRUE(created.ok()) << created.message;
    // The label shows that the refused property did not cost the plug-in the rest of its
    // description.
    EXPECT_EQ(ofxhost::describePlugin(host, *host.descriptor()).label, plugin.label);
  }
}

}  // namespace
