// Tests of the installer's run with the stand-in platform: scripted answers, the host
// guard, test mode, the outcome boxes and every exit code.
#include "installer/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "fake_platform.h"
#include "file_tree.h"
#include "installer/messages.h"
#include "package_builder.h"

namespace Tessaro::Installer {
namespace {

using namespace Testing;

// Read once at start-up, so the titles and texts expected below depend on the manifest that really
// ships.
const std::string kShippedManifest = readFile(TESSARO_SHIPPED_MANIFEST);

// The entries of the shipped package, in its order.
std::vector<TestEntry> shippedEntries() {
  // The order is relied on by other tests: the manifest is entry 0, five entries follow for each
  // plug-in, and the manual is last, which makes twelve. The binary of VeyraScope is therefore
  // entry 5.
  std::vector<TestEntry> entries = {{5, "manifest.txt", kShippedManifest}};
  for (const std::string plugin : {"VeyraScope", "VeyraBars"}) {
    const std::string bundle = plugin + ".ofx.bundle/Contents/";
    std::string id = "com.tessaro." + plugin;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF. The id of VeyraScope becomes com.tessaro.veyrascope.
    for (auto& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    entries.push_back({0, bundle + "Info.plist", "plist of " + plugin});
    entries.push_back({0, bundle + "PkgInfo", "BNDL????"});
    entries.push_back({0, bundle + "Resources/" + id + ".png", "png"});
    entries.push_back({0, bundle + "Resources/" + id + ".svg", "svg"});
    entries.push_back({0, bundle + "Win64/" + plugin + ".ofx", "binary of " + plugin});
  }
  entries.push_back({3, "TESSARO_READERS_MANUAL.html", "<html>manual</html>"});
  return entries;
}

// Runs the real runInstaller against the fake platform. The installer file and the machine's
// folders lie side by side under one temporary root, so a missing machine() folder proves that a
// run wrote nothing. SetUp writes no installer file: a test calls package() or writeFile() first,
// scripts the answers, runs, and then reads back the boxes and the files.
class DriverTest : public ::testing::Test {
 protected:
  TemporaryFolder root;
  std::filesystem::path installer() const { return root.path / "setup" / "Installer.exe"; }
  std::filesystem::path machine() const { return root.path / "machine"; }

  void SetUp() override {
    // The fake platform is shared by all tests of the program, so the reset has to come before the
    // paths are set; tests that reset it again in a loop must set both paths again too.
    resetFakePlatform();
    fakePlatform().executablePath = installer();
    fakePlatform().knownFolderRoot = machine();
  }

  void package(const std::vector<TestEntry>& entries) const {
    // Program and package form one file, because the installer reads its package from its own
    // executable.
    writeFile(installer(), installerFile("MZ program", packageBody(entries)));
  }

  // Replaces the whole script. The answers are used in the order the boxes appear, one for each
  // box, including boxes with only an OK button.
  static void answer(std::initializer_list<MessageAnswer> answers) { fakePlatform().answers = answers; }
  static const std::vector<ShownMessage>& shown() { return fakePlatform().shown; }
};

TEST_F(DriverTest, CancelAtTheWelcomeWritesNothing) {
  package(shippedEntries());
  answer({MessageAnswer::Cancel});
  EXPECT_EQ(runInstaller(u""), kExitDone);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].caption, u"Tessaro — Free Starter Pack — Installer");
  EXPECT_EQ(
      shown()[0].text,
      u"Welcome to Tessaro!\n\nReady to install:\n  • Tessaro — Free Starter Pack\n  • VeyraScope Exposure "
      u"HUD + "
      u"VeyraBars Cinema Aspect Ratios (Free Forever)\n\nEverything installs automatically in 1 click — no "
      u"manual folder copying needed.\n\nClick OK to install now.");
  EXPECT_EQ(shown()[0].buttons, MessageButtons::OkCancel);
  EXPECT_EQ(shown()[0].icon, MessageIcon::Information);
  // The question about running processes comes after the welcome, so a cancelled run does not get
  // that far.
  EXPECT_EQ(fakePlatform().processQuestions, 0);
  EXPECT_FALSE(std::filesystem::exists(machine()));
}

TEST_F(DriverTest, InstallsTheShippedPackageAndOffersTheManual) {
  package(shippedEntries());
  // Ok starts the install at the welcome box, and Yes answers the question about the manual in the
  // summary.
  answer({MessageAnswer::Ok, MessageAnswer::Yes});
  EXPECT_EQ(runInstaller(u""), kExitDone);

  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1].caption, u"Tessaro — Free Starter Pack — Installer");
  EXPECT_EQ(
      shown()[1].text,
      u"SUCCESS! Tessaro — Free Starter Pack is installed.\n\n  ✓ OpenFX Plugins installed: 2\n\nNEXT "
      u"STEP:\n  "
      u"1. Open DaVinci Resolve\n  2. Go to: Color Page -> Effects -> OpenFX -> Tessaro -> VeyraScope / "
      u"VeyraBars\n\nWould you like to open the Tessaro User Manual now?");
  EXPECT_EQ(shown()[1].buttons, MessageButtons::YesNo);
  EXPECT_EQ(shown()[1].icon, MessageIcon::Information);
  const auto manual = machine() / "Documents/Tessaro/TESSARO_READERS_MANUAL.html";
  // Comparing the whole list also proves that the manual was opened once and nothing else was.
  EXPECT_EQ(fakePlatform().opened, std::vector<std::filesystem::path>{manual});
  EXPECT_EQ(readFile(manual), "<html>manual</html>");
  // The machine-wide folder was writable: no elevation was asked for.
  EXPECT_TRUE(fakePlatform().elevatedRuns.empty());
  EXPECT_EQ(readFile(machine() / "ProgramFilesCommon/OFX/Plugins/VeyraBars.ofx.bundle/Contents/Win64/"
                                 "VeyraBars.ofx"),
            "binary of VeyraBars");
  // The count includes folders. One bundle is five files plus four folders (the bundle itself,
  // Contents, Resources and Win64), so nine, and two bundles make 18.
  EXPECT_EQ(snapshot(machine() / "ProgramFilesCommon/OFX/Plugins").size(), 18u);
  // Nothing needed a LUT folder, and nothing went to the per-user plug-in folder.
  EXPECT_FALSE(std::filesystem::exists(machine() / "ProgramData"));
  EXPECT_FALSE(std::filesystem::exists(machine() / "LocalAppData"));
}

TEST_F(DriverTest, DecliningTheManualOpensNothing) {
  package(shippedEntries());
  // The same install as above, but the second box is answered with No, which still counts as a
  // finished run.
  answer({MessageAnswer::Ok, MessageAnswer::No});
  EXPECT_EQ(runInstaller(u""), kExitDone);
  EXPECT_TRUE(fakePlatform().opened.empty());
}

// A package of a single plug-in file has neither manifest nor manual, so this covers the default
// title and the summary without its closing question.
TEST_F(DriverTest, WithoutAManualTheSummaryHasOnlyAnOkButton) {
  package({{0, "x.ofx", "x"}});
  answer({MessageAnswer::Ok, MessageAnswer::Ok});
  EXPECT_EQ(runInstaller(u""), kExitDone);
  ASSERT_EQ(shown().size(), 2u);
  // No manifest: the default title.
  EXPECT_EQ(shown()[1].caption, u"Tessaro Cinema Suite — Installer");
  EXPECT_EQ(shown()[1].buttons, MessageButtons::Ok);
  EXPECT_EQ(shown()[1].text.find(kManualQuestion), WideString::npos);
}

TEST_F(DriverTest, WaitsWhileTheHostRunsAndRetryIsChosen) {
  package(shippedEntries());
  // One list for each check. The first has the host among other programs, the second has it in
  // capitals, so the comparison must ignore case, and the third no longer has it, which lets the
  // install go on.
  fakePlatform().processScans = {{u"explorer.exe", u"Resolve.exe"}, {u"RESOLVE.EXE"}, {u"explorer.exe"}};
  answer({MessageAnswer::Ok, MessageAnswer::Retry, MessageAnswer::Retry, MessageAnswer::No});
  EXPECT_EQ(runInstaller(u""), kExitDone);
  // The welcome, one warning for each of the two scans that found the host, and the summary.
  ASSERT_EQ(shown().size(), 4u);
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown()[i].text,
              u"DaVinci Resolve is currently open.\n\nPlease close DaVinci Resolve so your plugins can "
              u"install cleanly "
              u"without locked files, then click Retry.");
    EXPECT_EQ(shown()[i].buttons, MessageButtons::RetryCancel);
    EXPECT_EQ(shown()[i].icon, MessageIcon::Warning);
  }
  EXPECT_EQ(fakePlatform().processQuestions, 3);
  EXPECT_TRUE(std::filesystem::exists(machine() / "ProgramFilesCommon"));
}

TEST_F(DriverTest, CancelWhileTheHostRunsWritesNothing) {
  package(shippedEntries());
  // A single scan serves both checks here: the Retry leads to a second warning, and the Cancel
  // there ends the run. With the welcome that makes three boxes.
  fakePlatform().processScans = {{u"Resolve.exe"}};
  answer({MessageAnswer::Ok, MessageAnswer::Retry, MessageAnswer::Cancel});
  // Giving up at the warning counts as a normal end, with the same exit code as cancelling at the
  // welcome.
  EXPECT_EQ(runInstaller(u""), kExitDone);
  EXPECT_EQ(shown().size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(machine()));
}

TEST_F(DriverTest, WithoutTheHostCheckARunningHostDoesNotStopTheInstall) {
  auto entries = shippedEntries();
  // Entry 0 is the manifest. Only this test's copy of the entries gets the extra line.
  entries[0].data += "CHECK_RESOLVE=false\n";
  package(entries);
  fakePlatform().processScans = {{u"Resolve.exe"}};
  answer({MessageAnswer::Ok, MessageAnswer::No});
  EXPECT_EQ(runInstaller(u""), kExitDone);
  // The check is skipped altogether, not asked and then ignored: the scan above would have found
  // the host.
  EXPECT_EQ(fakePlatform().processQuestions, 0);
  EXPECT_EQ(shown().size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(machine() / "ProgramFilesCommon"));
}

// The two middle entries have names that must not be written: one climbs out of its folder, the
// other is a device name on Windows. The entries around them are ordinary, so the run has to
// report failure although part of the package is fine.
TEST_F(DriverTest, AFailedWriteShowsOneErrorAndNoSummary) {
  package({{0, "x.ofx", "x"},
           {3, "../escape.html", "x"},
           {4, "CON", "x"},
           {3, "TESSARO_READERS_MANUAL.html", "m"}});
  answer({MessageAnswer::Ok, MessageAnswer::Ok});
  EXPECT_EQ(runInstaller(u""), kExitWriteFailed);
  // Two bad entries still give one error box, which takes the place of the summary.
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1].text,
            u"Some files could not be written (they may be in use by another app).\nPlease close DaVinci "
            u"Resolve and "
            u"run the installer again.");
  EXPECT_EQ(shown()[1].caption, u"Tessaro Cinema Suite — Installer");
  EXPECT_EQ(shown()[1].buttons, MessageButtons::Ok);
  EXPECT_EQ(shown()[1].icon, MessageIcon::Error);
  // The package does contain a manual, but it is offered only after a successful run.
  EXPECT_TRUE(fakePlatform().opened.empty());
}

TEST_F(DriverTest, TestModeInstallsUnderTheLastTestFolderWithoutAnyBox) {
  package(shippedEntries());
  // A running host is scripted on purpose, to show that test mode does not look for it.
  fakePlatform().processScans = {{u"Resolve.exe"}};
  const auto first = root.path / "first";
  const auto second = root.path / "second dir";
  // Covers four rules of the command line at once: option names ignore case, quotes keep a folder
  // with a space together, an unknown option is skipped, and the last folder given wins.
  const WideString commandLine =
      u"--TEST-DIR \"" + first.u16string() + u"\" --unknown --Test-Dir \"" + second.u16string() + u"\"";
  EXPECT_EQ(runInstaller(commandLine), kExitDone);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(fakePlatform().processQuestions, 0);
  // With a test folder the targets are built from that folder alone, so the system's own folders
  // are not even asked for.
  EXPECT_EQ(fakePlatform().knownFolderQueries, 0);
  EXPECT_TRUE(fakePlatform().opened.empty());
  // The folder that lost to the later option must not be created either.
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(machine()));
  EXPECT_EQ(readFile(second / "Documents/Tessaro/TESSARO_READERS_MANUAL.html"), "<html>manual</html>");
  // Under a test folder the machine-wide part is named CommonProgramFiles, while the fake machine
  // uses ProgramFilesCommon; the layout below is the same.
  EXPECT_EQ(snapshot(second / "CommonProgramFiles/OFX/Plugins").size(), 18u);
  EXPECT_FALSE(std::filesystem::exists(second / "LocalAppData"));
}

TEST_F(DriverTest, TestModeWithAFailedWriteExitsWithTen) {
  package({{0, "x.ofx", "x"}});
  const auto testDir = root.path / "t";
  // Neither the machine-wide folder nor the per-user fallback can be made.
  writeFile(testDir / "CommonProgramFiles", "a file where a folder must go");
  // Both places have to be blocked. With only the machine-wide one blocked, the run would fall
  // back to the per-user folder and succeed.
  writeFile(testDir / "LocalAppData", "a file where a folder must go");
  // Test mode has its own exit code for a failed write, different from that of a normal run, and
  // shows no box.
  EXPECT_EQ(runInstaller(u"--test-dir " + testDir.u16string()), kExitTestWriteFailed);
  EXPECT_TRUE(shown().empty());
}

TEST_F(DriverTest, AnOptionWithoutFolderLeavesANormalRun) {
  package(shippedEntries());
  answer({MessageAnswer::Cancel});
  // As the last word the option has no folder to take, so it is ignored and the run shows its
  // boxes as usual.
  EXPECT_EQ(runInstaller(u"--test-dir"), kExitDone);
  EXPECT_EQ(shown().size(), 1u) << "the welcome of a normal run";
  EXPECT_EQ(testDirFromArguments({u"a", u"--test-dir"}), u"");
  // The option at the end has no value and so does not clear the folder found earlier.
  EXPECT_EQ(testDirFromArguments({u"--test-dir", u"x", u"--test-dir"}), u"x");
  // When the option is repeated, the result is the word after the second one, not the option's own
  // name.
  EXPECT_EQ(testDirFromArguments({u"--test-dir", u"--test-dir", u"y"}), u"y");
}

TEST_F(DriverTest, PackageErrorsExitWithTheirCodeAndMessage) {
  struct Case {
    const char* name;
    std::string bytes;  // empty for a missing file
    bool missing;
    int exitCode;
    WideString message;
  };
  std::string damagedTable = packageBody({{0, "a", "data"}});
  // Only the first byte of the body is changed, so the rest of the package is still as it was
  // built.
  damagedTable[0] = 9;
  // The sizes choose the error. Two bytes cannot hold the trailer, so the package is incomplete; a
  // hundred bytes are enough for one but contain none, so it is invalid.
  const std::vector<Case> cases = {
      {"missing file", "", true, kExitOpenFailed, u"Could not open installer package."},
      {"shorter than the trailer", "MZ", false, kExitIncomplete, u"Installer package is incomplete."},
      {"no trailer", std::string(100, 'x'), false, kExitInvalid,
       u"Invalid or corrupted Tessaro installer payload."},
      {"damaged table", installerFile("MZ", damagedTable), false, kExitInvalid,
       u"Invalid or corrupted Tessaro installer payload."},
  };
  for (const auto& c : cases) {
    for (const bool testMode : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (testMode ? " in test mode" : ""));
      // Clears the boxes of the pass before, otherwise the counts below would add up over the
      // passes.
      resetFakePlatform();
      fakePlatform().executablePath = installer();
      fakePlatform().knownFolderRoot = machine();
      // The file of an earlier pass would hide the missing-file case. Removing a file that does
      // not exist is no error.
      std::filesystem::remove(installer());
      if (!c.missing) writeFile(installer(), c.bytes);
      const auto testDir = root.path / "t";
      EXPECT_EQ(runInstaller(testMode ? u"--test-dir " + testDir.u16string() : u""), c.exitCode);
      if (testMode) {
        EXPECT_TRUE(shown().empty());
      } else {
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, c.message);
        // A package that cannot be read gives no title, so the caption is a fixed one, different
        // from the default title used when only the manifest is absent.
        EXPECT_EQ(shown()[0].caption, u"Tessaro Installer");
        EXPECT_EQ(shown()[0].icon, MessageIcon::Error);
        EXPECT_EQ(shown()[0].buttons, MessageButtons::Ok);
      }
      // Neither target folder may appear in either mode: the package is checked before any folder
      // is made.
      EXPECT_FALSE(std::filesystem::exists(machine()));
      EXPECT_FALSE(std::filesystem::exists(testDir));
    }
  }
}

// A normal run whose machine-wide plug-in folder refuses writes, as under UAC: a file stands
// where the folder would be. How the elevated step ends decides where the bundles go, what
// the person is told and the exit code; every outcome is still one welcome, one final box.
TEST_F(DriverTest, AnUnwritableMachineFolderAsksForElevationOnce) {
  // These are the two places a bundle can end up. The cases differ in which of them holds the new
  // files afterwards.
  const auto machineWide = machine() / "ProgramFilesCommon/OFX/Plugins";
  const auto perUser = machine() / "LocalAppData/Programs/Common/OFX/Plugins";
  // The box shows the folder with backslashes, while the path here is joined with forward slashes,
  // so the expected text is converted.
  const WideString perUserShown = [&] {
    WideString text = perUser.u16string();
    std::replace(text.begin(), text.end(), u'/', u'\\');
    return text;
  }();
  const WideString standardSummary =
      u"SUCCESS! Tessaro — Free Starter Pack is installed.\n\n  ✓ OpenFX Plugins installed: 2\n\nNEXT "
      u"STEP:\n  1. Open DaVinci Resolve\n  2. Go to: Color Page -> Effects -> OpenFX -> Tessaro -> "
      u"VeyraScope "
      u"/ VeyraBars\n\nWould you like to open the Tessaro User Manual now?";
  const WideString perUserSummary =
      u"SUCCESS! Tessaro — Free Starter Pack is installed.\n\n  ✓ OpenFX Plugins installed for your Windows "
      u"user only: 2\n      in " +
      perUserShown +
      u"\n\nNEXT STEP:\n  DaVinci Resolve does not look in that folder by itself. To make it find the "
      u"effects, "
      u"either:\n  • run this installer again and allow it to make changes when Windows asks, so it installs "
      u"them for all users, or\n  • set the environment variable OFX_PLUGIN_PATH to that folder, then "
      u"restart "
      u"DaVinci Resolve.\n  The manual explains both under \"When the effects do not appear\". Then go to: "
      u"Color Page -> Effects -> OpenFX -> Tessaro -> VeyraScope / VeyraBars\n\nWould you like to open the "
      u"Tessaro User Manual now?";
  const WideString writeFailure =
      u"Some files could not be written (they may be in use by another app).\nPlease close DaVinci Resolve "
      u"and "
      u"run the installer again.";
  enum class Bundles { MachineWide, PerUser, None };
  // What the elevated process does: run the elevated step with the rights it was given (the
  // blocking file gone), or only answer an exit code; nothing is a declined prompt.
  struct Case {
    const char* name;
    bool runsTheStep;
    // Unsigned 32 bits, as Windows process exit codes are: 0xC0000005 below would not fit a signed
    // int.
    std::optional<std::uint32_t> exitCode;
    int expectedExit;
    WideString finalText;
    Bundles bundles;
  };
  // Only a declined prompt or the code for a refused folder leads to the per-user fallback, and
  // both end as a success with a different summary. Other failures of the step, a crash included,
  // count as a failed write.
  const std::vector<Case> cases = {
      {"consent given: the elevated step places them", true, std::nullopt, kExitDone, standardSummary,
       Bundles::MachineWide},
      {"consent declined", false, std::nullopt, kExitDone, perUserSummary, Bundles::PerUser},
      {"elevated, and still the folder refuses writes", false, kExitAllUsersFolderRefused, kExitDone,
       perUserSummary, Bundles::PerUser},
      {"the elevated step failed to write a file", false, kExitWriteFailed, kExitWriteFailed, writeFailure,
       Bundles::None},
      {"the elevated step crashed", false, 0xC0000005u, kExitWriteFailed, writeFailure, Bundles::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetFakePlatform();
    fakePlatform().executablePath = installer();
    fakePlatform().knownFolderRoot = machine();
    // The pass before leaves bundles and the blocking file behind, and each case must start from
    // the same state.
    std::filesystem::remove_all(machine());
    package(shippedEntries());
    writeFile(machine() / "ProgramFilesCommon", "a file where the folder must go");
    // An older per-user copy, and a folder of someone else's beside it.
    writeFile(perUser / "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", "older version");
    writeFile(perUser / "Other.ofx.bundle/Contents/Win64/Other.ofx", "someone else's");
    if (c.runsTheStep) {
      // Runs the step inside this process, on the same fake platform. A box shown by the step, or
      // a second request for elevation from it, would therefore appear in the lists checked below.
      fakePlatform().elevated = [&](const WideString& arguments) -> std::optional<std::uint32_t> {
        std::filesystem::remove(machine() / "ProgramFilesCommon");
        return static_cast<std::uint32_t>(runInstaller(arguments));
      };
    } else if (c.exitCode) {
      // The step writes nothing here and only its exit code comes back. With neither branch taken,
      // `elevated` stays as the reset left it, which is the declined prompt.
      fakePlatform().elevated = [&](const WideString&) { return c.exitCode; };
    }
    // In the failing cases the second answer goes to the error box, in the others to the question
    // about the manual.
    answer({MessageAnswer::Ok, MessageAnswer::No});

    EXPECT_EQ(runInstaller(u""), c.expectedExit);
    EXPECT_EQ(fakePlatform().elevatedRuns, std::vector<WideString>{u"--elevated-step"});
    ASSERT_EQ(shown().size(), 2u) << "one welcome and one final box";
    EXPECT_EQ(shown()[1].text, c.finalText);
    // The manual always goes to the documents of the person who started the install.
    EXPECT_EQ(readFile(machine() / "Documents/Tessaro/TESSARO_READERS_MANUAL.html"), "<html>manual</html>");
    // Replacing or removing the older copy may touch only the bundles of this package, not the
    // rest of the shared folder.
    EXPECT_EQ(readFile(perUser / "Other.ofx.bundle/Contents/Win64/Other.ofx"), "someone else's");
    const auto scopeBinary = "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx";
    switch (c.bundles) {
      case Bundles::MachineWide:
        EXPECT_EQ(readFile(machineWide / scopeBinary), "binary of VeyraScope");
        EXPECT_EQ(snapshot(machineWide).size(), 18u);
        // After a machine-wide install the older per-user copy must go, or two versions of the
        // same plug-in would remain.
        EXPECT_FALSE(std::filesystem::exists(perUser / "VeyraScope.ofx.bundle")) << "the older copy stayed";
        break;
      case Bundles::PerUser:
        EXPECT_EQ(readFile(perUser / scopeBinary), "binary of VeyraScope");
        // Eight and not nine, because the snapshot is taken inside the bundle and leaves out the
        // bundle folder itself. The per-user folder as a whole also holds the other vendor's
        // bundle, so it is not counted.
        EXPECT_EQ(snapshot(perUser / "VeyraBars.ofx.bundle").size(), 8u);
        // The blocking file must still be there: the fallback leaves the machine-wide place as it
        // found it.
        EXPECT_TRUE(std::filesystem::is_regular_file(machine() / "ProgramFilesCommon"));
        break;
      case Bundles::None:
        // A failed run keeps the older copy rather than leave nothing complete.
        EXPECT_EQ(readFile(perUser / scopeBinary), "older version");
        break;
    }
  }
}

TEST_F(DriverTest, TheElevatedStepPlacesOnlyTheMachineWidePartAndShowsNothing) {
  package(shippedEntries());
  // Started directly, as the elevated process would be. The capitals show that this option ignores
  // case as well.
  EXPECT_EQ(runInstaller(u"--ELEVATED-STEP"), kExitDone);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(fakePlatform().processQuestions, 0);
  // The step must not ask for elevation again, or a refused folder could start one process after
  // another.
  EXPECT_TRUE(fakePlatform().elevatedRuns.empty());
  EXPECT_EQ(snapshot(machine() / "ProgramFilesCommon/OFX/Plugins").size(), 18u);
  EXPECT_FALSE(std::filesystem::exists(machine() / "Documents")) << "per-user files are the starter's";
  EXPECT_FALSE(std::filesystem::exists(machine() / "LocalAppData"));

  // Where even it cannot write, it says so, and the starting run falls back.
  std::filesystem::remove_all(machine());
  writeFile(machine() / "ProgramFilesCommon", "a file where the folder must go");
  // The exit code is all the starting run learns from the step, so a refused folder needs a code
  // of its own, apart from a failed write.
  EXPECT_EQ(runInstaller(u"--elevated-step"), kExitAllUsersFolderRefused);
  // A package error reaches the starting run as its code, without a box of its own.
  writeFile(installer(), "MZ");
  EXPECT_EQ(runInstaller(u"--elevated-step"), kExitIncomplete);
  // There is no reset between the three runs, so this covers the boxes of all of them.
  EXPECT_TRUE(shown().empty());
}

TEST_F(DriverTest, TestModeNeverAsksForElevationAndFallsBackPerUser) {
  package(shippedEntries());
  const auto testDir = root.path / "t";
  // Only the machine-wide place is blocked, which leaves the per-user folder free for the
  // fallback. A normal run would ask for elevation at this point.
  writeFile(testDir / "CommonProgramFiles", "a file where the folder must go");
  EXPECT_EQ(runInstaller(u"--test-dir " + testDir.u16string()), kExitDone);
  EXPECT_TRUE(fakePlatform().elevatedRuns.empty());
  EXPECT_TRUE(shown().empty());
  // All of both bundles goes to the fallback folder, so the count is the same as for a
  // machine-wide install.
  EXPECT_EQ(snapshot(testDir / "LocalAppData/Programs/Common/OFX/Plugins").size(), 18u);
  EXPECT_EQ(readFile(testDir / "Documents/Tessaro/TESSARO_READERS_MANUAL.html"), "<html>manual</html>");
}

// A download damaged anywhere is refused before anything is created: the digests of the
// package cover every entry, and the package's structure around them is checked too.
TEST_F(DriverTest, ADamagedPackageIsRefusedBeforeAnythingIsWritten) {
  const std::vector<TestEntry> shipped = shippedEntries();
  const std::size_t manifest = 0;
  const std::size_t plugin = 5;  // VeyraScope.ofx
  const std::size_t manual = shipped.size() - 1;
  // Guards the fixed index above: if the order of the shipped entries changes, the test stops here
  // and does not damage some other entry.
  ASSERT_EQ(shipped[plugin].name, "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx");
  const auto flipped = [&](std::size_t entry, std::size_t byte) {
    // The digests are computed before the byte is changed. The other way round they would match
    // the damaged data and there would be nothing to detect.
    std::vector<TestEntry> damaged = withDigests(shipped);
    damaged[entry].data[byte] = static_cast<char>(damaged[entry].data[byte] ^ 0x01);
    return installerFile("MZ", packageBody(damaged));
  };
  // Here the shipped entries stay intact and only the digest records are replaced, so a refusal
  // comes from the records themselves.
  const auto withRecords = [&](const std::string& records) {
    std::vector<TestEntry> entries = shipped;
    entries.push_back({6, "digests.sha256", records});
    return installerFile("MZ", packageBody(entries));
  };
  // The digests entry is the last one. Its records are 36 bytes long and begin with the index of
  // the entry they cover, which is what the edits below change.
  const std::string good = withDigests(shipped).back().data;
  std::string missingEntry = good;
  // There are twelve shipped entries and the digests entry is number 12, so 15 is past the end.
  missingEntry[0] = static_cast<char>(shipped.size() + 3);  // the first record names no entry
  std::string selfNamed = good;
  selfNamed[0] = static_cast<char>(shipped.size());  // the digests entry itself
  std::string twice = good;
  // Byte 36 is where the second record starts. The number of records stays right, so counting them
  // is not enough to notice that entry 1 has no digest.
  twice[36] = 0;  // the second record names the first entry again

  struct Case {
    std::string name;
    std::string bytes;
  };
  std::vector<Case> cases;
  for (const auto& [what, entry] :
       {std::pair{"plug-in binary", plugin}, {"manual", manual}, {"manifest", manifest}}) {
    // For the binary of VeyraScope, whose text has 20 characters, the changed bytes are 0, 10 and
    // 19.
    const std::size_t size = shipped[entry].data.size();
    for (const auto& [where, byte] :
         {std::pair{"first", std::size_t{0}}, {"middle", size / 2}, {"last", size - 1}}) {
      cases.push_back({std::string(where) + " byte of the " + what + " flipped", flipped(entry, byte)});
    }
  }
  cases.push_back({"a digest naming a missing entry", withRecords(missingEntry)});
  cases.push_back({"a digest naming the digests entry", withRecords(selfNamed)});
  cases.push_back({"one entry named twice, one not at all", withRecords(twice)});
  cases.push_back({"digests one byte short", withRecords(good.substr(0, good.size() - 1))});
  // Repeats the first record at the end, which gives 13 records for 12 entries.
  cases.push_back({"digests with a record too many", withRecords(good + good.substr(0, 36))});
  cases.push_back(
      {"two digests entries", installerFile("MZ", packageBody(withDigests(withDigests(shipped))))});
  cases.push_back(
      {"bytes after the trailer", installerFile("MZ", packageBody(withDigests(shipped))) + "junk"});

  const auto testDir = root.path / "t";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both modes must refuse with the same code; only the normal run says so in a box.
    for (const bool testMode : {true, false}) {
      resetFakePlatform();
      fakePlatform().executablePath = installer();
      fakePlatform().knownFolderRoot = machine();
      writeFile(installer(), c.bytes);
      EXPECT_EQ(runInstaller(testMode ? u"--test-dir " + testDir.u16string() : u""), kExitInvalid);
      if (!testMode) {
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, u"Invalid or corrupted Tessaro installer payload.");
      }
      EXPECT_FALSE(std::filesystem::exists(testDir));
      EXPECT_FALSE(std::filesystem::exists(machine()));
    }
  }

  // The same package intact installs, and so does one written before digests existed.
  for (const auto& entries : {withDigests(shipped), shipped}) {
    std::filesystem::remove_all(testDir);
    writeFile(installer(), installerFile("MZ", packageBody(entries)));
    // No digests entry at all is accepted, unlike one that is present but incomplete or wrong as
    // in the cases above.
    EXPECT_EQ(runInstaller(u"--test-dir " + testDir.u16string()), kExitDone);
    EXPECT_EQ(snapshot(testDir / "CommonProgramFiles/OFX/Plugins").size(), 18u);
  }
}

}  // namespace
}  // namespace Tessaro::Installer
