// Tests of the external LUT pack: where it is looked for, what is copied and counted, and
// that links never carry the import outside the pack or the LUT folder.
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "file_tree.h"
#include "installer/install_steps.h"
#include "package_builder.h"

namespace Tessaro::Installer {
namespace {

using namespace Testing;

// Runs the LUT steps of an install inside a temporary folder and checks both the tally and the
// files left behind. Each test lays out a pack, calls install with a manifest text, and then looks
// at the LUT folder. The installer file sits in "setup" while the install goes to "test", so
// source and result never mix.
class LutImportTest : public ::testing::Test {
 protected:
  TemporaryFolder root;
  std::filesystem::path installerFolder() const { return root.path / "setup"; }
  std::filesystem::path pack() const { return installerFolder() / "LUT Pack"; }
  std::filesystem::path lutFolder() const {
    return root.path / "test/ProgramData/Blackmagic Design/DaVinci Resolve/Support/LUT/Tessaro VeyraGrade";
  }

  void SetUp() override { resetFakePlatform(); }

  // Writes a small package, opens it, and runs the LUT steps in order on one shared tally. The
  // failed-open check does not stop the run, so later failures may only follow from that one.
  InstallTally install(const std::string& manifestText, const std::vector<TestEntry>& entries = {}) {
    OpenedPackage package;
    EXPECT_TRUE(openTestPackage(installerFolder() / "Installer.exe", entries, package));
    InstallFolders folders =
        resolveFolders((root.path / "test").u16string(), installerFolder() / "Installer.exe");
    InstallTally tally;
    // Of these steps only this one receives the manifest, so the pack has to be located here,
    // before the condition below reads externalLutsFound.
    prepareLutFolder(folders, package.entries, parseManifest(manifestText), tally);
    placeEntries(package.reader, package.entries, folders, tally);
    if (tally.externalLutsFound) importExternalLuts(folders, tally);
    return tally;
  }
};

TEST_F(LutImportTest, CopiesEveryFileOfThePackAndCountsTheCubeFiles) {
  writeFile(pack() / "sub" / "x.CUBE", "x");
  writeFile(pack() / "sub" / "y.cube", "y");
  writeFile(pack() / "sub" / "readme.txt", "read me");
  const InstallTally tally = install("EXTERNAL_LUTS=LUT Pack\n", {{2, "A.cube", "a"}});
  EXPECT_TRUE(tally.externalLutsFound);
  // A.cube from the package plus x.CUBE and y.cube from the pack: the extension counts in either
  // case, while readme.txt is copied but not counted.
  EXPECT_EQ(tally.lutFiles, 3);
  const FileTree expected = {
      {"A.cube", "a"},     {"sub", kFolderMark}, {"sub/readme.txt", "read me"},
      {"sub/x.CUBE", "x"}, {"sub/y.cube", "y"},
  };
  EXPECT_EQ(snapshot(lutFolder()), expected);
}

TEST_F(LutImportTest, AMissingOrNonFolderPackOnlyMeansNotFound) {
  writeFile(installerFolder() / "a-file", "not a folder");
  for (const char* value : {"absent", "a-file"}) {
    SCOPED_TRACE(value);
    const InstallTally tally = install(std::string("EXTERNAL_LUTS=") + value + "\n");
    EXPECT_FALSE(tally.externalLutsFound);
    EXPECT_EQ(tally.lutFiles, 0);
    // With nothing to place, not even the install root may be created.
    EXPECT_FALSE(std::filesystem::exists(root.path / "test"));
  }
}

TEST_F(LutImportTest, AnAbsolutePackPathStandsForItself) {
  // This folder lies beside "setup", not in it, so the pack is found only if its path is not put
  // under the installer's folder.
  writeFile(root.path / "elsewhere" / "z.cube", "z");
  const InstallTally tally = install("EXTERNAL_LUTS=" + (root.path / "elsewhere").string() + "\n");
  EXPECT_TRUE(tally.externalLutsFound);
  EXPECT_EQ(tally.lutFiles, 1);
  EXPECT_EQ(readFile(lutFolder() / "z.cube"), "z");
}

TEST_F(LutImportTest, ImportedLutsFollowTheFallback) {
  writeFile(pack() / "x.cube", "x");
  // A plain file where a folder is needed makes creating anything below it fail, which forces the
  // fallback without relying on access rights.
  writeFile(root.path / "test" / "ProgramData", "not a folder");
  const InstallTally tally = install("EXTERNAL_LUTS=LUT Pack\n");
  EXPECT_TRUE(tally.lutFallback);
  EXPECT_EQ(tally.lutFiles, 1);
  EXPECT_EQ(readFile(root.path / "test/Documents/Tessaro/VeyraGrade_Cinema_LUTs/x.cube"), "x");
}

TEST_F(LutImportTest, LinksNeverCarryTheImportOutsideThePack) {
  // A sibling of "setup", so a file from here can reach the LUT folder only through a link.
  const auto outside = root.path / "secrets";
  writeFile(outside / "key.cube", "secret");
  writeFile(pack() / "real.cube", "real");
  std::filesystem::create_directories(pack() / "links");
  // A file link and a folder link that climb out, a link inside the pack, a dangling link
  // and a link loop whose type cannot be read.
  std::filesystem::create_symlink(outside / "key.cube", pack() / "links" / "out.cube");
  std::filesystem::create_directory_symlink(outside, pack() / "links" / "outdir");
  std::filesystem::create_symlink(pack() / "real.cube", pack() / "links" / "inside.cube");
  std::filesystem::create_symlink(pack() / "nothing", pack() / "links" / "dangling.cube");
  // The link points to itself, so resolving it gives an error rather than a file type.
  std::filesystem::create_symlink(pack() / "links" / "loop.cube", pack() / "links" / "loop.cube");
  // An ordinary file that must still arrive: a skipped or unreadable link may not end the import.
  writeFile(pack() / "zz-after.cube", "after");

  const InstallTally tally = install("EXTERNAL_LUTS=LUT Pack\n");
  // real.cube, zz-after.cube, and the inside link, which lands on its target's place.
  EXPECT_EQ(tally.lutFiles, 3);
  // No "links" folder is expected, because none of its five entries puts a file there; inside.cube
  // writes its content to real.cube.
  const FileTree expected = {
      {"real.cube", "real"},
      {"zz-after.cube", "after"},
  };
  EXPECT_EQ(snapshot(lutFolder()), expected);
  // The link targets must also stay as they were, with nothing added, changed or removed.
  EXPECT_EQ(snapshot(outside), (FileTree{{"key.cube", "secret"}}));
}

}  // namespace
}  // namespace Tessaro::Installer
