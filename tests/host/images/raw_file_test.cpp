// Tests of raw image files: the header line, values written exactly as stored, reading
// back, and the refusal of anything that is not exactly a raw image.
#include "ofxhost/raw_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ofxhost/pattern.h"

namespace ofxhost {
namespace {

// Writes small images to raw files and reads them back, checking the bytes on disk as well as the
// pixels returned. The fixture gives each test its own folder under the system's temporary
// directory, and its two helpers touch files without the reader and writer under test, so a
// mistake shared by those two cannot hide. One test fixes the exact byte layout, one goes round
// through writer and reader, and one feeds the reader damaged files.
class RawFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("ofxhost_raw_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string readAll(const std::filesystem::path& file) {
    // Binary mode keeps line ends and zero bytes as they are on disk; a file that cannot be opened
    // gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void writeAll(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the reader opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path folder;
};

TEST_F(RawFile, HeaderThenTopDownPackedRowsAsStored) {
  // A 2 by 2 image whose bounds start at 3, not 0, so the writer must count from the bounds.
  HostImage image({BitDepth::Short, Components::RGB, {3, 3, 5, 5}, RowLayout::Negative});
  image.setComponent(3, 4, 0, 1.0f);  // top-left red
  image.setComponent(4, 3, 2, 0.5f);  // bottom-right blue
  const auto file = folder / "image.raw";
  ASSERT_TRUE(writeRawFile(file, image).ok());
  const std::string bytes = readAll(file);
  const std::string header = "OFXHOSTRAW 2 2 short rgb\n";
  // 2 columns, 2 rows, 3 components and 2 bytes each make 24 body bytes, with no row padding.
  ASSERT_EQ(bytes.size(), header.size() + 2 * 2 * 3 * 2);
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  const std::string body = bytes.substr(header.size());
  EXPECT_EQ(body.substr(0, 2), std::string("\xFF\xFF", 2)) << "first value: top-left red, little-endian";
  // 0.5 of 65535 rounds to 32768, or 0x8000, stored low byte first. It is value (1 * 2 + 1) * 3 +
  // 2 = 11, hence byte 22.
  EXPECT_EQ(body.substr(22, 2), std::string("\x00\x80", 2)) << "last value: bottom-right blue";
}

TEST_F(RawFile, ReadsBackWhatWasWrittenInEveryDepth) {
  for (BitDepth depth : {BitDepth::Byte, BitDepth::Short, BitDepth::Float}) {
    for (Components components : {Components::RGBA, Components::RGB}) {
      SCOPED_TRACE(std::string(depthName(depth)) + " " + componentsName(components));
      HostImage image({depth, components, {0, 0, 7, 5}, RowLayout::Padded});
      ASSERT_TRUE(copyIntoImage(makePattern(7, 5), image));
      // Each pass reuses this name, and RGB (105 bytes in Byte depth) follows RGBA (140), so a
      // leftover tail would make the body too long.
      const auto file = folder / "round.raw";
      ASSERT_TRUE(writeRawFile(file, image).ok());
      PixelBuffer pixels;
      RawHeader header;
      const Outcome read = readRawFile(file, pixels, &header);
      ASSERT_TRUE(read.ok()) << read.message;
      EXPECT_EQ(header.depth, depth);
      EXPECT_EQ(header.components, components);
      HostImage again(image.imageSpec());
      ASSERT_TRUE(copyIntoImage(pixels, again));
      EXPECT_EQ(packedRowsTopDown(again), packedRowsTopDown(image));
    }
  }
}

struct BadFileCase {
  const char* name;
  std::string bytes;
  const char* problem;
};

TEST_F(RawFile, AnythingButAnExactRawImageIsRefusedByName) {
  // Six bytes, the exact body of a 2 by 1 byte rgb image, so the cases that append it to a wrong
  // header fail by the header alone.
  const std::string body12(2 * 1 * 3, 'x');
  const BadFileCase cases[] = {
      {"empty", "", "bad OFXHOSTRAW header"},
      {"other magic", "RAWIMAGE 2 1 byte rgb\n" + body12, "bad OFXHOSTRAW header"},
      {"unknown depth", "OFXHOSTRAW 2 1 half rgb\n" + body12, "bad OFXHOSTRAW header"},
      {"zero width", "OFXHOSTRAW 0 1 byte rgb\n", "bad OFXHOSTRAW header"},
      {"leading zero", "OFXHOSTRAW 02 1 byte rgb\n" + body12, "bad OFXHOSTRAW header"},
      {"extra field", "OFXHOSTRAW 2 1 byte rgb le\n" + body12, "bad OFXHOSTRAW header"},
      {"no newline", "OFXHOSTRAW 2 1 byte rgb", "bad OFXHOSTRAW header"},
      {"endless header", std::string(500, 'O'), "bad OFXHOSTRAW header"},
      {"short body", "OFXHOSTRAW 2 1 byte rgb\nxxxxx", "shorter than its header says"},
      {"long body", "OFXHOSTRAW 2 1 byte rgb\n" + body12 + "y", "longer than its header says"},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder / "bad.raw";
    writeAll(file, c.bytes);
    PixelBuffer pixels;
    const Outcome read = readRawFile(file, pixels);
    EXPECT_EQ(read.failure, Failure::ImageFile);
    EXPECT_NE(read.message.find(c.problem), std::string::npos) << read.message;
    EXPECT_NE(read.message.find("bad.raw"), std::string::npos) << read.message;
  }
  PixelBuffer pixels;
  EXPECT_EQ(readRawFile(folder / "missing.raw", pixels).failure, Failure::ImageFile);
  HostImage image({BitDepth::Byte, Components::RGB, {0, 0, 1, 1}, RowLayout::Packed});
  // The parent folders do not exist, and the writer must report that instead of creating them.
  EXPECT_EQ(writeRawFile(folder / "no" / "such" / "folder.raw", image).failure, Failure::ImageFile);
}

}  // namespace
}  // namespace ofxhost
