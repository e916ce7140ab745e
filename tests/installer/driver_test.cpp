// Tests of the installer's run with the stand-in platform: scripted answers, the host
// guard, test mode, the outcome boxes and every exit code.
#include "installer/driver.h"

#include <gtest/gtest.h>

#include "fake_platform.h"
#include "file_tree.h"
#include "installer/messages.h"
#include "package_builder.h"

namespace Tessaro::Installer {
namespace {

using namespace Testing;

const std::string kShippedManifest = readFile(TESSARO_SHIPPED_MANIFEST);

// The entries of the shipped package, in its order.
std::vector<TestEntry> shippedEntries() {
  std::vector<TestEntry> entries = {{5, "manifest.txt", kShippedManifest}};
  for (const std::string plugin : {"VeyraScope", "VeyraBars"}) {
    const std::string bundle = plugin + ".ofx.bundle/Contents/";
    std::string id = "com.tessaro." + plugin;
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

class DriverTest : public ::testing::Test {
 protected:
  TemporaryFolder root;
  std::filesystem::path installer() const { return root.path / "setup" / "Installer.exe"; }
  std::filesystem::path machine() const { return root.path / "machine"; }

  void SetUp() override {
    resetFakePlatform();
    fakePlatform().executablePath = installer();
    fakePlatform().knownFolderRoot = machine();
  }

  void package(const std::vector<TestEntry>& entries) const {
    writeFile(installer(), installerFile("MZ program", packageBody(entries)));
  }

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
  EXPECT_EQ(fakePlatform().processQuestions, 0);
  EXPECT_FALSE(std::filesystem::exists(machine()));
}

TEST_F(DriverTest, InstallsTheShippedPackageAndOffersTheManual) {
  package(shippedEntries());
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
  EXPECT_EQ(fakePlatform().opened, std::vector<std::filesystem::path>{manual});
  EXPECT_EQ(readFile(manual), "<html>manual</html>");
  EXPECT_EQ(
      readFile(machine() / "LocalAppData/Programs/Common/OFX/Plugins/VeyraBars.ofx.bundle/Contents/Win64/"
                           "VeyraBars.ofx"),
      "binary of VeyraBars");
  EXPECT_EQ(snapshot(machine() / "LocalAppData/Programs/Common/OFX/Plugins").size(), 18u);
  // Nothing needed a LUT folder.
  EXPECT_FALSE(std::filesystem::exists(machine() / "ProgramData"));
}

TEST_F(DriverTest, DecliningTheManualOpensNothing) {
  package(shippedEntries());
  answer({MessageAnswer::Ok, MessageAnswer::No});
  EXPECT_EQ(runInstaller(u""), kExitDone);
  EXPECT_TRUE(fakePlatform().opened.empty());
}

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
  fakePlatform().processScans = {{u"explorer.exe", u"Resolve.exe"}, {u"RESOLVE.EXE"}, {u"explorer.exe"}};
  answer({MessageAnswer::Ok, MessageAnswer::Retry, MessageAnswer::Retry, MessageAnswer::No});
  EXPECT_EQ(runInstaller(u""), kExitDone);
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
  EXPECT_TRUE(std::filesystem::exists(machine() / "LocalAppData"));
}

TEST_F(DriverTest, CancelWhileTheHostRunsWritesNothing) {
  package(shippedEntries());
  fakePlatform().processScans = {{u"Resolve.exe"}};
  answer({MessageAnswer::Ok, MessageAnswer::Retry, MessageAnswer::Cancel});
  EXPECT_EQ(runInstaller(u""), kExitDone);
  EXPECT_EQ(shown().size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(machine()));
}

TEST_F(DriverTest, WithoutTheHostCheckARunningHostDoesNotStopTheInstall) {
  auto entries = shippedEntries();
  entries[0].data += "CHECK_RESOLVE=false\n";
  package(entries);
  fakePlatform().processScans = {{u"Resolve.exe"}};
  answer({MessageAnswer::Ok, MessageAnswer::No});
  EXPECT_EQ(runInstaller(u""), kExitDone);
  EXPECT_EQ(fakePlatform().processQuestions, 0);
  EXPECT_EQ(shown().size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(machine() / "LocalAppData"));
}

TEST_F(DriverTest, AFailedWriteShowsOneErrorAndNoSummary) {
  package({{0, "x.ofx", "x"},
           {3, "../escape.html", "x"},
           {4, "CON", "x"},
           {3, "TESSARO_READERS_MANUAL.html", "m"}});
  answer({MessageAnswer::Ok, MessageAnswer::Ok});
  EXPECT_EQ(runInstaller(u""), kExitWriteFailed);
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[1].text,
            u"Some files could not be written (they may be in use by another app).\nPlease close DaVinci "
            u"Resolve and "
            u"run the installer again.");
  EXPECT_EQ(shown()[1].caption, u"Tessaro Cinema Suite — Installer");
  EXPECT_EQ(shown()[1].buttons, MessageButtons::Ok);
  EXPECT_EQ(shown()[1].icon, MessageIcon::Error);
  EXPECT_TRUE(fakePlatform().opened.empty());
}

TEST_F(DriverTest, TestModeInstallsUnderTheLastTestFolderWithoutAnyBox) {
  package(shippedEntries());
  fakePlatform().processScans = {{u"Resolve.exe"}};
  const auto first = root.path / "first";
  const auto second = root.path / "second dir";
  const WideString commandLine =
      u"--TEST-DIR \"" + first.u16string() + u"\" --unknown --Test-Dir \"" + second.u16string() + u"\"";
  EXPECT_EQ(runInstaller(commandLine), kExitDone);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(fakePlatform().processQuestions, 0);
  EXPECT_EQ(fakePlatform().knownFolderQueries, 0);
  EXPECT_TRUE(fakePlatform().opened.empty());
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(machine()));
  EXPECT_EQ(readFile(second / "Documents/Tessaro/TESSARO_READERS_MANUAL.html"), "<html>manual</html>");
  EXPECT_EQ(snapshot(second / "LocalAppData/Programs/Common/OFX/Plugins").size(), 18u);
}

TEST_F(DriverTest, TestModeWithAFailedWriteExitsWithTen) {
  package({{0, "x.ofx", "x"}});
  const auto testDir = root.path / "t";
  writeFile(testDir / "LocalAppData", "a file where a folder must go");
  EXPECT_EQ(runInstaller(u"--test-dir " + testDir.u16string()), kExitTestWriteFailed);
  EXPECT_TRUE(shown().empty());
}

TEST_F(DriverTest, AnOptionWithoutFolderLeavesANormalRun) {
  package(shippedEntries());
  answer({MessageAnswer::Cancel});
  EXPECT_EQ(runInstaller(u"--test-dir"), kExitDone);
  EXPECT_EQ(shown().size(), 1u) << "the welcome of a normal run";
  EXPECT_EQ(testDirFromArguments({u"a", u"--test-dir"}), u"");
  EXPECT_EQ(testDirFromArguments({u"--test-dir", u"x", u"--test-dir"}), u"x");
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
  damagedTable[0] = 9;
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
      resetFakePlatform();
      fakePlatform().executablePath = installer();
      fakePlatform().knownFolderRoot = machine();
      std::filesystem::remove(installer());
      if (!c.missing) writeFile(installer(), c.bytes);
      const auto testDir = root.path / "t";
      EXPECT_EQ(runInstaller(testMode ? u"--test-dir " + testDir.u16string() : u""), c.exitCode);
      if (testMode) {
        EXPECT_TRUE(shown().empty());
      } else {
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, c.message);
        EXPECT_EQ(shown()[0].caption, u"Tessaro Installer");
        EXPECT_EQ(shown()[0].icon, MessageIcon::Error);
        EXPECT_EQ(shown()[0].buttons, MessageButtons::Ok);
      }
      EXPECT_FALSE(std::filesystem::exists(machine()));
      EXPECT_FALSE(std::filesystem::exists(testDir));
    }
  }
}

}  // namespace
}  // namespace Tessaro::Installer
