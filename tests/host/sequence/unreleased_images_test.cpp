// Tests of a plug-in that returns from render without releasing images it fetched, through the
// ofxhost program: by default the host frees them as production hosts do, warns on stderr
// naming how many, and writes the output; --strict fails the render with no output.
#include <gtest/gtest.h>

#include "ofxhost/pattern.h"
#include "ofxhost/raw_file.h"
#include "test_support.h"

namespace ofxhost {
namespace {

struct KeptCase {
  const char* name;
  std::vector<std::string> options;
  int exitCode;
  std::string err;  // all of stderr
  bool written;     // the output file, holding the source
};

class UnreleasedImages : public test::ToolTest {};

TEST_F(UnreleasedImages, WarnByDefaultAndFailUnderStrict) {
  const std::string who = "plug-in 'com.tessaro.test.keeper'";
  const KeptCase cases[] = {
      {"one kept",
       {},
       0,
       "ofxhost: warning: " + who +
           " did not release 1 image(s) it fetched during render at time 0; the host "
           "freed them\n",
       true},
      {"three kept at time 2.5",
       {"--set", "keep=3", "--time", "2.5"},
       0,
       "ofxhost: warning: " + who +
           " did not release 3 image(s) it fetched during render at time 2.5; the host "
           "freed them\n",
       true},
      {"one kept under the render action alone",
       {"--minimal"},
       0,
       "ofxhost: warning: " + who +
           " did not release 1 image(s) it fetched during render at time 0; the host "
           "freed them\n",
       true},
      {"none kept", {"--set", "keep=0"}, 0, "", true},
      {"one kept, strict",
       {"--strict"},
       4,
       "ofxhost: " + who + " did not release 1 image(s) it fetched during render\n",
       false},
      {"none kept, strict", {"--strict", "--set", "keep=0"}, 0, "", true},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder / "out.raw");
    std::vector<std::string> arguments{
        "render", test::fixtureBundle("Keeper").string(), "--in", "pattern:12x7", "--out", path("out.raw")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const test::ToolRun r = run(arguments);
    EXPECT_FALSE(r.crashed) << r.err;
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.err, c.err);
    ASSERT_EQ(std::filesystem::exists(folder / "out.raw"), c.written);
    if (!c.written) continue;
    PixelBuffer out;
    ASSERT_TRUE(readRawFile(folder / "out.raw", out).ok());
    EXPECT_EQ(out.rgba, makePattern(12, 7).rgba);
  }
}

}  // namespace
}  // namespace ofxhost
