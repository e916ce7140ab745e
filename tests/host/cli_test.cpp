// Tests of the ofxhost program itself, run as a separate process: each bad input gives
// one line on stderr naming the problem and a non-zero exit code of its kind, never a
// crash or a hang; good inputs give the same pixels as the library and stable listings.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "image_io.h"
#include "ofxhost/pattern.h"
#include "ofxhost/raw_file.h"
#include "ofxhost/render.h"
#include "test_support.h"

namespace ofxhost {
namespace {

struct ToolRun {
  int exitCode = -1;
  bool crashed = false;
  std::string out;
  std::string err;
};

// The text in single quotes for the shell.
void appendQuoted(std::string& command, const std::string& text) {
  command += ' ';
  command += '\'';
  for (char c : text) {
    if (c == '\'')
      command.append("'\\''");
    else
      command += c;
  }
  command += '\'';
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("ofxhost_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Runs the tool with a time limit; a hang shows up as the limit's exit code 124.
  ToolRun run(const std::vector<std::string>& arguments, const std::string& program = OFXHOST_EXE) {
    std::string command("timeout 60");
    appendQuoted(command, program);
    for (const std::string& a : arguments) appendQuoted(command, a);
    const auto out = folder / "stdout.txt";
    const auto err = folder / "stderr.txt";
    command.append(" >");
    appendQuoted(command, out.string());
    command.append(" 2>");
    appendQuoted(command, err.string());
    const int status = std::system(command.c_str());
    ToolRun result;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.crashed = !WIFEXITED(status) || result.exitCode >= 124;
    result.out = readAll(out);
    result.err = readAll(err);
    return result;
  }

  static std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string path(const char* name) const { return (folder / name).string(); }

  std::filesystem::path folder;
};

struct BadInputCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  std::vector<std::string> mentions;  // words the one line must contain
};

TEST_F(Cli, EachBadInputGetsOneLineAndItsExitCode) {
  const std::string invert = test::invertBundle().string();
  const std::string out = path("out.raw");
  // A folder named like a bundle with no binary, and a "plug-in" that is a text file.
  const auto empty = folder / "Empty.ofx.bundle";
  std::filesystem::create_directories(empty / "Contents");
  const auto fake = folder / "Fake.ofx.bundle";
  std::filesystem::create_directories(fake / "Contents" / "Linux-x86-64");
  std::ofstream(fake / "Contents" / "Linux-x86-64" / "Fake.ofx") << "not a shared library\n";
  // A real shared library without the OFX entry points.
  const auto foreign = folder / "Foreign.ofx.bundle";
  std::filesystem::create_directories(foreign / "Contents" / "Linux-x86-64");
  for (const char* zlib : {"/usr/lib/x86_64-linux-gnu/libz.so.1", "/lib/x86_64-linux-gnu/libz.so.1"}) {
    if (std::filesystem::exists(zlib)) {
      std::filesystem::copy_file(zlib, foreign / "Contents" / "Linux-x86-64" / "Foreign.ofx",
                                 std::filesystem::copy_options::overwrite_existing);
      break;
    }
  }
  const auto notRaw = folder / "text.raw";
  std::ofstream(notRaw) << "hello\n";

  const BadInputCase cases[] = {
      {"no command", {}, 1, {"no command"}},
      {"unknown command", {"paint", invert}, 1, {"unknown command 'paint'"}},
      {"unknown option", {"describe", invert, "--colour"}, 1, {"unknown option '--colour'"}},
      {"option of another command", {"describe", invert, "--depth", "byte"}, 1, {"--depth", "describe"}},
      {"missing option value",
       {"render", invert, "--in", "pattern:4x4", "--out"},
       1,
       {"--out", "needs a value"}},
      {"render without output", {"render", invert, "--in", "pattern:4x4"}, 1, {"--out"}},
      {"bad depth",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--depth", "half"},
       1,
       {"'half'"}},
      {"bad thread count",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--threads", "0"},
       1,
       {"--threads"}},
      {"bad context", {"describe", invert, "--context", "paint"}, 1, {"'paint'"}},
      {"bad pattern", {"render", invert, "--in", "pattern:0x4", "--out", out}, 1, {"pattern:0x4"}},
      {"pattern too large", {"render", invert, "--in", "pattern:32768x32768", "--out", out}, 1, {"pixels"}},
      {"bench too large", {"bench", invert, "--width", "32768", "--height", "32768"}, 1, {"pixels"}},
      {"missing bundle",
       {"describe", path("Nowhere.ofx.bundle")},
       2,
       {"cannot open bundle", "no such folder"}},
      {"not a bundle name", {"describe", folder.string()}, 2, {"does not end in .ofx.bundle"}},
      {"no binary for this platform", {"describe", empty.string()}, 2, {"no Contents/Linux-x86-64 folder"}},
      {"not a plug-in binary", {"describe", fake.string()}, 2, {"cannot load plug-in", "Fake.ofx"}},
      {"library without the entry points",
       {"describe", foreign.string()},
       2,
       {"is not an OFX plug-in", "OfxGetNumberOfPlugins"}},
      {"plug-in that fails to load", {"describe", test::failLoadBundle().string()}, 2, {"failed to load"}},
      {"unknown parameter",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--set", "colour=1"},
       1,
       {"unknown parameter 'colour'"}},
      {"bad boolean",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--set", "enabled=maybe"},
       1,
       {"'maybe'", "enabled"}},
      {"choice out of range",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--pick", "mode=3"},
       1,
       {"mode"}},
      {"colour with two values",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--set", "tint=1,2"},
       1,
       {"tint"}},
      {"key without time",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--key", "mix=0.5"},
       1,
       {"NAME=TIME:VALUE"}},
      {"press a value",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--press", "mix"},
       1,
       {"not a push button"}},
      {"unreadable input",
       {"render", invert, "--in", path("missing.png"), "--out", out},
       3,
       {"cannot read image", "missing.png"}},
      {"input that is no raw image",
       {"render", invert, "--in", notRaw.string(), "--out", out},
       3,
       {"text.raw", "OFXHOSTRAW"}},
      {"unwritable output",
       {"render", invert, "--in", "pattern:4x4", "--out", path("no/such/dir/out.raw")},
       3,
       {"cannot write image"}},
      {"output format that changes values",
       {"render", invert, "--in", "pattern:4x4", "--out", path("out.png")},
       3,
       {"out.png", "float"}},
      {"unknown output format",
       {"render", invert, "--in", "pattern:4x4", "--out", path("out.bmp")},
       3,
       {"out.bmp"}},
      {"bench without size", {"bench", invert, "--frames", "2"}, 1, {"--width"}},
  };
  for (const BadInputCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun r = run(c.arguments);
    EXPECT_FALSE(r.crashed) << r.err;
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line: " << r.err;
    EXPECT_EQ(r.err.rfind("ofxhost: ", 0), 0u) << r.err;
    for (const std::string& word : c.mentions) EXPECT_NE(r.err.find(word), std::string::npos) << r.err;
  }
}

TEST_F(Cli, AFailedRenderExitsWithFourAndTheStatus) {
  const ToolRun r = run({"render", test::faultyBundle().string(), "--in", "pattern:4x4", "--out",
                         path("out.raw"), "--set", "fault=4"});
  EXPECT_EQ(r.exitCode, 4) << r.err;
  EXPECT_NE(r.err.find("kOfxStatFailed (1)"), std::string::npos) << r.err;
}

TEST_F(Cli, RenderWritesTheSamePixelsAsTheLibrary) {
  const ToolRun r = run({"render",       test::invertBundle().string(),
                         "--in",         "pattern:16x9",
                         "--out",        path("cli.raw"),
                         "--depth",      "short",
                         "--components", "rgb",
                         "--rows",       "negative",
                         "--time",       "2",
                         "--set",        "mix=0.5",
                         "--key",        "gain=0:1",
                         "--key",        "gain=4:2",
                         "--press",      "toggle",
                         "--press",      "toggle",
                         "--threads",    "2",
                         "--cpus",       "3"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("[ofxhost] OfxMessageLog -: changed toggle by user"), std::string::npos) << r.err;

  HostSettings settings = test::quietSettings();
  Host host(settings);
  ASSERT_TRUE(host.load(test::invertBundle()).ok());
  Instance* instance = nullptr;
  ASSERT_TRUE(host.createInstance(kOfxImageEffectContextFilter, &instance).ok());
  ASSERT_TRUE(setValue(*instance, "mix", test::numbers({0.5})).ok());
  ASSERT_TRUE(setKey(*instance, "gain", 0, test::numbers({1})).ok());
  ASSERT_TRUE(setKey(*instance, "gain", 4, test::numbers({2})).ok());
  const ImageSpec imageSpec{BitDepth::Short, Components::RGB, {0, 0, 16, 9}, RowLayout::Packed};
  HostImage source(imageSpec), output(imageSpec);
  ASSERT_TRUE(copyIntoImage(makePattern(16, 9), source));
  FrameRequest request;
  request.time = 2;
  request.output = &output;
  request.source = &source;
  ASSERT_TRUE(renderFrame(*instance, request).ok());
  ASSERT_TRUE(writeRawFile(folder / "library.raw", output).ok());
  EXPECT_EQ(readAll(folder / "cli.raw"), readAll(folder / "library.raw"));
}

TEST_F(Cli, ImageFilesKeepTheValuesOfTheirDepth) {
  if (!imageFilesAvailable()) GTEST_SKIP() << "this build has no image file support";
  struct FileCase {
    const char* depth;
    const char* file;
  };
  const FileCase cases[] = {{"float", "image.exr"}, {"float", "image.tif"}, {"short", "image.png"},
                            {"short", "image.tif"}, {"byte", "image.png"},  {"byte", "image.tif"}};
  const std::string invert = test::invertBundle().string();
  for (const FileCase& c : cases) {
    SCOPED_TRACE(std::string(c.depth) + " " + c.file);
    // The inverted pattern through a file, and passed through again into a raw file,
    // must equal the inverted pattern written raw directly.
    const std::string direct = path("direct.raw");
    const std::string image = path(c.file);
    const std::string back = path("back.raw");
    ASSERT_EQ(run({"render", invert, "--in", "pattern:21x13", "--out", direct, "--depth", c.depth}).exitCode,
              0);
    ASSERT_EQ(run({"render", invert, "--in", "pattern:21x13", "--out", image, "--depth", c.depth}).exitCode,
              0);
    const ToolRun r =
        run({"render", invert, "--in", image, "--out", back, "--depth", c.depth, "--set", "mode=2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readAll(back), readAll(direct));
  }
}

TEST_F(Cli, AProgramWithoutItsImageModuleStillRendersRawFilesAndNamesTheMissingModule) {
  if (!imageFilesAvailable()) GTEST_SKIP() << "this build has no image file support";
  const auto alone = folder / "alone";
  std::filesystem::create_directories(alone);
  const auto program = alone / std::filesystem::path(OFXHOST_EXE).filename();
  std::filesystem::copy_file(OFXHOST_EXE, program);
  const std::string invert = test::invertBundle().string();
  EXPECT_EQ(
      run({"render", invert, "--in", "pattern:4x4", "--out", path("ok.raw")}, program.string()).exitCode, 0);
  const ToolRun r = run({"render", invert, "--in", "pattern:4x4", "--out", path("no.exr")}, program.string());
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("image file module"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST_F(Cli, DescribeJsonCarriesUtf8LabelsUnchanged) {
  const ToolRun r = run({"describe", test::faultyBundle().string(), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"label\": \"Test Faulty \xE2\x80\x94 host checks\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"label\": \"Fault \xE2\x80\x94 render\""), std::string::npos) << r.out;
  const ToolRun text = run({"describe", test::faultyBundle().string()});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.out.rfind("Test Faulty \xE2\x80\x94 host checks (com.tessaro.test.faulty 1.0)\n", 0), 0u)
      << text.out;
}

TEST_F(Cli, DescribeInTheGeneralContextOffersOnlyThatContext) {
  const ToolRun r = run({"describe", test::invertBundle().string(), "--context", "general", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"context\": \"general\""), std::string::npos) << r.out;
}

TEST_F(Cli, BenchPrintsOneFigurePerLine) {
  const ToolRun r = run({"bench", test::invertBundle().string(), "--width", "32", "--height", "16",
                         "--frames", "3", "--depth", "byte", "--threads", "2", "--cpus", "4"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> keys;
  for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find(':')));
  EXPECT_EQ(keys, (std::vector<std::string>{"frames", "median_ms", "min_ms", "fps"})) << r.out;
  EXPECT_EQ(r.out.rfind("frames: 3\n", 0), 0u) << r.out;
}

}  // namespace
}  // namespace ofxhost
