// The shipped installer: the Windows program with the package of twelve entries in install
// order, each entry byte for byte the file the build made, then their digests; and a
// package the installer's own reader accepts with the shipped manifest.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installer/manifest.h"
#include "installer/package_reader.h"
#include "package_builder.h"

namespace {

namespace Installer = Tessaro::Installer;

// A file that cannot be opened reads as an empty string, so the tests check for emptiness before
// they trust a comparison.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the value from its lowest byte up: 0B 02 reads as 0x020B. Going through uint8_t stops
// bytes of 0x80 and above from being sign-extended, and at() throws past the end of the file
// instead of reading beyond it.
template <typename T>
T readLittleEndian(const std::string& bytes, std::uint64_t at) {
  T value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i)
    value |= static_cast<T>(static_cast<std::uint8_t>(bytes.at(at + i))) << (8 * i);
  return value;
}

struct RawEntry {
  int kind;
  std::string name;
  std::string data;
};

// Where the package's trailer ends: the file's end, or, in a build that signs, the start of
// the certificate table that the PE security directory names (its address is a file offset).
std::uint64_t trailerEnd(const std::string& file) {
  if (file.size() >= 8 && file.substr(file.size() - 8) == "T7PAK001") return file.size();
  // Offset 0x3C of the DOS header holds the position of the PE signature.
  const auto peHeader = readLittleEndian<std::uint32_t>(file, 0x3C);
  // The optional header follows the 4-byte signature and the 20-byte file header, hence 24. Its
  // magic 0x20B marks PE32+, whose data directories start at 112 instead of 96.
  const bool plus = readLittleEndian<std::uint16_t>(file, peHeader + 24) == 0x20B;
  // The security directory is number 4 and each directory takes 8 bytes, so in a PE32+ file its
  // address is 24 + 112 + 32 = 168 bytes after the PE signature.
  return readLittleEndian<std::uint32_t>(file, peHeader + 24 + (plus ? 112 : 96) + 4 * 8);
}

// An independent walk of the format: trailer, count, then kind, name and data per entry.
std::vector<RawEntry> walkPackage(const std::string& file, std::string& program) {
  const std::uint64_t size = trailerEnd(file);
  EXPECT_GE(size, 24u);
  // EXPECT_GE does not stop the function, and the unsigned size - 24 below would wrap round for a
  // smaller size.
  if (size < 24) return {};
  EXPECT_EQ(file.substr(size - 8, 8), "T7PAK001");
  // The 24-byte trailer is the body's offset, the body's length and the 8-byte mark. Body and
  // trailer must adjoin, so offset, length and 24 add up to the trailer's end.
  const auto offset = readLittleEndian<std::uint64_t>(file, size - 24);
  const auto length = readLittleEndian<std::uint64_t>(file, size - 16);
  EXPECT_EQ(offset + length + 24, size);
  program = file.substr(0, offset);
  std::vector<RawEntry> entries;
  std::uint64_t at = offset;
  const auto count = readLittleEndian<std::uint32_t>(file, at);
  at += 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    RawEntry entry;
    // An entry is one kind byte, a 4-byte name length, the name, an 8-byte data size and the data.
    // For "manifest.txt", 12 characters long, the size stands at at + 17 and the data starts at at
    // + 25.
    entry.kind = static_cast<std::uint8_t>(file.at(at));
    const auto nameLength = readLittleEndian<std::uint32_t>(file, at + 1);
    entry.name = file.substr(at + 5, nameLength);
    at += 5 + nameLength;
    const auto dataSize = readLittleEndian<std::uint64_t>(file, at);
    at += 8;
    entry.data = file.substr(at, dataSize);
    at += dataSize;
    entries.push_back(entry);
  }
  EXPECT_EQ(at, offset + length) << "the body ends where the trailer begins";
  return entries;
}

struct Expected {
  int kind;
  std::string name;
  std::string file;  // the build's file
};

// One manifest, five files for each of two bundles and the manual make the twelve entries. The
// digests are left out because no build file holds them. The order matters: both tests compare by
// index, and the second relies on the manifest being first.
std::vector<Expected> expectedEntries() {
  const std::string windows = TESSARO_WINDOWS_BUILD_DIR;
  std::vector<Expected> entries = {{5, "manifest.txt", TESSARO_SHIPPED_MANIFEST}};
  for (const std::string& name : {std::string("VeyraScope"), std::string("VeyraBars")}) {
    std::string identifier = "com.tessaro." + name;
    // The icons are named by the lower-case identifier, such as com.tessaro.veyrascope, while the
    // bundle keeps the capitals of its name.
    for (char& c : identifier) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string bundle = name + ".ofx.bundle/Contents/";
    for (const std::string& file :
         {std::string("Info.plist"), std::string("PkgInfo"), "Resources/" + identifier + ".png",
          "Resources/" + identifier + ".svg", "Win64/" + name + ".ofx"})
      entries.push_back({0, bundle + file, windows + "/bundles/" + bundle + file});
  }
  entries.push_back({3, "TESSARO_READERS_MANUAL.html", TESSARO_MANUAL});
  return entries;
}

TEST(ShippedInstaller, CarriesTheTwelveEntriesInOrderAsBuiltAndTheirDigests) {
  const std::string installer = readFile(TESSARO_SHIPPED_INSTALLER);
  ASSERT_FALSE(installer.empty()) << TESSARO_SHIPPED_INSTALLER;
  EXPECT_EQ(trailerEnd(installer) % 8, 0u)
      << "a signature's certificate table must follow the trailer directly";
  std::string program;
  const std::vector<RawEntry> entries = walkPackage(installer, program);
  const std::vector<Expected> expected = expectedEntries();
  // The extra entry is the digests. This has to be an ASSERT, since the loop indexes entries by
  // the expected count and back() needs at least one.
  ASSERT_EQ(entries.size(), expected.size() + 1);
  std::string digests;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].kind, expected[i].kind) << i;
    EXPECT_EQ(entries[i].name, expected[i].name) << i;
    const std::string built = readFile(expected[i].file);
    EXPECT_FALSE(built.empty()) << expected[i].file;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binaries, as EXPECT_EQ
    // would.
    EXPECT_TRUE(entries[i].data == built) << entries[i].name << " differs from " << expected[i].file;
    // Each digest record starts with the entry's index as four little-endian bytes, so entry 1
    // gives 01 00 00 00. The hash is taken from the build's file, not from the packaged copy.
    for (int byte = 0; byte < 4; ++byte) digests.push_back(static_cast<char>((i >> (8 * byte)) & 0xFF));
    digests += Installer::Testing::sha256Of(built);
  }
  EXPECT_EQ(entries.back().kind, 6) << "the digests come last";
  EXPECT_TRUE(entries.back().data == digests) << "the digests are the SHA-256 of each entry, by index";
  // The Windows tree's installer, then the zero bytes that align the file's end.
  const std::string built = readFile(std::string(TESSARO_WINDOWS_BUILD_DIR) + "/bin/TessaroInstaller.exe");
  // Must stop the test on failure: the subtraction below is unsigned and would wrap if the program
  // were shorter.
  ASSERT_GE(program.size(), built.size());
  EXPECT_LT(program.size() - built.size(), 8u);
  EXPECT_TRUE(program.substr(0, built.size()) == built)
      << "the program in front of the package is the Windows tree's installer";
  // With no padding both sides are empty and still equal.
  EXPECT_EQ(program.substr(built.size()), std::string(program.size() - built.size(), '\0'));
}

TEST(ShippedInstaller, TheInstallersReaderTakesThePackageWithTheShippedManifest) {
  Installer::PackageReader reader;
  ASSERT_EQ(Installer::openPackage(reader, TESSARO_SHIPPED_INSTALLER), Installer::PackageError::None);
  Installer::Manifest manifest;
  std::vector<Installer::PackageEntry> entries;
  ASSERT_EQ(Installer::readTable(reader, manifest, entries), Installer::PackageError::None);
  const std::vector<Expected> expected = expectedEntries();
  // The reader hands the manifest back separately and does not list the digests either, so eleven
  // entries remain and entry i matches expected i + 1.
  ASSERT_EQ(entries.size(), expected.size() - 1) << "the manifest is read, not listed";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].kind, expected[i + 1].kind);
    EXPECT_EQ(entries[i].name, expected[i + 1].name);
  }
  // The three escaped bytes are an em dash in UTF-8. The space after them also ends the last
  // escape, which would otherwise swallow the F as a hex digit.
  EXPECT_EQ(manifest.title, "Tessaro \xe2\x80\x94 Free Starter Pack");
  EXPECT_EQ(manifest.summary, "VeyraScope Exposure HUD + VeyraBars Cinema Aspect Ratios (Free Forever)");
  EXPECT_EQ(manifest.hint, "Color Page -> Effects -> OpenFX -> Tessaro -> VeyraScope / VeyraBars");
  EXPECT_TRUE(manifest.externalLuts.empty());
  EXPECT_TRUE(manifest.checkResolve);
}

}  // namespace
