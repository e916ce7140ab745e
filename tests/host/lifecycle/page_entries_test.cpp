// Tests of a page entry that names no parameter: production hosts skip it, so a lenient
// host describes the plug-in with a warning and renders it; the strict host (the library's
// default, and ofxhost --strict) refuses the description as before.
#include <gtest/gtest.h>

#include "ofxhost/description.h"
#include "ofxhost/pattern.h"
#include "ofxhost/render.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// Describes the same fixture plug-in on a strict and on a lenient host, differing in this one
// setting. The strict host must fail the description with a message naming the page and the entry.
// The lenient one must succeed with a single warning, leave the entry out of the description and
// still render a frame.
HostSettings withStrictness(bool strict) {
  HostSettings settings = test::quietSettings();
  settings.strict = strict;
  return settings;
}

TEST(PageEntries, TheStrictHostRefusesAPageNamingNoParameter) {
  Host host(withStrictness(true));
  ASSERT_TRUE(host.load(test::fixtureBundle("LoosePage")).ok());
  const Outcome described = host.describeInContext(kOfxImageEffectContextFilter);
  EXPECT_EQ(described.failure, Failure::Plugin);
  EXPECT_NE(described.message.find("page 'Controls' lists 'ghost', which is not a parameter"),
            std::string::npos)
      << described.message;
  // A refusal is reported through the outcome alone and is not repeated as a warning.
  EXPECT_TRUE(host.warnings().empty());
}

TEST(PageEntries, ALenientHostWarnsSkipsTheEntryAndRenders) {
  Host host(withStrictness(false));
  ASSERT_TRUE(host.load(test::fixtureBundle("LoosePage")).ok());
  EffectDescriptor* descriptor = nullptr;
  const Outcome described = host.describeInContext(kOfxImageEffectContextFilter, &descriptor);
  ASSERT_TRUE(described.ok()) << described.message;
  const std::vector<std::string> warnings = host.warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'ghost'"), std::string::npos) << warnings[0];

  const PluginDescription d = describePlugin(host, *descriptor);
  ASSERT_EQ(d.pages.size(), 1u);
  std::vector<std::string> entries;
  // Parameter entries are listed by parameter name and others by their kind, which is how skipRow
  // comes to stand beside gain.
  for (const PageEntry& e : d.pages[0].entries) entries.push_back(e.kind == "param" ? e.param.name : e.kind);
  // The unknown entry is gone and the rest keep their order.
  EXPECT_EQ(entries, (std::vector<std::string>{"gain", "skipRow"}));

  Instance* instance = nullptr;
  ASSERT_TRUE(host.createInstance(kOfxImageEffectContextFilter, &instance).ok());
  const ImageSpec imageSpec{BitDepth::Float, Components::RGBA, {0, 0, 6, 4}, RowLayout::Packed};
  HostImage source(imageSpec), output(imageSpec);
  copyIntoImage(makePattern(6, 4), source);
  FrameRequest request;
  request.output = &output;
  request.source = &source;
  ASSERT_TRUE(renderFrame(*instance, request).ok());
  // The top right pixel of the 6 by 4 image; the plug-in halves it, which shows that the render
  // really ran.
  EXPECT_EQ(output.component(5, 3, 0), source.component(5, 3, 0) * 0.5f);
  EXPECT_TRUE(host.faults().empty());
}

}  // namespace
}  // namespace ofxhost
