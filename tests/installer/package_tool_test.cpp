// Tests of the package tool: the exact bytes it appends, and its refusals.
#include <gtest/gtest.h>

#include "installer/package_reader.h"
#include "package/pack.h"
#include "package_builder.h"

namespace Tessaro::Package {
namespace {

using namespace Tessaro::Installer::Testing;

// Runs the package tool's steps inside the test process and compares the finished installer byte
// for byte with one assembled by the test builders. Parsing, checking and writing each return an
// empty string or a message, and pack stops at the first message. A refusal is judged by a piece
// of that message and by the absence of an output file. The tests outside the fixture open an
// installer assembled at build time and map kind words to numbers.
class PackageToolTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  std::filesystem::path program() const { return folder.path / "program.exe"; }
  std::filesystem::path output() const { return folder.path / "out" / "Installer.exe"; }

  void SetUp() override {
    // The length 17 is 4 header bytes plus the 13 of "program image"; without it the string would
    // end at the zero byte.
    writeFile(program(), std::string("MZ\x90\0program image", 17));
    // The output folder is created but the output file is not, so the file's existence later tells
    // whether the tool wrote anything.
    std::filesystem::create_directories(output().parent_path());
  }

  // Keeps entry files in a subfolder of their own, apart from the program and the output. Using a
  // name again replaces the earlier content.
  std::filesystem::path file(const std::string& name, const std::string& content) const {
    const auto path = folder.path / "files" / name;
    writeFile(path, content);
    return path;
  }

  // Parses, checks and writes, as the tool's main does.
  std::string pack(const std::vector<std::string>& arguments) const {
    PackRequest request;
    // Each step runs only while the problem is still empty, so writeInstaller never sees a request
    // that was refused before it.
    std::string problem = parsePackArguments(arguments, request);
    if (problem.empty()) problem = checkPackRequest(request);
    if (problem.empty()) problem = writeInstaller(request);
    return problem;
  }

  // The two options a run cannot do without; tests append their entries to them.
  std::vector<std::string> base() const {
    return {"--installer", program().string(), "--output", output().string()};
  }
};

TEST_F(PackageToolTest, AppendsExactlyThePackageFormatInTheGivenOrder) {
  const std::string binary("\0\xFF\r\n", 4);
  auto arguments = base();
  // An entry takes four words: the option, its kind, its name in the package and the file on disk.
  // The words are spelled as std::string because the loop needs a braced list of one single type.
  for (const std::string& word :
       {std::string("--entry"), std::string("manifest"), std::string("manifest.txt"),
        file("m", "TITLE=T\n").string(), std::string("--entry"), std::string("ofx"),
        std::string("B.ofx.bundle/Contents/Win64/B.ofx"), file("b", binary).string(), std::string("--entry"),
        std::string("document"), std::string("empty.txt"), file("e", "").string(), std::string("--entry"),
        std::string("9"), std::string("later.bin"), file("n", "nine").string()}) {
    arguments.push_back(word);
  }
  // The kind words turn into numbers here: manifest is 5, ofx is 0, document is 3, and the plain
  // number 9 goes through unchanged.
  const std::vector<TestEntry> entries = {
      {5, "manifest.txt", "TITLE=T\n"},
      {0, "B.ofx.bundle/Contents/Win64/B.ofx", binary},
      {3, "empty.txt", ""},
      {9, "later.bin", "nine"},
  };
  ASSERT_EQ(pack(arguments), "");
  // The digests entry comes last in the table, and the alignment bytes sit between the program and
  // the body, not behind the trailer.
  EXPECT_EQ(readFile(output()), alignedInstallerFile(readFile(program()), packageBody(withDigests(entries))));
  EXPECT_EQ(readFile(output()).size() % 8, 0u) << "a signature's certificate table must follow the trailer";

  // As the tool wrote packages before digests: no digests entry, no alignment.
  arguments.push_back("--without-digests");
  // Writes over the longer output of the first run, so the comparison would also show bytes left
  // from it.
  ASSERT_EQ(pack(arguments), "");
  EXPECT_EQ(readFile(output()), installerFile(readFile(program()), packageBody(entries)));
}

TEST_F(PackageToolTest, AnInstallerWithoutEntriesHoldsOnlyItsEmptyDigests) {
  ASSERT_EQ(pack(base()), "");
  // The table still counts one entry here, the digests, with no records in it.
  EXPECT_EQ(readFile(output()), alignedInstallerFile(readFile(program()), packageBody(withDigests({}))));
}

TEST_F(PackageToolTest, RefusesWhatItCannotPackAndWritesNothing) {
  // A readable file, so each case that uses it fails for its name or kind and not for its content.
  const auto good = file("good", "x").string();
  const auto entry = [&](const std::string& kind, const std::string& name, const std::string& path) {
    auto arguments = base();
    arguments.insert(arguments.end(), {"--entry", kind, name, path});
    return arguments;
  };
  const auto twoEntries = [&](const std::string& kind1, const std::string& name1, const std::string& kind2,
                              const std::string& name2) {
    auto arguments = entry(kind1, name1, good);
    arguments.insert(arguments.end(), {"--entry", kind2, name2, good});
    return arguments;
  };
  // An empty package is enough for a program to count as already carrying one.
  writeFile(folder.path / "packed.exe", installerFile("MZ", packageBody({})));

  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* reason;  // a piece of the message
  };
  // The options without program and output are refused for the unexpected word first, before
  // anything required is missed. Kind 256 is one more than the kind byte can hold. The pair
  // differing only in letter case would be one file on Windows.
  const std::vector<Case> cases = {
      {"missing installer program",
       {"--installer", (folder.path / "none.exe").string(), "--output", output().string()},
       "cannot read installer program"},
      {"no output", {"--installer", program().string()}, "required"},
      {"unknown option", {"--verbose"}, "unexpected"},
      {"entry cut short", {"--entry", "ofx", "x.ofx"}, "unexpected or incomplete"},
      {"unknown kind", entry("bundle", "x.ofx", good), "unknown entry kind"},
      {"kind above 255", entry("256", "x.ofx", good), "unknown entry kind"},
      {"missing entry file", entry("ofx", "x.ofx", (folder.path / "none").string()), "cannot read file"},
      {"entry file is a folder", entry("ofx", "x.ofx", folder.path.string()), "cannot read file"},
      {"name climbing out", entry("ofx", "../x.ofx", good), "not a safe relative path"},
      {"absolute name", entry("document", "/etc/x", good), "not a safe relative path"},
      {"drive letter", entry("document", "C:/x", good), "not a safe relative path"},
      {"backslash", entry("document", "a\\b", good), "not a safe relative path"},
      {"reserved device name", entry("lut", "aux.cube", good), "not a safe relative path"},
      {"empty name", entry("app", "", good), "not a safe relative path"},
      {"invalid UTF-8", entry("document", "caf\xE9.txt", good), "not valid UTF-8"},
      {"same name in another case", twoEntries("ofx", "B.ofx.bundle/x", "ofx", "b.OFX.bundle/X"),
       "given twice"},
      {"two manifests", twoEntries("manifest", "manifest.txt", "manifest", "other.txt"), "one manifest"},
      {"digests given by hand", entry("6", "digests.sha256", good), "writes itself"},
      {"program that already carries a package",
       {"--installer", (folder.path / "packed.exe").string(), "--output", output().string()},
       "already carries"},
      {"output is the program",
       {"--installer", program().string(), "--output", program().string()},
       "itself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = pack(c.arguments);
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    // The output path is the same for all cases, so a file written by one would also fail those
    // after it.
    EXPECT_FALSE(std::filesystem::exists(output()));
  }
  // The last case names the program itself as output, a path the loop does not look at; its 17
  // bytes must be unchanged.
  EXPECT_EQ(readFile(program()), std::string("MZ\x90\0program image", 17));
}

TEST_F(PackageToolTest, AManifestNameNeverCollidesWithAFileName) {
  // The manifest is never written to disk, so its name cannot collide with a file.
  auto arguments = base();
  const auto path = file("f", "x").string();
  // The names differ only in case, which the test above sees refused for two OFX entries.
  arguments.insert(arguments.end(),
                   {"--entry", "manifest", "a.txt", path, "--entry", "document", "A.TXT", path});
  EXPECT_EQ(pack(arguments), "");
}

// The installer that tessaro_assemble_installer built from a stand-in program at build time.
TEST(AssembleInstaller, TheCMakeFunctionAppendsTheListedEntries) {
  Installer::PackageReader reader;
  // The macro has to be defined by the build as the path of the assembled installer.
  ASSERT_EQ(Installer::openPackage(reader, TESSARO_ASSEMBLED_TEST_INSTALLER), Installer::PackageError::None);
  Installer::Manifest manifest;
  std::vector<Installer::PackageEntry> entries;
  ASSERT_EQ(Installer::readTable(reader, manifest, entries), Installer::PackageError::None);
  // The three escaped bytes are an em dash in UTF-8, so a title outside ASCII must survive the way
  // through CMake.
  EXPECT_EQ(manifest.title, "Tessaro \xE2\x80\x94 Free Starter Pack");
  // The manifest is not listed, so two placeable entries remain, in the order they were given.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Stand In.ofx.bundle/Contents/Win64/Stand In.ofx");
  EXPECT_EQ(entries[0].kind, 0);
  EXPECT_EQ(entries[1].name, "TESSARO_READERS_MANUAL.html");
  EXPECT_EQ(entries[1].kind, 3);
}

TEST(ParseEntryKind, TakesNamesAndNumbers) {
  EXPECT_EQ(parseEntryKind("ofx"), 0);
  EXPECT_EQ(parseEntryKind("vst3"), 1);
  EXPECT_EQ(parseEntryKind("lut"), 2);
  EXPECT_EQ(parseEntryKind("document"), 3);
  EXPECT_EQ(parseEntryKind("app"), 4);
  EXPECT_EQ(parseEntryKind("manifest"), 5);
  EXPECT_EQ(parseEntryKind("255"), 255);
  // Leading zeros are accepted and the number is read as decimal.
  EXPECT_EQ(parseEntryKind("007"), 7);
  // Kind words are case-sensitive, and what is neither a word nor a number from 0 to 255 gives no
  // value.
  EXPECT_EQ(parseEntryKind("OFX"), std::nullopt);
  EXPECT_EQ(parseEntryKind("-1"), std::nullopt);
  EXPECT_EQ(parseEntryKind("1000"), std::nullopt);
  EXPECT_EQ(parseEntryKind(""), std::nullopt);
}

}  // namespace
}  // namespace Tessaro::Package
