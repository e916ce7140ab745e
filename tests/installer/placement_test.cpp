// Tests of the install destinations: folders of each kind, the counters, bundle cleaning,
// the LUT folder probe and fallback, and the refusal of unsafe entry names.
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "file_tree.h"
#include "installer/install_steps.h"
#include "package_builder.h"

namespace Tessaro::Installer {
namespace {

using namespace Testing;

// Runs the install steps on small packages and checks both the files that appear and the counters
// in InstallTally. The install helper writes and opens a package, resolves the folders, settles
// the OFX and LUT folders, places the entries, and then imports external LUTs or removes other OFX
// copies where that applies. One InstallFolders and one InstallTally go through all these steps
// and carry the choices and results along. Most tests work below a test folder; the last two use
// the known folders of the fake platform instead.
const std::string kOfxPlugins = "CommonProgramFiles/OFX/Plugins";
// Takes the OFX bundles when the machine-wide folder above refuses writes.
const std::string kOfxPluginsForUser = "LocalAppData/Programs/Common/OFX/Plugins";
const std::string kVst3Plugins = "LocalAppData/Programs/Common/VST3";
const std::string kBrandDocuments = "Documents/Tessaro";
const std::string kAppFolder = "Desktop/Tessaro VeyraVox";
const std::string kLutFolder = "ProgramData/Blackmagic Design/DaVinci Resolve/Support/LUT/Tessaro VeyraGrade";
// Takes the LUT files when the program data folder cannot be written. It lies inside the brand's
// documents folder.
const std::string kLutFallback = "Documents/Tessaro/VeyraGrade_Cinema_LUTs";

class PlacementTest : public ::testing::Test {
 protected:
  TemporaryFolder root;
  // The fake platform's state, such as the query count and the known folder root, is shared by all
  // tests in the process, so it must not carry over from one to the next.
  void SetUp() override { resetFakePlatform(); }

  std::filesystem::path testDir() const { return root.path / "test"; }

  // One run of the install steps in test mode, as the driver calls them.
  InstallTally install(const std::vector<TestEntry>& entries, const Manifest& manifest = {}) {
    OpenedPackage package;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this function
    // has to return a tally.
    EXPECT_TRUE(openTestPackage(root.path / "installer" / "Installer.exe", entries, package));
    // A test folder that is not empty selects test mode; an empty one selects the known folders.
    InstallFolders folders = resolveFolders(testDir().u16string(), root.path / "installer" / "Installer.exe");
    InstallTally tally;
    // The OFX and LUT folders have to be settled before placeEntries runs, since a folder that
    // refuses writes is replaced by its fallback and the entries must follow that choice.
    prepareOfxFolder(folders, package.entries, {}, tally);
    prepareLutFolder(folders, package.entries, manifest, tally);
    placeEntries(package.reader, package.entries, folders, tally);
    if (tally.externalLutsFound) importExternalLuts(folders, tally);
    // Runs last and only without failures, so an install that went wrong leaves the older copy in
    // the other folder where it was.
    if (tally.failures == 0) removeOtherOfxCopies(folders, package.entries, tally);
    return tally;
  }

  // Maps each path below the test folder to its content; folders are listed too, with kFolderMark
  // as their content.
  FileTree installed() const { return snapshot(testDir()); }
};

TEST_F(PlacementTest, EveryKindLandsInItsFolder) {
  const InstallTally tally = install({
      {0, "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", "scope"},
      {0, "VeyraScope.ofx.bundle/Contents/Info.plist", "plist"},
      {1, "VeyraVox.vst3/Contents/x86_64-win/VeyraVox.vst3", "vst3"},
      {2, "A.cube", "lut"},
      {3, "TESSARO_READERS_MANUAL.html", "manual"},
      {4, "VeyraVox.exe", "app"},
      {7, "seven.bin", "7"},
      {9, "nine.bin", "9"},
  });
  const FileTree tree = installed();
  // at() throws when the path is missing, so a file that was not placed fails the test here.
  EXPECT_EQ(tree.at(kOfxPlugins + "/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx"), "scope");
  EXPECT_EQ(tree.at(kOfxPlugins + "/VeyraScope.ofx.bundle/Contents/Info.plist"), "plist");
  EXPECT_EQ(tree.at(kVst3Plugins + "/VeyraVox.vst3/Contents/x86_64-win/VeyraVox.vst3"), "vst3");
  EXPECT_EQ(tree.at(kLutFolder + "/A.cube"), "lut");
  EXPECT_EQ(tree.at(kBrandDocuments + "/TESSARO_READERS_MANUAL.html"), "manual");
  EXPECT_EQ(tree.at(kAppFolder + "/VeyraVox.exe"), "app");
  // Kinds 7 and 9 are neither written nor failures; the probe file is gone.
  for (const auto& [path, content] : tree) {
    EXPECT_EQ(path.find("seven"), std::string::npos) << path;
    EXPECT_EQ(path.find("nine"), std::string::npos) << path;
    EXPECT_EQ(path.find(".t7_write_test"), std::string::npos) << path;
  }
  // One, although two kind 0 files were placed: the counter takes binaries and not the Info.plist
  // beside them.
  EXPECT_EQ(tally.ofxBinaries, 1);
  EXPECT_EQ(tally.vst3Binaries, 1);
  EXPECT_EQ(tally.lutFiles, 1);
  EXPECT_EQ(tally.appFiles, 1);
  EXPECT_EQ(tally.failures, 0);
  EXPECT_FALSE(tally.lutFallback);
  EXPECT_EQ(tally.manualPath, testDir() / "Documents" / "Tessaro" / "TESSARO_READERS_MANUAL.html");
  // Test mode never asks for the known folders.
  EXPECT_EQ(fakePlatform().knownFolderQueries, 0);
}

TEST_F(PlacementTest, CountsByStoredNameBytesCaseSensitively) {
  struct Case {
    const char* name;
    TestEntry entry;
    std::int32_t ofx, vst3;
    bool manualOffered;
    std::string destination;
  };
  const std::string ofx = kOfxPlugins + "/";
  // A binary is counted when its stored name ends in the extension and has something before it:
  // "x.ofx" counts, while ".ofx" and "B.OFX" do not. The manual is offered only when the whole
  // stored name matches, so a subfolder or other letter case rules it out. None of this affects
  // whether the file is written. The entries have no data, so the result rests on the name alone.
  const std::vector<Case> cases = {
      {"binary ending in .ofx",
       {0, "B.ofx.bundle/Contents/Win64/B.ofx", ""},
       1,
       0,
       false,
       ofx + "B.ofx.bundle/Contents/Win64/B.ofx"},
      {".OFX is written but not counted",
       {0, "B.ofx.bundle/Contents/Win64/B.OFX", ""},
       0,
       0,
       false,
       ofx + "B.ofx.bundle/Contents/Win64/B.OFX"},
      {"a name of exactly .ofx is not counted", {0, ".ofx", ""}, 0, 0, false, ofx + ".ofx"},
      {"x.ofx directly in the plug-in folder", {0, "x.ofx", ""}, 1, 0, false, ofx + "x.ofx"},
      {"plist is not a binary",
       {0, "B.ofx.bundle/Contents/Info.plist", ""},
       0,
       0,
       false,
       ofx + "B.ofx.bundle/Contents/Info.plist"},
      {"vst3 binary",
       {1, "V.vst3/Contents/x86_64-win/V.vst3", ""},
       0,
       1,
       false,
       kVst3Plugins + "/V.vst3/Contents/x86_64-win/V.vst3"},
      {"a name of exactly .vst3 is not counted", {1, ".vst3", ""}, 0, 0, false, kVst3Plugins + "/.vst3"},
      {"the manual",
       {3, "TESSARO_READERS_MANUAL.html", ""},
       0,
       0,
       true,
       kBrandDocuments + "/TESSARO_READERS_MANUAL.html"},
      {"the manual in a subfolder is not offered",
       {3, "docs/TESSARO_READERS_MANUAL.html", ""},
       0,
       0,
       false,
       kBrandDocuments + "/docs/TESSARO_READERS_MANUAL.html"},
      {"the manual in another case is not offered",
       {3, "tessaro_readers_manual.html", ""},
       0,
       0,
       false,
       kBrandDocuments + "/tessaro_readers_manual.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The test folder is not emptied between cases, so the last check looks for this case's file
    // and not at the whole tree.
    const InstallTally tally = install({c.entry});
    EXPECT_EQ(tally.ofxBinaries, c.ofx);
    EXPECT_EQ(tally.vst3Binaries, c.vst3);
    EXPECT_EQ(!tally.manualPath.empty(), c.manualOffered);
    EXPECT_EQ(tally.failures, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(testDir() / c.destination));
  }
}

TEST_F(PlacementTest, CleansEachOldBundleFolderOnceAndOnlyThose) {
  const auto ofx = testDir() / kOfxPlugins;
  // No entry of the new package has this name, so it can disappear only through cleaning and not
  // by being overwritten.
  writeFile(ofx / "VeyraScope.ofx.bundle/Contents/Win64/Stale.dll", "old");
  writeFile(ofx / "VeyraScope.ofx.bundle/Contents/Info.plist", "old plist");
  // A bundle the package does not contain; it must come through unchanged.
  writeFile(ofx / "Other.ofx.bundle/Contents/Win64/Other.ofx", "someone else's");
  writeFile(ofx / "loose-file.txt", "beside the bundles");

  // The two files of one bundle are not next to each other in the table.
  const InstallTally tally = install({
      {0, "VeyraScope.ofx.bundle/Contents/Info.plist", "new plist"},
      {0, "VeyraBars.ofx.bundle/Contents/Win64/VeyraBars.ofx", "bars"},
      {0, "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", "scope"},
      {0, "direct.ofx", "no bundle folder"},
  });
  // Cleaning the bundle again when its second file comes up would delete the Info.plist placed two
  // entries earlier. For "direct.ofx" there is no bundle folder to clean; treating the plug-in
  // folder as one would delete the loose file and the other bundle.
  EXPECT_EQ(tally.failures, 0);
  const FileTree tree = snapshot(ofx);
  const FileTree expected = {
      {"Other.ofx.bundle", kFolderMark},
      {"Other.ofx.bundle/Contents", kFolderMark},
      {"Other.ofx.bundle/Contents/Win64", kFolderMark},
      {"Other.ofx.bundle/Contents/Win64/Other.ofx", "someone else's"},
      {"VeyraBars.ofx.bundle", kFolderMark},
      {"VeyraBars.ofx.bundle/Contents", kFolderMark},
      {"VeyraBars.ofx.bundle/Contents/Win64", kFolderMark},
      {"VeyraBars.ofx.bundle/Contents/Win64/VeyraBars.ofx", "bars"},
      {"VeyraScope.ofx.bundle", kFolderMark},
      {"VeyraScope.ofx.bundle/Contents", kFolderMark},
      {"VeyraScope.ofx.bundle/Contents/Info.plist", "new plist"},
      {"VeyraScope.ofx.bundle/Contents/Win64", kFolderMark},
      {"VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", "scope"},
      {"direct.ofx", "no bundle folder"},
      {"loose-file.txt", "beside the bundles"},
  };
  // Comparing the whole tree also shows leftovers, such as Stale.dll or the probe file.
  EXPECT_EQ(tree, expected);
}

TEST_F(PlacementTest, OfxBundlesGoMachineWideAndFallBackPerUserWhenThatRefusesWrites) {
  const std::vector<TestEntry> entries = {
      {0, "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", "scope"}};
  const InstallTally machineWide = install(entries);
  EXPECT_FALSE(machineWide.ofxForUserOnly);
  EXPECT_EQ(machineWide.ofxFolder, testDir() / kOfxPlugins);
  EXPECT_EQ(installed().at(kOfxPlugins + "/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx"), "scope");
  EXPECT_EQ(installed().count(kOfxPlugins + "/.t7_write_test"), 0u) << "the probe file stayed";

  // The first run left a real folder at the path that is to be blocked next, along with a
  // machine-wide copy.
  std::filesystem::remove_all(testDir());
  // The first element of the machine-wide path is now a file, so no folder can be created below it
  // and the write probe fails.
  writeFile(testDir() / "CommonProgramFiles", "a file where the folder must go");
  const InstallTally perUser = install(entries);
  EXPECT_TRUE(perUser.ofxForUserOnly);
  EXPECT_EQ(perUser.ofxFolder, testDir() / kOfxPluginsForUser);
  EXPECT_EQ(perUser.ofxBinaries, 1);
  // Falling back is a normal outcome, reported by ofxForUserOnly and not as a failure.
  EXPECT_EQ(perUser.failures, 0);
  EXPECT_EQ(installed().at(kOfxPluginsForUser + "/VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx"),
            "scope");

  // A package without OFX bundles probes and creates no plug-in folder at all.
  std::filesystem::remove_all(testDir());
  const InstallTally none = install({{3, "TESSARO_READERS_MANUAL.html", "m"}});
  EXPECT_TRUE(none.ofxFolder.empty());
  // Probing would have created the folders on the way to the plug-in folder, so their absence
  // shows that no probe took place.
  EXPECT_FALSE(std::filesystem::exists(testDir() / "CommonProgramFiles"));
  EXPECT_FALSE(std::filesystem::exists(testDir() / "LocalAppData"));
}

// A host that searches both folders must never meet two versions of one plug-in: the run's
// bundles leave the folder it did not install into, and nothing else there is touched.
TEST_F(PlacementTest, TheOtherOfxFolderLosesItsCopyOfTheRunsBundles) {
  struct Case {
    const char* name;
    bool machineWideRefusesWrites;
    std::string installedInto, otherFolder;
  };
  const std::vector<Case> cases = {
      {"installed machine-wide, an older per-user copy", false, kOfxPlugins, kOfxPluginsForUser},
      // A folder where the probe file would go: the probe fails, the removal may still go on.
      {"installed per user, an older machine-wide copy", true, kOfxPluginsForUser, kOfxPlugins},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two cases swap the roles of the folders, so what the first one installed would be in the
    // way of the second.
    std::filesystem::remove_all(testDir());
    const auto other = testDir() / c.otherFolder;
    writeFile(other / "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", "older scope");
    // The new package has no such file, so the bundle has to be removed as a whole and not file by
    // file.
    writeFile(other / "VeyraScope.ofx.bundle/Contents/Win64/Dropped.dll", "older file");
    // This older bundle holds no binary, only a plist; sharing the bundle folder's name with the
    // run is enough for it to be removed.
    writeFile(other / "VeyraBars.ofx.bundle/Contents/Info.plist", "older bars");
    writeFile(other / "Other.ofx.bundle/Contents/Win64/Other.ofx", "someone else's");
    // The run installs a file of this name too, but only bundle folders are removed from the other
    // side.
    writeFile(other / "direct.ofx", "a loose file keeps its place");
    if (c.machineWideRefusesWrites) {
      // Unlike a file in place of a parent folder, this keeps the plug-in folder itself in
      // existence with the older bundles in it, so there is something to remove.
      std::filesystem::create_directories(testDir() / kOfxPlugins / ".t7_write_test");
    }
    const InstallTally tally = install({
        {0, "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", "scope"},
        {0, "VeyraBars.ofx.bundle/Contents/Win64/VeyraBars.ofx", "bars"},
        {0, "direct.ofx", "new loose file"},
    });
    EXPECT_EQ(tally.failures, 0);
    EXPECT_EQ(tally.ofxFolder, testDir() / c.installedInto);
    // No folder is reported, as the other copies could be removed.
    EXPECT_TRUE(tally.otherOfxCopyFolder.empty());
    EXPECT_EQ(readFile(testDir() / c.installedInto / "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx"),
              "scope");
    EXPECT_FALSE(std::filesystem::exists(other / "VeyraScope.ofx.bundle"));
    EXPECT_FALSE(std::filesystem::exists(other / "VeyraBars.ofx.bundle"));
    EXPECT_EQ(readFile(other / "Other.ofx.bundle/Contents/Win64/Other.ofx"), "someone else's");
    EXPECT_EQ(readFile(other / "direct.ofx"), "a loose file keeps its place");
  }
}

TEST_F(PlacementTest, CleaningRemovesALinkButNotWhatItPointsTo) {
  const auto outside = root.path / "elsewhere";
  writeFile(outside / "precious.txt", "keep");
  const auto ofx = testDir() / kOfxPlugins;
  std::filesystem::create_directories(ofx);
  // Creating the link throws if the system does not allow it, which on Windows can depend on the
  // user's rights.
  std::filesystem::create_directory_symlink(outside, ofx / "VeyraScope.ofx.bundle");

  install({{0, "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", "scope"}});
  // Deleting through the link would have emptied the folder outside.
  EXPECT_EQ(readFile(outside / "precious.txt"), "keep");
  // Needed beside the next check: had the link stayed, the new binary would have gone through it
  // to the outside folder and could still be read by this path.
  EXPECT_FALSE(std::filesystem::is_symlink(ofx / "VeyraScope.ofx.bundle"));
  EXPECT_EQ(readFile(ofx / "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx"), "scope");
}

TEST_F(PlacementTest, RunningTwiceEqualsRunningOnce) {
  const std::vector<TestEntry> entries = {
      {0, "VeyraScope.ofx.bundle/Contents/Win64/VeyraScope.ofx", "scope"},
      {0, "VeyraScope.ofx.bundle/Contents/Info.plist", "plist"},
      {2, "A.cube", "lut"},
      {3, "TESSARO_READERS_MANUAL.html", "manual"},
  };
  const InstallTally first = install(entries);
  const FileTree once = installed();
  const InstallTally second = install(entries);
  // The second run finds its own files as the old bundle, cleans them away and must arrive at the
  // same tree.
  EXPECT_EQ(installed(), once);
  // Each run starts with a new tally, so the counts match those of the first run and do not add
  // up.
  EXPECT_EQ(second.ofxBinaries, first.ofxBinaries);
  EXPECT_EQ(second.lutFiles, first.lutFiles);
  EXPECT_EQ(second.manualPath, first.manualPath);
}

TEST_F(PlacementTest, AnUnwritableLutFolderMovesLutsUnderDocuments) {
  // A file where the program data folder should be: nothing can be created below it.
  writeFile(testDir() / "ProgramData", "not a folder");
  const InstallTally tally = install({{2, "A.cube", "lut"}, {2, "sub/B.cube", "lut b"}});
  // The fallback has a flag of its own and is not a failure. Subfolders in entry names are kept
  // there, as "sub/B.cube" shows.
  EXPECT_TRUE(tally.lutFallback);
  EXPECT_EQ(tally.lutFiles, 2);
  EXPECT_EQ(tally.failures, 0);
  const FileTree tree = installed();
  EXPECT_EQ(tree.at(kLutFallback + "/A.cube"), "lut");
  EXPECT_EQ(tree.at(kLutFallback + "/sub/B.cube"), "lut b");
}

TEST_F(PlacementTest, NoLutFolderOrProbeWhenNothingNeedsIt) {
  // Neither reason for a LUT folder applies: the package has no LUT entry, and the pack named in
  // the manifest does not exist.
  const InstallTally tally = install({{0, "x.ofx", "x"}}, parseManifest("EXTERNAL_LUTS=absent-pack\n"));
  EXPECT_FALSE(tally.externalLutsFound);
  EXPECT_FALSE(tally.lutFallback);
  // A probe would have created the folder first, so its absence shows that none was made.
  EXPECT_FALSE(std::filesystem::exists(testDir() / "ProgramData"));
  EXPECT_FALSE(std::filesystem::exists(testDir() / kLutFallback));
}

TEST_F(PlacementTest, AProbedLutFolderStaysWithoutTheProbeFile) {
  install({{2, "A.cube", "lut"}});
  const auto lutFolder = testDir() / kLutFolder;
  EXPECT_TRUE(std::filesystem::is_directory(lutFolder));
  EXPECT_FALSE(std::filesystem::exists(lutFolder / ".t7_write_test"));
}

TEST_F(PlacementTest, UnsafeNamesWriteNothingRemoveNothingAndCountAsFailures) {
  const auto ofx = testDir() / kOfxPlugins;
  // Creates the plug-in folder ahead of the snapshot and puts a file in it that a wrong cleaning
  // would delete.
  writeFile(ofx / "keep.txt", "base content");
  // The LUT cases may probe this folder. Because it already exists, probing leaves the tree as it
  // was and the comparison with the snapshot holds.
  writeFile(testDir() / kLutFolder / "keep.cube", "lut content");
  writeFile(root.path / "outside.txt", "outside");
  const FileTree before = installed();

  struct Case {
    const char* name;
    TestEntry entry;
  };
  // Two names are aimed at cleaning more than at writing. With the first path element taken as the
  // bundle folder, "../Contents/x.ofx" would clear the parent of the plug-in folder, and "./x.ofx"
  // the plug-in folder itself along with keep.txt.
  const std::vector<Case> cases = {
      {"climbs out with ..", {0, "../../../../../../outside.txt", "x"}},
      {"bundle root is ..", {0, "../Contents/x.ofx", "x"}},
      {"absolute", {0, "/tmp/x.ofx", "x"}},
      {"leading backslash", {2, "\\x.cube", "x"}},
      {"drive letter", {3, "C:/Windows/x", "x"}},
      {"backslash inside", {4, "a\\..\\..\\x", "x"}},
      {"colon stream", {3, "doc.txt:hidden", "x"}},
      {"reserved device name", {2, "NUL.cube", "x"}},
      {"empty name", {3, "", "x"}},
      {"bundle root equal to the base", {0, "./x.ofx", "x"}},
      {"trailing dot element", {1, "V.vst3/../../x", "x"}},
      {"overlong-encoded slash and dots", {0, "\xC0\xAE\xC0\xAE\xC0\xAFx.ofx", "x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const InstallTally tally = install({c.entry});
    if (std::string_view(c.name) == "overlong-encoded slash and dots") {
      // Decoded as replacement characters: a harmless name inside the plug-in folder.
      EXPECT_EQ(tally.failures, 0);
      // The six bytes before "x.ofx" decode to three replacement characters, each EF BF BD in
      // UTF-8. The file is removed again so that the snapshot would still hold for a case added
      // after this one.
      std::filesystem::remove(ofx / "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx.ofx");
      continue;
    }
    // The package holds one entry, so a refused name counts exactly once.
    EXPECT_EQ(tally.failures, 1);
    EXPECT_EQ(tally.ofxBinaries, 0);
    EXPECT_EQ(tally.lutFiles, 0);
    EXPECT_EQ(installed(), before) << "something was written or removed";
    // This file lies above the test folder, where the snapshot does not reach.
    EXPECT_EQ(readFile(root.path / "outside.txt"), "outside");
  }
}

TEST_F(PlacementTest, NormalRunResolvesTheKnownFolders) {
  fakePlatform().knownFolderRoot = root.path / "machine";
  const InstallFolders folders = resolveFolders(u"", root.path / "setup" / "Installer.exe");
  // Five folders are asked for once each: common program files, local app data, documents, desktop
  // and program data. The per-user OFX and VST3 folders share the answer for local app data.
  EXPECT_EQ(fakePlatform().knownFolderQueries, 5);
  EXPECT_EQ(folders.ofxPlugins, root.path / "machine/ProgramFilesCommon/OFX/Plugins");
  // Before any probe the machine-wide folder is the choice; the per-user folder is only known as
  // the alternative.
  EXPECT_EQ(folders.ofxPluginsForAllUsers, folders.ofxPlugins);
  EXPECT_EQ(folders.ofxPluginsForUser, root.path / "machine/LocalAppData/Programs/Common/OFX/Plugins");
  EXPECT_EQ(folders.vst3Plugins, root.path / "machine/LocalAppData/Programs/Common/VST3");
  EXPECT_EQ(folders.brandDocuments, root.path / "machine/Documents/Tessaro");
  EXPECT_EQ(folders.appFolder, root.path / "machine/Desktop/Tessaro VeyraVox");
  EXPECT_EQ(
      folders.lutFolder,
      root.path / "machine/ProgramData/Blackmagic Design/DaVinci Resolve/Support/LUT/Tessaro VeyraGrade");
  EXPECT_EQ(folders.installerFolder, root.path / "setup");
  EXPECT_TRUE(folders.externalLutSource.empty());
  // Resolving only computes paths; folders are created by the later steps.
  EXPECT_FALSE(std::filesystem::exists(root.path / "machine"));
}

TEST_F(PlacementTest, EntriesUnderAnUnresolvedKnownFolderFailInsteadOfLandingInTheCurrentFolder) {
  // No known folder root: every known folder is unresolved.
  OpenedPackage package;
  ASSERT_TRUE(
      openTestPackage(root.path / "Installer.exe", {{0, "x.ofx", "x"}, {2, "A.cube", "lut"}}, package));
  InstallFolders folders = resolveFolders(u"", root.path / "Installer.exe");
  InstallTally tally;
  const auto before = std::filesystem::current_path();
  // A path built on an unresolved folder would be relative and land in the current folder. Moving
  // that to the test's own folder lets the snapshot below catch it.
  std::filesystem::current_path(root.path);
  // prepareOfxFolder is not called here, so placement meets the OFX folder just as resolveFolders
  // left it.
  prepareLutFolder(folders, package.entries, package.manifest, tally);
  placeEntries(package.reader, package.entries, folders, tally);
  // Restored before the checks, so the later tests run where they started and the temporary folder
  // is not the current one when it is removed.
  std::filesystem::current_path(before);
  EXPECT_EQ(tally.failures, 2);
  // The LUT entry still fails, because the fallback lies under the documents folder, which is
  // unresolved as well.
  EXPECT_TRUE(tally.lutFallback);
  EXPECT_EQ(snapshot(root.path).size(), 1u) << "only the installer file itself";
}

}  // namespace
}  // namespace Tessaro::Installer
