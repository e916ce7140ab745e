// Tests of the ofxhost program itself, run as a separate process: each bad input gives
// one line on stderr naming the problem and a non-zero exit code of its kind, never a
// crash or a hang; good inputs give the same pixels as the library and stable listings.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "image_io.h"
#include "ofxhost/pattern.h"
#include "ofxhost/raw_file.h"
#include "ofxhost/render.h"
#include "test_support.h"

namespace ofxhost {
namespace {

using test::ToolRun;

// Gives each test an empty folder of its own in the temporary directory, in which the program runs
// and leaves its files. A test passes arguments to run(), then checks the exit code, both output
// streams and any files it reads back from the folder.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name goes into the folder name, so tests of this fixture that run at the same
    // time in separate processes don't overwrite each other's files. Two runs of the same test at
    // once would share a folder.
    folder = std::filesystem::temp_directory_path() /
             ("ofxhost_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed never reached TearDown, so its files may still be here. They must go,
    // or a test could read an old result as if the program had just written it. Removing a folder
    // that does not exist is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  // GoogleTest also calls this after a failed ASSERT or a skip, since those only leave the test
  // body. The files of a failed test are therefore gone once it ends, which is why the checks
  // print the program's output.
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The program defaults to the built executable. Only the test of the missing image module passes
  // another one, a copy placed in a folder by itself.
  ToolRun run(const std::vector<std::string>& arguments, const std::string& program = OFXHOST_EXE) {
    return test::runTool(folder, arguments, {}, program);
  }

  static std::string readAll(const std::filesystem::path& file) { return test::readAll(file); }

  // Builds the path as a string, the form the argument lists need, and creates nothing. A name
  // with folders in it, such as no/such/dir/out.raw, therefore stays unwritable until something
  // makes those folders.
  std::string path(const char* name) const { return (folder / name).string(); }

  std::filesystem::path folder;
};

// One row of the table below, filled by position, so the order of the fields must match the order
// in the rows.
struct BadInputCase {
  const char* name;
  std::vector<std::string> arguments;
  // The code tells the kind of failure: 1 for a command line or parameter value that cannot be
  // used, 2 for a bundle or plug-in that is refused, 3 for an image that cannot be read or written
  // as asked. Code 4, a failed render, has its own test.
  int exitCode;
  // Each text is looked for by itself anywhere in the error output, so their order does not
  // matter. The rest of the sentence can be reworded without touching the table.
  std::vector<std::string> mentions;  // words the one line must contain
};

// Prepares the broken bundles and files first, then runs the program once per row and applies the
// same checks to each row.
TEST_F(Cli, EachBadInputGetsOneLineAndItsExitCode) {
  const std::string invert = test::invertBundle().string();
  const std::string out = path("out.raw");
  // A folder named like a bundle with no binary, and a "plug-in" that is a text file.
  const auto empty = folder / "Empty.ofx.bundle";
  // Only Contents is made, without the platform folder inside it, so the search for a binary stops
  // at the missing Contents/Linux-x86-64.
  std::filesystem::create_directories(empty / "Contents");
  const auto fake = folder / "Fake.ofx.bundle";
  std::filesystem::create_directories(fake / "Contents" / "Linux-x86-64");
  // The binary carries the bundle's name without the .bundle ending, so it is found and the
  // failure comes from loading it. The unnamed stream closes at the end of this statement, which
  // puts the text on disk before the program runs.
  std::ofstream(fake / "Contents" / "Linux-x86-64" / "Fake.ofx") << "not a shared library\n";
  // A real shared library without the OFX entry points.
  const auto foreign = folder / "Foreign.ofx.bundle";
  std::filesystem::create_directories(foreign / "Contents" / "Linux-x86-64");
  // Two usual places of zlib on 64-bit Debian-like systems; the first that exists is taken. The
  // row for a library without the entry points depends on finding one of them, because that row
  // needs a binary that loads but has no OfxGetNumberOfPlugins.
  for (const char* zlib : {"/usr/lib/x86_64-linux-gnu/libz.so.1", "/lib/x86_64-linux-gnu/libz.so.1"}) {
    if (std::filesystem::exists(zlib)) {
      // The library's name is commonly a symbolic link; copy_file follows it and copies the real
      // file, so the bundle holds a complete library.
      std::filesystem::copy_file(zlib, foreign / "Contents" / "Linux-x86-64" / "Foreign.ofx",
                                 std::filesystem::copy_options::overwrite_existing);
      break;
    }
  }
  const auto notRaw = folder / "text.raw";
  // The name ends in .raw but the content lacks the OFXHOSTRAW header, so the file is opened and
  // then refused for what it holds.
  std::ofstream(notRaw) << "hello\n";

  // A new row should have one thing wrong and the rest valid, or another check may answer first.
  // "frames backwards" has a # in its output name so that only 5-2 is at fault. "project past its
  // frame" starts at 2 and is 7 wide, ending at 9 in a frame 8 wide, while its height of 4 fits.
  // The size limit is met with 32768 x 32768, which is 1,073,741,824 pixels.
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
      {"scale of zero",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--scale", "0"},
       1,
       {"--scale"}},
      {"scale above one",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--scale", "1.5"},
       1,
       {"--scale"}},
      {"scale with the minimal sequence",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--scale", "0.5", "--minimal"},
       1,
       {"--minimal"}},
      {"pixel aspect of zero",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--par", "0"},
       1,
       {"--par"}},
      {"frames backwards",
       {"render", invert, "--in", "pattern:4x4", "--out", path("f#.raw"), "--frames", "5-2"},
       1,
       {"--frames", "'5-2'"}},
      {"frames without a number in the name",
       {"render", invert, "--in", "pattern:4x4", "--out", out, "--frames", "0-2"},
       1,
       {"--frames", "#"}},
      {"time and frames",
       {"render", invert, "--in", "pattern:4x4", "--out", path("f#.raw"), "--frames", "0-2", "--time", "1"},
       1,
       {"--time", "--frames"}},
      {"clip twice",
       {"render", invert, "--in", "pattern:4x4", "--clip", "Source=pattern:4x4", "--out", out},
       1,
       {"'Source'", "twice"}},
      {"clip the plug-in lacks",
       {"render", invert, "--in", "pattern:4x4", "--clip", "Matte=pattern:4x4", "--out", out},
       1,
       {"no input clip 'Matte'"}},
      {"filter without its source", {"render", invert, "--out", out, "--size", "4x4"}, 1, {"--in FILE"}},
      {"transition without its second clip",
       {"render", test::fixtureBundle("Transition").string(), "--clip", "SourceFrom=pattern:4x4", "--out",
        out},
       1,
       {"--clip SourceTo=FILE"}},
      {"generator without a size",
       {"render", test::fixtureBundle("Generator").string(), "--out", out},
       1,
       {"--size"}},
      {"project offset below zero",
       {"render", test::fixtureBundle("Point").string(), "--size", "8x4", "--project-offset", "0,-1", "--out",
        out},
       1,
       {"--project-offset", "'0,-1'"}},
      {"project of no size",
       {"render", test::fixtureBundle("Point").string(), "--size", "8x4", "--project-size", "8,0", "--out",
        out},
       1,
       {"--project-size", "'8,0'"}},
      {"project past its frame",
       {"render", test::fixtureBundle("Point").string(), "--size", "8x4", "--project-offset", "2,0",
        "--project-size", "7,4", "--out", out},
       1,
       {"--project-offset", "--project-size", "8x4"}},
      {"project options of another command",
       {"describe", test::fixtureBundle("Point").string(), "--project-size", "8,4"},
       1,
       {"--project-size", "describe"}},
      {"input of another size than --size",
       {"render", invert, "--in", "pattern:4x4", "--size", "4x5", "--out", out},
       3,
       {"pattern:4x4", "4x5"}},
      {"plug-in the binary lacks",
       {"describe", test::fixtureBundle("Pair").string(), "--plugin", "2"},
       1,
       {"'2'", "com.tessaro.test.pair.swap"}},
      {"strict refusal of a loose page",
       {"describe", test::fixtureBundle("LoosePage").string(), "--strict"},
       2,
       {"'ghost'"}},
      {"scan given a bundle", {"scan", invert}, 1, {"unexpected argument"}},
      {"scan option of another command", {"scan", "--plugin", "1"}, 1, {"--plugin", "scan"}},
      {"scan under a root that is no folder",
       {"scan", "--root", path("nowhere")},
       1,
       {"--root", "not a folder"}},
      {"preferences the host cannot deliver",
       {"render", test::fixtureBundle("Preferences").string(), "--in", "pattern:4x4", "--out", out, "--set",
        "sourceComponents=3"},
       2,
       {"OfxImageComponentAlpha"}},
  };
  // EXPECT lets the remaining checks and rows go on after a failure; the single ASSERT ends the
  // whole test.
  for (const BadInputCase& c : cases) {
    // Adds the row's name to each failure message inside this pass of the loop; without it the
    // shared checks would not tell which row failed.
    SCOPED_TRACE(c.name);
    const ToolRun r = run(c.arguments);
    EXPECT_FALSE(r.crashed) << r.err;
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // Must come before the one-line check. For an empty string find gives npos and size() - 1
    // wraps round to the same value, so the next comparison would pass with no message at all.
    ASSERT_FALSE(r.err.empty());
    // The first line break must be the last character, which means exactly one line, properly
    // ended. For "ofxhost: x\n" the size is 11 and the break is at 10.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line: " << r.err;
    // rfind with position 0 can match only at the very start, so this means "begins with". The
    // same form is used for the other prefix checks in these tests.
    EXPECT_EQ(r.err.rfind("ofxhost: ", 0), 0u) << r.err;
    for (const std::string& word : c.mentions) EXPECT_NE(r.err.find(word), std::string::npos) << r.err;
  }
}

// The bundle loads and the parameter is accepted, so the failure comes from the render itself. The
// 4 in fault=4 is a parameter value and has nothing to do with the exit code of 4.
TEST_F(Cli, AFailedRenderExitsWithFourAndTheStatus) {
  const ToolRun r = run({"render", test::faultyBundle().string(), "--in", "pattern:4x4", "--out",
                         path("out.raw"), "--set", "fault=4"});
  EXPECT_EQ(r.exitCode, 4) << r.err;
  // The status must appear both by its OFX name and by its number, 1.
  EXPECT_NE(r.err.find("kOfxStatFailed (1)"), std::string::npos) << r.err;
}

// Renders one frame through the command line and again through the library calls, then compares
// the two raw files. Time 2 lies midway between the gain keys at 0 and 4, so interpolation takes
// part. The tool also gets negative rows, two threads and two presses of a button that the library
// side lacks; the files match only if none of these changes the picture.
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
  // Shows that the press reached the plug-in and was reported to it as a change by the user, which
  // the equal pixels alone could not prove.
  EXPECT_NE(r.err.find("[ofxhost] OfxMessageLog -: changed toggle by user"), std::string::npos) << r.err;

  HostSettings settings = test::quietSettings();
  Host host(settings);
  ASSERT_TRUE(host.load(test::invertBundle()).ok());
  Instance* instance = nullptr;
  ASSERT_TRUE(host.createInstance(kOfxImageEffectContextFilter, &instance).ok());
  // These three calls repeat --set and both --key options. A value changed on one side must be
  // changed on the other.
  ASSERT_TRUE(setValue(*instance, "mix", test::numbers({0.5})).ok());
  ASSERT_TRUE(setKey(*instance, "gain", 0, test::numbers({1})).ok());
  ASSERT_TRUE(setKey(*instance, "gain", 4, test::numbers({2})).ok());
  // Depth, components and size must agree with --depth short, --components rgb and pattern:16x9,
  // or the files differ whatever the pixels are. The row layout may differ: the rows are packed
  // here and negative in the tool's run.
  const ImageSpec imageSpec{BitDepth::Short, Components::RGB, {0, 0, 16, 9}, RowLayout::Packed};
  HostImage source(imageSpec), output(imageSpec);
  ASSERT_TRUE(copyIntoImage(makePattern(16, 9), source));
  FrameRequest request;
  request.time = 2;
  request.output = &output;
  request.source = &source;
  ASSERT_TRUE(renderFrame(*instance, request).ok());
  ASSERT_TRUE(writeRawFile(folder / "library.raw", output).ok());
  // Compares whole files, header included, so the sizes and formats must match as well as each
  // pixel value, with no tolerance.
  EXPECT_EQ(readAll(folder / "cli.raw"), readAll(folder / "library.raw"));
}

// A plain set of a keyed parameter sets the key where the user stands: at --time, at the
// first frame of --frames. The fill generator paints its colour parameter, so the red of a
// 1x1 float render is the value at the frame rendered.
TEST_F(Cli, APlainSetOfAKeyedParameterSetsTheKeyAtTheEditTime) {
  struct EditCase {
    const char* name;
    std::vector<std::string> options;
    std::optional<int> firstFrame;  // of --frames; none for a single frame
    std::vector<float> reds;        // of each frame rendered, in order
  };
  // Between these keys red at frame 4 would be 0.1 + 0.2 * 4 / 10 = 0.18. A result of 0.5 there
  // can only come from the edit, not from the keys already set.
  const std::vector<std::string> keyed{"--key", "colour=0:0.1,0,0", "--key", "colour=10:0.3,0,0"};
  // Takes the first list by value, so the additions go into a copy and the shared keys stay as
  // they are for the next row.
  auto with = [](std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
  };
  // The order of options within a row matters, because they are applied as they come. A --set
  // after the --key options edits a keyed parameter; a --set before them meets one without keys.
  // In the range 4-7 the expected reds are 0.5, about 0.467, about 0.433 and 0.4.
  const EditCase cases[] = {
      {"keyed, at --time", with(keyed, {"--set", "colour=0.5,0,0", "--time", "4"}), std::nullopt, {0.5f}},
      {"keyed, at --time, minimal sequence",
       with(keyed, {"--set", "colour=0.5,0,0", "--time", "4", "--minimal"}),
       std::nullopt,
       {0.5f}},
      // The new key at 4 holds before the one at 10: 0.5 down to 0.3 over six frames.
      {"keyed, at the first frame of --frames",
       with(keyed, {"--set", "colour=0.5,0,0", "--frames", "4-7"}),
       4,
       {0.5f, 0.5f - 0.2f / 6, 0.5f - 0.4f / 6, 0.4f}},
      {"keyed, at a key's time replaces that key",
       {"--key", "colour=0:0.1,0,0", "--key", "colour=4:0.2,0,0", "--key", "colour=8:0.3,0,0", "--set",
        "colour=0.9,0,0", "--time", "4"},
       std::nullopt,
       {0.9f}},
      // Without keys the set is the plain value, not a key: the one key made after it then
      // holds everywhere.
      {"not keyed, stays a plain value",
       {"--set", "colour=0.5,0,0", "--time", "4", "--key", "colour=10:0.3,0,0"},
       std::nullopt,
       {0.3f}},
      {"not keyed, over frames", {"--set", "colour=0.25,0,0", "--frames", "2-3"}, 2, {0.25f, 0.25f}},
  };
  const std::string pair = test::fixtureBundle("Pair").string();
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A range needs a # in the output name, which the program replaces with the frame number,
    // while a single frame gets a fixed name. The loop below builds the same names to find the
    // files.
    std::vector<std::string> arguments{
        "render", pair,  "--plugin", "com.tessaro.test.pair.fill",
        "--size", "1x1", "--out",    path(c.firstFrame ? "fill.#.raw" : "fill.raw")};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ToolRun r = run(arguments);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The length of reds sets how many frames are read, so it must cover the whole range: 4-7
    // needs four values, for fill.4.raw to fill.7.raw.
    for (std::size_t i = 0; i < c.reds.size(); ++i) {
      const std::string file =
          c.firstFrame ? "fill." + std::to_string(*c.firstFrame + static_cast<int>(i)) + ".raw" : "fill.raw";
      SCOPED_TRACE(file);
      PixelBuffer pixels;
      ASSERT_TRUE(readRawFile(folder / file, pixels).ok());
      // Channel 0 is red. The tolerance allows for rounding in the interpolation, where 0.2f / 6
      // has no exact float value.
      EXPECT_NEAR(pixels.pixel(0, 0)[0], c.reds[i], 1e-6);
    }
  }
}

// Sends the picture through each file format at a depth the format can hold and demands the exact
// values back.
TEST_F(Cli, ImageFilesKeepTheValuesOfTheirDepth) {
  if (!imageFilesAvailable()) GTEST_SKIP() << "this build has no image file support";
  struct FileCase {
    const char* depth;
    const char* file;
  };
  // Float is paired with EXR and TIFF only; a float render to PNG is refused with exit code 3, as
  // the table of bad inputs checks. Rows may reuse a file name, since each pass writes its files
  // again before reading them.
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
    // With mode=2 the plug-in hands its input on unchanged, so a difference between back.raw and
    // direct.raw comes from writing or reading the image file.
    const ToolRun r =
        run({"render", invert, "--in", image, "--out", back, "--depth", c.depth, "--set", "mode=2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(readAll(back), readAll(direct));
  }
}

// Skipped where the build has no image support, since there is then no module to take away.
TEST_F(Cli, AProgramWithoutItsImageModuleStillRendersRawFilesAndNamesTheMissingModule) {
  if (!imageFilesAvailable()) GTEST_SKIP() << "this build has no image file support";
  const auto alone = folder / "alone";
  std::filesystem::create_directories(alone);
  const auto program = alone / std::filesystem::path(OFXHOST_EXE).filename();
  // Only the executable is copied, so nothing else lies beside it in the new folder. The raw
  // render must still succeed from there, which shows that the module is not needed to start the
  // program.
  std::filesystem::copy_file(OFXHOST_EXE, program);
  const std::string invert = test::invertBundle().string();
  EXPECT_EQ(
      run({"render", invert, "--in", "pattern:4x4", "--out", path("ok.raw")}, program.string()).exitCode, 0);
  // The .exr ending is what calls for the module. Its absence must give an ordinary output error,
  // with code 3 and one line, and not stop the program from loading.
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

// The chosen context must show up in the JSON. A context name the program doesn't know, such as
// paint, ends with exit code 1 in the table of bad inputs.
TEST_F(Cli, DescribeInTheGeneralContextOffersOnlyThatContext) {
  const ToolRun r = run({"describe", test::invertBundle().string(), "--context", "general", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"context\": \"general\""), std::string::npos) << r.out;
}

TEST_F(Cli, DescribeListsEveryPlugInOfABinaryUnlessOneIsPicked) {
  const std::string pair = test::fixtureBundle("Pair").string();
  const ToolRun text = run({"describe", pair});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  const std::size_t fill = text.out.find("Test Pair Fill (com.tessaro.test.pair.fill 1.0)\n");
  // The leading line break requires the second heading to start a line of its own, while the first
  // must open the output at position 0.
  const std::size_t swap = text.out.find("\nTest Pair Swap (com.tessaro.test.pair.swap 2.1)\n");
  EXPECT_EQ(fill, 0u) << text.out;
  EXPECT_NE(swap, std::string::npos) << text.out;

  const ToolRun json = run({"describe", pair, "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // Several plug-ins come as a JSON array. With --plugin the output is a bare object, as the loop
  // below checks, so a reader of the JSON has to expect both shapes.
  EXPECT_EQ(json.out.rfind("[\n", 0), 0u) << json.out;
  EXPECT_LT(json.out.find("\"identifier\": \"com.tessaro.test.pair.fill\""),
            json.out.find("\"identifier\": \"com.tessaro.test.pair.swap\""));

  // A plug-in can be picked by index, counted from 0, or by identifier. Index 1 is therefore the
  // second one, swap, and both choices must give the same start of output.
  for (const char* choice : {"1", "com.tessaro.test.pair.swap"}) {
    SCOPED_TRACE(choice);
    const ToolRun one = run({"describe", pair, "--json", "--plugin", choice});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out.rfind("{\n  \"identifier\": \"com.tessaro.test.pair.swap\"", 0), 0u) << one.out;
    EXPECT_EQ(one.out.find("pair.fill"), std::string::npos);
  }
}

// The counterpart of the --strict row in the table of bad inputs: the same bundle is refused there
// with code 2, and here it is accepted with a single warning line that names the same 'ghost'.
TEST_F(Cli, ALoosePageDescribesAndRendersWithAWarning) {
  const std::string loose = test::fixtureBundle("LoosePage").string();
  const ToolRun described = run({"describe", loose});
  ASSERT_EQ(described.exitCode, 0) << described.err;
  EXPECT_EQ(described.err.rfind("ofxhost: warning: ", 0), 0u) << described.err;
  EXPECT_NE(described.err.find("'ghost'"), std::string::npos) << described.err;
  EXPECT_EQ(described.err.find('\n'), described.err.size() - 1) << described.err;
  EXPECT_EQ(run({"render", loose, "--in", "pattern:4x4", "--out", path("loose.raw")}).exitCode, 0);
}

// A generator renders at --size; a transition takes its two clips by name.
TEST_F(Cli, ContextsWithoutASourceRenderFromTheirClipsOrSize) {
  // The size is given at full scale and the file holds the scaled frame: 24x10 at 0.5 becomes
  // 12x5. No depth or components are asked for, so the header also fixes the defaults, float and
  // rgba.
  const ToolRun generated = run({"render", test::fixtureBundle("Generator").string(), "--size", "24x10",
                                 "--out", path("generated.raw"), "--scale", "0.5"});
  ASSERT_EQ(generated.exitCode, 0) << generated.err;
  EXPECT_EQ(readAll(folder / "generated.raw").rfind("OFXHOSTRAW 12 5 float rgba\n", 0), 0u);

  const ToolRun mixed =
      run({"render", test::fixtureBundle("Transition").string(), "--clip", "SourceFrom=pattern:9x7", "--clip",
           "SourceTo=pattern:9x7", "--set", "Transition=0.5", "--out", path("mixed.raw")});
  ASSERT_EQ(mixed.exitCode, 0) << mixed.err;
  // The same picture on both clips mixes into itself.
  ASSERT_EQ(run({"render", test::invertBundle().string(), "--in", "pattern:9x7", "--set", "mode=2", "--out",
                 path("pattern.raw")})
                .exitCode,
            0);
  EXPECT_EQ(readAll(folder / "mixed.raw"), readAll(folder / "pattern.raw"));
}

// Over a frame range the tool is a caching host: a frame the effect does not declare
// varying, with nothing animated, is the previous output again; a varying one is rendered.
TEST_F(Cli, FramesOfAStillAreReusedUnlessTheEffectVaries) {
  const std::string preferences = test::fixtureBundle("Preferences").string();
  // Each row holds the value of the varying parameter, the exact text on stdout and whether frames
  // 4 and 5 must differ from frame 3. Frame 5 names frame 3 as its source, the one really
  // rendered, not frame 4, itself a reuse.
  const struct {
    const char* varying;
    const char* lines;
    bool framesDiffer;
  } cases[] = {
      {"0", "frame 3: rendered\nframe 4: reused frame 3\nframe 5: reused frame 3\n", false},
      {"1", "frame 3: rendered\nframe 4: rendered\nframe 5: rendered\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("varying ") + c.varying);
    // Two # signs pad the number to two digits, so frame 3 is written to frame.03.raw.
    const ToolRun r = run({"render", preferences, "--in", "pattern:6x4", "--frames", "3-5", "--out",
                           path("frame.##.raw"), "--set", std::string("varying=") + c.varying});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.lines);
    const std::string third = readAll(folder / "frame.03.raw");
    // Guards the comparisons below: in the row where the frames must be equal, empty contents on
    // both sides would count as a match.
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(readAll(folder / "frame.04.raw") != third, c.framesDiffer);
    EXPECT_EQ(readAll(folder / "frame.05.raw") != third, c.framesDiffer);
  }
  // --minimal renders every frame: the fixture draws the time whether it says so or not.
  const ToolRun minimal = run({"render", preferences, "--in", "pattern:6x4", "--frames", "3-4", "--out",
                               path("minimal.#.raw"), "--minimal"});
  ASSERT_EQ(minimal.exitCode, 0) << minimal.err;
  EXPECT_EQ(minimal.out, "frame 3: rendered\nframe 4: rendered\n");
  EXPECT_NE(readAll(folder / "minimal.3.raw"), readAll(folder / "minimal.4.raw"));
}

// The effect declares the frame an identity, so the host copies the input clip instead of
// rendering and says so on stdout. The range 0-0 is a single frame but still follows the rules of
// --frames, including the # in the output name.
TEST_F(Cli, AnIdentityFrameSaysWhichClipWasCopied) {
  const ToolRun r = run({"render", test::fixtureBundle("Identity").string(), "--in", "pattern:5x5",
                         "--frames", "0-0", "--out", path("same#.raw")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "frame 0: identity, clip Source copied\n");
}

TEST_F(Cli, BenchPrintsOneFigurePerLine) {
  const ToolRun r = run({"bench", test::invertBundle().string(), "--width", "32", "--height", "16",
                         "--frames", "3", "--depth", "byte", "--threads", "2", "--cpus", "4"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> keys;
  // Keeps the part before the colon, since the timings change from run to run. A line without a
  // colon is kept whole, so stray output makes the comparison of names fail.
  for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find(':')));
  EXPECT_EQ(keys, (std::vector<std::string>{"frames", "median_ms", "min_ms", "fps"})) << r.out;
  EXPECT_EQ(r.out.rfind("frames: 3\n", 0), 0u) << r.out;
  // Runs the benchmark with a plug-in picked by identifier and a reduced scale, where 32x16 at
  // 0.25 is 8x4. The figure for frames must still be the number asked for.
  const ToolRun scaled =
      run({"bench", test::fixtureBundle("Pair").string(), "--plugin", "com.tessaro.test.pair.swap", "--width",
           "32", "--height", "16", "--frames", "2", "--scale", "0.25"});
  ASSERT_EQ(scaled.exitCode, 0) << scaled.err;
  EXPECT_EQ(scaled.out.rfind("frames: 2\n", 0), 0u) << scaled.out;
}

}  // namespace
}  // namespace ofxhost
