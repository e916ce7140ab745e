// Tests of the package reader: trailer validation, the table walk on intact and damaged
// tables, and entry extraction.
#include "installer/package_reader.h"

#include <gtest/gtest.h>

#include "package_builder.h"

namespace Tessaro::Installer {
namespace {

using Testing::appendInteger;
using Testing::installerFile;
using Testing::packageBody;
using Testing::readFile;
using Testing::TemporaryFolder;
using Testing::TestEntry;
using Testing::trailer;
using Testing::writeFile;

// Each case builds a file as a byte string, writes it to disk and checks what the package reader
// makes of it. The steps depend on each other: openPackage fills a PackageReader, readTable takes
// that reader and fills a manifest and an entry list, and extractEntry takes the same reader with
// one listed entry. A step that later steps rely on is checked with ASSERT, so a failure there
// ends the test. The folder in the fixture holds both the package file and whatever is extracted.
class PackageReaderTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  std::filesystem::path file() const { return folder.path / "installer.exe"; }

  // Each call writes to the same path, so a test can run many cases on one file. The file under a
  // reader opened earlier has been replaced by then, so that reader is finished with.
  PackageError open(const std::string& bytes, PackageReader& reader) const {
    writeFile(file(), bytes);
    return openPackage(reader, file());
  }
};

// The length 6 is needed because the literal holds zero bytes; without it the string would stop
// after three. With the 300 filler bytes the image is 306 bytes long, so a body placed behind it
// starts at offset 306, which is not a multiple of 8.
const std::string kProgramImage = std::string("MZ\x90\x00\x03\x00", 6) + std::string(300, '\xCC');

TEST_F(PackageReaderTest, ValidatesTheTrailer) {
  const std::string body = packageBody({{0, "a.ofx", "x"}});
  // The body is 23 bytes: count 4, kind 1, name length 4, name 5, data size 8 and data 1. It
  // therefore covers offsets 306 to 328, and an intact trailer starts at 329.
  const std::uint64_t bodyStart = kProgramImage.size();
  struct Case {
    const char* name;
    std::string bytes;
    PackageError expected;
  };
  // Below 24 bytes there is no room for a trailer, which is Incomplete; from 24 bytes on, a
  // trailer that does not fit is Invalid. Offset plus size must be exactly where the trailer
  // starts. One byte more gives 330 instead of 329, and the gap moves the trailer to 332. In the
  // last case 306 plus 2^64-1 wraps to 305, which a test for "within the file" alone would accept.
  const std::vector<Case> cases = {
      {"valid, with an arbitrary program image in front", installerFile(kProgramImage, body),
       PackageError::None},
      {"valid, with nothing in front", installerFile("", body), PackageError::None},
      {"empty file", "", PackageError::Incomplete},
      {"23 bytes", std::string(23, 'T'), PackageError::Incomplete},
      {"24 bytes of nothing", std::string(24, '\0'), PackageError::Invalid},
      {"a bare trailer with an empty body", trailer(0, 0), PackageError::None},
      {"magic in another letter case", kProgramImage + body + trailer(bodyStart, body.size(), "t7pak001"),
       PackageError::Invalid},
      {"magic with one wrong byte", kProgramImage + body + trailer(bodyStart, body.size(), "T7PAK002"),
       PackageError::Invalid},
      {"a gap before the trailer", kProgramImage + body + "gap" + trailer(bodyStart, body.size()),
       PackageError::Invalid},
      {"body overlapping the trailer", kProgramImage + body + trailer(bodyStart, body.size() + 1),
       PackageError::Invalid},
      {"offset beyond the file", kProgramImage + body + trailer(1u << 20, body.size()),
       PackageError::Invalid},
      {"offset and size that wrap around", kProgramImage + body + trailer(bodyStart, ~std::uint64_t{0}),
       PackageError::Invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new reader for each case keeps the state of one case out of the next.
    PackageReader reader;
    EXPECT_EQ(open(c.bytes, reader), c.expected);
  }
}

TEST_F(PackageReaderTest, AMissingFileFailsToOpen) {
  PackageReader reader;
  // A file that is not there has its own error, distinct from the Incomplete that an existing
  // empty file gives.
  EXPECT_EQ(openPackage(reader, folder.path / "absent.exe"), PackageError::OpenFailed);
}

TEST_F(PackageReaderTest, ListsEveryEntryButTheManifestInTableOrder) {
  // The two kind 5 records have different names, so it is the kind that marks a manifest. Kinds 7
  // and 9 must be listed all the same, and the zero-length data of "seven" must not throw the walk
  // off the record after it.
  const std::string body = packageBody({
      {0, "B.ofx.bundle/Contents/Win64/B.ofx", "binary"},
      {5, "manifest.txt", "TITLE=First\nHINT=h\n"},
      {9, "future.bin", "nine"},
      {7, "seven", ""},
      {2, "A.cube", "LUT"},
      {5, "other-name", "SUMMARY=Second\n"},
  });
  PackageReader reader;
  ASSERT_EQ(open(installerFile(kProgramImage, body), reader), PackageError::None);
  Manifest manifest;
  std::vector<PackageEntry> entries;
  ASSERT_EQ(readTable(reader, manifest, entries), PackageError::None);

  // Six records less two manifests leave four, so "future.bin" moves up to index 1 and "A.cube" to
  // index 3.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "B.ofx.bundle/Contents/Win64/B.ofx");
  EXPECT_EQ(entries[1].kind, 9);
  EXPECT_EQ(entries[2].kind, 7);
  EXPECT_EQ(entries[3].name, "A.cube");
  EXPECT_EQ(entries[3].dataSize, 3u);
  // Only the last manifest counts, and it starts again from the defaults.
  EXPECT_EQ(manifest.summary, "Second");
  // If the two manifests were merged, TITLE=First and HINT=h would still show here, because the
  // second one sets only SUMMARY.
  EXPECT_EQ(manifest.title, "Tessaro Cinema Suite");
  EXPECT_EQ(manifest.hint, "Color Page -> Effects -> OpenFX -> Tessaro");
}

TEST_F(PackageReaderTest, APackageWithoutManifestKeepsTheDefaults) {
  PackageReader reader;
  ASSERT_EQ(open(installerFile(kProgramImage, packageBody({{3, "doc.txt", "d"}})), reader),
            PackageError::None);
  Manifest manifest;
  std::vector<PackageEntry> entries;
  // A missing manifest is no error; the table still reads as None.
  ASSERT_EQ(readTable(reader, manifest, entries), PackageError::None);
  EXPECT_EQ(manifest.title, "Tessaro Cinema Suite");
  EXPECT_EQ(entries.size(), 1u);
}

// Bodies whose table runs past the end of the package; each must end as Invalid.
TEST_F(PackageReaderTest, ADamagedTableIsInvalidAndListsNothing) {
  // Writes the kind byte and the 4-byte name length but not the name, so a case can claim a length
  // that differs from the bytes that follow.
  const auto entryHead = [](std::uint8_t kind, std::uint64_t nameLength) {
    std::string bytes(1, static_cast<char>(kind));
    appendInteger(bytes, nameLength, 4);
    return bytes;
  };
  const std::string intact = packageBody({{0, "a.ofx", "data"}});
  std::string countTooHigh = intact;
  // Byte 0 is the low byte of the little-endian count. The count goes from 1 to 2 while one entry
  // follows, so the walk reads a whole entry before it runs out.
  countTooHigh[0] = 2;
  std::string hugeCount;
  appendInteger(hugeCount, 0xFFFFFFFFu, 4);
  std::string nameTooLong;
  appendInteger(nameTooLong, 1, 4);
  // The name starts at file offset 315. Adding 0xFFFFFFF0 to that in 32 bits would wrap to 299,
  // inside the file, so the length has to be compared without such a sum.
  nameTooLong += entryHead(0, 0xFFFFFFF0u) + "abc";
  std::string dataTooLong;
  appendInteger(dataTooLong, 1, 4);
  dataTooLong += entryHead(0, 1) + "a";
  appendInteger(dataTooLong, 1000, 8);
  dataTooLong += "short";
  std::string hugeData;
  appendInteger(hugeData, 1, 4);
  hugeData += entryHead(0, 1) + "a";
  // Adding 2^64-1 to a position gives the position minus one, so a bounds check on the sum would
  // pass.
  appendInteger(hugeData, ~std::uint64_t{0}, 8);
  std::string manifestTooLong;
  appendInteger(manifestTooLong, 1, 4);
  manifestTooLong += entryHead(5, 1) + "m";
  // Claims 1 GiB where seven bytes are present. Those seven must not be parsed as a title, which
  // the check of manifest.title below would show.
  appendInteger(manifestTooLong, 1u << 30, 8);
  manifestTooLong += "TITLE=x";
  std::string cutInTheSizeField;
  appendInteger(cutInTheSizeField, 1, 4);
  // Holds three of the eight bytes of the size field; the explicit length keeps the zero bytes.
  cutInTheSizeField += entryHead(0, 1) + "a" + std::string("\x01\x00\x00", 3);

  struct Case {
    const char* name;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"empty body: no count", ""},
      {"count cut short", std::string("\x01\x00", 2)},
      {"count above the entries present", countTooHigh},
      {"count of four billion", hugeCount},
      {"name length past the end", nameTooLong},
      {"data size past the end", dataTooLong},
      {"data size near 2^64", hugeData},
      {"manifest size past the end", manifestTooLong},
      {"data size field cut short", cutInTheSizeField},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Bytes behind the package body must not be read as table: the trailer follows directly.
    PackageReader reader;
    // Opening succeeds in every case because the trailer describes the body correctly, however
    // damaged that body is. The damage shows only once the table is walked.
    ASSERT_EQ(open(installerFile(kProgramImage, c.body), reader), PackageError::None);
    Manifest manifest;
    std::vector<PackageEntry> entries;
    EXPECT_EQ(readTable(reader, manifest, entries), PackageError::Invalid);
    // With the count one too high, an intact entry comes before the failure, yet the list must end
    // up empty and not partly filled.
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(manifest.title, "Tessaro Cinema Suite");
  }
}

TEST_F(PackageReaderTest, ExtractsEntriesByteForByte) {
  std::string large(200000, '\0');
  // The pattern repeats every 251 bytes (0, 138, 25 and so on). That is no divisor of block sizes
  // such as 4096, so a copy that drops, repeats or swaps such blocks does not compare equal.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7919) % 251);
  // A zero byte, a line end and 0x1A would be cut or changed by string handling or by Windows text
  // mode; the length 5 keeps the leading zero.
  const std::string binary("\x00\xFF\r\n\x1A", 5);
  PackageReader reader;
  ASSERT_EQ(open(installerFile(kProgramImage,
                               packageBody({{0, "big", large}, {3, "empty", ""}, {4, "bin", binary}})),
                 reader),
            PackageError::None);
  Manifest manifest;
  std::vector<PackageEntry> entries;
  ASSERT_EQ(readTable(reader, manifest, entries), PackageError::None);
  ASSERT_EQ(entries.size(), 3u);

  // Out of table order, into folders that do not exist yet.
  const auto out = folder.path / "out";
  // Taking entry 2, then 0, then 1 means extraction cannot lean on where the previous read ended.
  EXPECT_TRUE(extractEntry(reader, entries[2], out / "a" / "bin"));
  EXPECT_TRUE(extractEntry(reader, entries[0], out / "b" / "c" / "big"));
  EXPECT_TRUE(extractEntry(reader, entries[1], out / "empty"));
  EXPECT_EQ(readFile(out / "a" / "bin"), binary);
  EXPECT_EQ(readFile(out / "b" / "c" / "big"), large);
  // An entry without data still has to produce a file. ASSERT comes first because file_size throws
  // when the file is missing.
  ASSERT_TRUE(std::filesystem::is_regular_file(out / "empty"));
  EXPECT_EQ(std::filesystem::file_size(out / "empty"), 0u);
}

TEST_F(PackageReaderTest, ExtractionReplacesAnExistingFileAndFailsWhereNoFileCanBeMade) {
  PackageReader reader;
  ASSERT_EQ(open(installerFile("", packageBody({{3, "doc", "new"}})), reader), PackageError::None);
  Manifest manifest;
  std::vector<PackageEntry> entries;
  ASSERT_EQ(readTable(reader, manifest, entries), PackageError::None);

  const auto existing = folder.path / "doc";
  // The old content is 25 bytes and the new one 3, so a file opened without truncation would keep
  // a visible tail.
  writeFile(existing, "a much longer old content");
  EXPECT_TRUE(extractEntry(reader, entries[0], existing));
  EXPECT_EQ(readFile(existing), "new");

  // A file where a folder is needed: the target cannot be created.
  writeFile(folder.path / "blocker", "file");
  EXPECT_FALSE(extractEntry(reader, entries[0], folder.path / "blocker" / "doc"));
  // A folder where the file should be.
  std::filesystem::create_directories(folder.path / "isfolder");
  EXPECT_FALSE(extractEntry(reader, entries[0], folder.path / "isfolder"));
}

// A minimal PE32+ image whose security directory names `tableSize` bytes at `tableOffset`
// (a file offset), padded to `size` bytes.
std::string peImage(std::size_t size, std::uint64_t tableOffset, std::uint64_t tableSize) {
  // The last field written ends at 88 + 112 + 32 + 8 = 240, so size must be at least 240.
  std::string image(size, '\0');
  const auto put = [&](std::size_t at, std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) image[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  image[0] = 'M';
  image[1] = 'Z';
  put(0x3C, 0x40, 4);
  image.replace(0x40, 4, std::string("PE\0\0", 4));
  put(0x40 + 4 + 16, 240, 2);  // size of the optional header
  // The optional header starts at 0x58: signature offset 0x40, 4 bytes of signature and 20 bytes
  // of file header.
  put(0x58, 0x20B, 2);         // PE32+
  put(0x58 + 108, 16, 4);      // data directories
  // Data directories follow 112 bytes of fixed PE32+ fields, 8 bytes each; index 4 is the
  // certificate table. Its address is a file offset, unlike that of the other directories.
  put(0x58 + 112 + 4 * 8, tableOffset, 4);
  put(0x58 + 112 + 4 * 8 + 4, tableSize, 4);
  return image;
}

// A certificate table of one WIN_CERTIFICATE record (revision 2, PKCS#7 signed data)
// holding `content`, padded to 8 bytes.
std::string certificateTable(const std::string& content) {
  std::string table;
  // The record length counts the 8-byte header and the content but not the padding.
  appendInteger(table, 8 + content.size(), 4);
  appendInteger(table, 0x0200, 2);
  appendInteger(table, 0x0002, 2);
  table += content;
  // Rounds up to a multiple of 8: 13 becomes 16, while the 1208 bytes used below stay as they are.
  table.resize((table.size() + 7) / 8 * 8, '\0');
  return table;
}

// Signing appends a certificate table after the trailer and names it in the PE header.
TEST_F(PackageReaderTest, FindsTheTrailerBeforeASignaturesCertificateTable) {
  const std::string body = packageBody({{5, "manifest.txt", "TITLE=Signed\n"}, {0, "a.ofx", "plug-in"}});
  const std::string table = certificateTable(std::string(1200, '\x30'));
  constexpr std::size_t kImage = 512;
  // Package and trailer end on an 8-byte boundary, as the package tool writes them.
  const std::size_t padding = (8 - (kImage + body.size() + kTrailerSize) % 8) % 8;
  // With a 67-byte body and a 24-byte trailer, 512 + 67 + 24 = 603 leaves 3 over a multiple of 8.
  // The padding is therefore 5, and the table starts at 608.
  const std::uint64_t tableAt = kImage + padding + body.size() + kTrailerSize;
  // The padding goes into the image in front of the body, so the trailer can touch the table. The
  // last two arguments put extra bytes on either side of the table.
  const auto signedFile = [&](std::uint64_t namedAt, std::uint64_t namedSize, const std::string& between,
                              const std::string& after) {
    return installerFile(peImage(kImage + padding, namedAt, namedSize), body) + between + table + after;
  };
  struct Case {
    const char* name;
    std::string bytes;
    PackageError expected;
  };
  // The table must start where the trailer ends and reach exactly the end of the file, 608 + 1208
  // = 1816. In the case whose record runs past its end, the named range 616 to 1816 does end the
  // file, but it begins inside the content, where the bytes 0x30 read as a length of 0x30303030.
  const std::vector<Case> cases = {
      {"signed", signedFile(tableAt, table.size(), "", ""), PackageError::None},
      {"bytes after the certificate table", signedFile(tableAt, table.size(), "", "tail"),
       PackageError::Invalid},
      {"alignment bytes between trailer and table",
       signedFile(tableAt + 8, table.size(), std::string(8, '\0'), ""), PackageError::Invalid},
      {"a table that does not end the file", signedFile(tableAt, table.size() - 8, "", ""),
       PackageError::Invalid},
      {"a table whose record runs past its end", signedFile(tableAt + 8, table.size() - 8, "", ""),
       PackageError::Invalid},
      {"no security directory, data after the trailer", installerFile(peImage(kImage, 0, 0), body) + table,
       PackageError::Invalid},
      {"not a PE file, data after the trailer", installerFile(std::string(kImage, 'x'), body) + table,
       PackageError::Invalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PackageReader reader;
    ASSERT_EQ(open(c.bytes, reader), c.expected);
    if (c.expected != PackageError::None) continue;
    // The reader must report 608, the end of the trailer, and not the file size of 1816.
    EXPECT_EQ(reader.trailerEnd, tableAt);
    Manifest manifest;
    std::vector<PackageEntry> entries;
    ASSERT_EQ(readTable(reader, manifest, entries), PackageError::None);
    EXPECT_EQ(manifest.title, "Signed");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(extractEntry(reader, entries[0], folder.path / "a.ofx"));
    EXPECT_EQ(readFile(folder.path / "a.ofx"), "plug-in");
  }
}

TEST_F(PackageReaderTest, DigestsAreCheckedAndKeptOutOfTheEntries) {
  const std::vector<TestEntry> plain = {
      {5, "manifest.txt", "TITLE=T\n"}, {0, "a.ofx", "plug-in"}, {3, "m.html", ""}};
  PackageReader reader;
  ASSERT_EQ(open(installerFile(kProgramImage, packageBody(withDigests(plain))), reader), PackageError::None);
  Manifest manifest;
  std::vector<PackageEntry> entries;
  ASSERT_EQ(readTable(reader, manifest, entries), PackageError::None);
  ASSERT_EQ(entries.size(), 2u) << "neither the manifest nor the digests are entries to place";
  EXPECT_EQ(entries[0].name, "a.ofx");
  EXPECT_EQ(entries[1].name, "m.html");

  // The digests may stand anywhere in the table; the indices count every entry.
  std::string records;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // The digests entry takes index 0 itself, so the manifest becomes 1, "a.ofx" 2 and "m.html" 3.
    // Each record is 4 + 32 = 36 bytes; the digests entry has no record of its own.
    appendInteger(records, i + 1, 4);
    records += Testing::sha256Of(plain[i].data);
  }
  const std::vector<TestEntry> digestsFirst = {{6, "d", records}, plain[0], plain[1], plain[2]};
  PackageReader first;
  ASSERT_EQ(open(installerFile(kProgramImage, packageBody(digestsFirst)), first), PackageError::None);
  EXPECT_EQ(readTable(first, manifest, entries), PackageError::None);
}

}  // namespace
}  // namespace Tessaro::Installer
