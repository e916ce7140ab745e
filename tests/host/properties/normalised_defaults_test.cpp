// Tests of spatial double parameters whose defaults are declared in normalised coordinates:
// each instance starts at the default converted to canonical coordinates for the project the
// host gives it (sizes times the project size, positions also plus the project offset), other
// defaults stay as declared, the point is drawn where its default says, and describe shows the
// default as declared and says it is normalised.
#include <gtest/gtest.h>

#include <map>

#include "ofxhost/description.h"
#include "ofxhost/raw_file.h"
#include "test_support.h"

namespace ofxhost {
namespace {

struct ProjectCase {
  const char* name;
  double extentWidth;  // canonical
  double extentHeight;
  OfxPointD offset;
  std::optional<OfxPointD> size;
  // The test walks this map, so a parameter left out of a row goes unchecked for that project. The
  // last two entries are the same in each row: neither is declared normalised, so no project may
  // move them.
  std::map<std::string, std::vector<double>> values;  // every parameter of the point fixture
};

TEST(NormalisedDefaults, InstancesStartAtTheirDefaultsInTheCanonicalCoordinatesOfTheirProject) {
  const ProjectCase cases[] = {
      {"the whole 64 x 40 extent",
       64,
       40,
       {0, 0},
       std::nullopt,
       {{"centre", {32, 20}},
        {"span", {16, 30}},
        {"width", {16}},
        {"left", {16}},
        {"height", {30}},
        {"bottom", {30}},
        {"fixedCentre", {10, 20}},
        {"plainFraction", {0.5}}}},
      {"40 x 20 at 10, 4 in a 90 x 30 extent",
       90,
       30,
       {10, 4},
       OfxPointD{40, 20},
       {{"centre", {30, 14}},
        {"span", {10, 15}},
        {"width", {10}},
        {"left", {20}},
        {"height", {15}},
        {"bottom", {19}},
        {"fixedCentre", {10, 20}},
        {"plainFraction", {0.5}}}},
      {"an offset alone: the extent from it on",
       64,
       40,
       {8, 4},
       std::nullopt,
       {{"centre", {36, 22}},
        {"span", {14, 27}},
        {"width", {14}},
        {"left", {22}},
        {"height", {27}},
        {"bottom", {31}},
        {"fixedCentre", {10, 20}},
        {"plainFraction", {0.5}}}},
  };
  for (const ProjectCase& c : cases) {
    SCOPED_TRACE(c.name);
    HostSettings settings = test::quietSettings();
    settings.projectWidth = c.extentWidth;
    settings.projectHeight = c.extentHeight;
    settings.projectOffset = c.offset;
    settings.projectSize = c.size;
    // The settings go in when the host is built, so each case needs a host of its own.
    Host host(settings);
    ASSERT_TRUE(host.load(test::fixtureBundle("Point")).ok());
    Instance* instance = nullptr;
    ASSERT_TRUE(host.createInstance(kOfxImageEffectContextGenerator, &instance).ok());
    for (const auto& [name, expected] : c.values) {
      SCOPED_TRACE(name);
      const std::optional<ParamValue> value = valueAt(*instance, name, 0);
      // A missing value must stop the test here, as the next line reads through the optional.
      ASSERT_TRUE(value);
      // Exact comparison works because the fractions are quarters and halves and the sizes whole
      // numbers, so the products have no rounding error: 0.75 * 36 is exactly 27.
      EXPECT_EQ(value->numbers, expected);
    }
    // The instance's properties keep the default as declared.
    const Param* centre = instance->findParam("centre");
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->props.getDoubles(kOfxParamPropDefault), (std::vector<double>{0.5, 0.5}));
    EXPECT_TRUE(host.faults().empty());
  }
}

struct PointCase {
  const char* name;
  std::vector<std::string> options;
  // In pixels, and different from --size when a scale is given: 64x40 at 0.5 comes out as 32 x 20.
  int width;  // of the output
  int height;
  int x;  // the marked pixel, y up
  int y;
};

class NormalisedPoint : public test::ToolTest {};

// The fixture marks the one pixel holding its centre; the rest is transparent black.
TEST_F(NormalisedPoint, IsDrawnWhereItsDefaultSaysForTheProjectGiven) {
  // For the project of 32 x 16 at 8, 4 the mark is expected at 8 + 16, 4 + 8 = 24, 12. With pixels
  // twice as wide it has to stay in the middle of the 64 columns, and a value set on the command
  // line must arrive unconverted: 10, 5 stays 10, 5.
  const PointCase cases[] = {
      {"64 x 40", {"--size", "64x40"}, 64, 40, 32, 20},
      {"90 x 30", {"--size", "90x30"}, 90, 30, 45, 15},
      {"32 x 16 at 8, 4",
       {"--size", "64x40", "--project-offset", "8,4", "--project-size", "32,16"},
       64,
       40,
       24,
       12},
      {"an offset of 8, 4 alone", {"--size", "64x40", "--project-offset", "8,4"}, 64, 40, 36, 22},
      {"pixels twice as wide", {"--size", "64x40", "--par", "2"}, 64, 40, 32, 20},
      {"half scale", {"--size", "64x40", "--scale", "0.5"}, 32, 20, 16, 10},
      {"a value set is canonical", {"--size", "64x40", "--set", "centre=10,5"}, 64, 40, 10, 5},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments{"render", test::fixtureBundle("Point").string(), "--out",
                                       path("point.raw")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const test::ToolRun r = run(arguments);
    // Each case writes to the same file name, so a failed run must end the test before the picture
    // of an earlier case could be read.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PixelBuffer out;
    ASSERT_TRUE(readRawFile(folder / "point.raw", out).ok());
    ASSERT_EQ(out.width, c.width);
    ASSERT_EQ(out.height, c.height);
    std::vector<std::pair<int, int>> marked;
    // Rows are stored from the top while the cases count y upwards, hence the flip: in a picture
    // 40 high, row 19 is y 20.
    for (int row = 0; row < out.height; ++row)
      for (int x = 0; x < out.width; ++x)
        if (out.pixel(x, row)[3] != 0.0f) marked.emplace_back(x, out.height - 1 - row);
    // Also keeps front() off an empty list when nothing was drawn.
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.front(), std::make_pair(c.x, c.y));
  }
}

TEST(NormalisedDefaults, DescribeShowsTheDeclaredDefaultAndThatItIsNormalised) {
  Host host(test::quietSettings());
  ASSERT_TRUE(host.load(test::fixtureBundle("Point")).ok());
  EffectDescriptor* descriptor = nullptr;
  ASSERT_TRUE(host.describeInContext(kOfxImageEffectContextGenerator, &descriptor).ok());
  const PluginDescription d = describePlugin(host, *descriptor);
  const std::map<std::string, std::pair<std::vector<double>, std::string>> expected = {
      {"centre", {{0.5, 0.5}, "normalised"}},   {"span", {{0.25, 0.75}, "normalised"}},
      {"width", {{0.25}, "normalised"}},        {"left", {{0.25}, "normalised"}},
      {"height", {{0.75}, "normalised"}},       {"bottom", {{0.75}, "normalised"}},
      {"fixedCentre", {{10, 20}, "canonical"}}, {"plainFraction", {{0.5}, ""}},
  };
  // With equal counts and the lookup of each name below, an unexpected parameter fails the test,
  // and so does a missing one as long as names do not repeat.
  ASSERT_EQ(d.params.size(), expected.size());
  for (const ParamInfo& p : d.params) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(expected.count(p.name));
    EXPECT_EQ(p.defaultValue.numbers, expected.at(p.name).first);
    EXPECT_EQ(p.defaultCoordinates, expected.at(p.name).second);
  }
  const std::string text = formatDescriptionText(d);
  // The newline in each fragment matters: it shows that nothing follows the numbers, so the
  // canonical and the plain default carry no remark.
  EXPECT_NE(text.find("  double2D centre \"centre\"; default 0.5,0.5 (normalised)\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("  double2D fixedCentre \"fixedCentre\"; default 10,20\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  double plainFraction \"plainFraction\"; default 0.5\n"), std::string::npos) << text;
  const std::string json = formatDescriptionJson(d);
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = json.find(what); at != std::string::npos; at = json.find(what, at + 1)) ++n;
    return n;
  };
  // Six are normalised and fixedCentre is the one canonical; plainFraction, whose coordinates are
  // empty, adds to neither count.
  EXPECT_EQ(count("\"defaultCoordinates\": \"normalised\""), 6) << json;
  EXPECT_EQ(count("\"defaultCoordinates\": \"canonical\""), 1) << json;
}

}  // namespace
}  // namespace ofxhost
