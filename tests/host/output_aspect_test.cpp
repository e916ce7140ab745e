// Tests that ofxhost's output files carry the output's pixel aspect ratio, as a production
// host writes it: the project's (--par) unless the clip preferences give the output another.
// The EXR header is read here directly, so the check does not lean on the library that wrote it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "image_io.h"
#include "test_support.h"

namespace ofxhost {
namespace {

// The "pixelAspectRatio" attribute of an EXR file's header: after the magic number and the
// version, attributes as name, type (both NUL-terminated), a 32-bit little-endian size and the
// value, until an empty name.
std::optional<float> exrPixelAspectRatio(const std::string& file) {
  const std::size_t headerStart = 8;
  if (file.size() < headerStart || file.compare(0, 4, "\x76\x2f\x31\x01", 4) != 0) return std::nullopt;
  std::size_t at = headerStart;
  while (at < file.size() && file[at] != '\0') {
    const std::size_t nameEnd = file.find('\0', at);
    if (nameEnd == std::string::npos) return std::nullopt;
    const std::size_t typeEnd = file.find('\0', nameEnd + 1);
    if (typeEnd == std::string::npos || typeEnd + 5 > file.size()) return std::nullopt;
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<unsigned char>(file[typeEnd + 1 + i]);
    const std::size_t value = typeEnd + 5;
    if (value + size > file.size()) return std::nullopt;
    if (file.compare(at, nameEnd - at, "pixelAspectRatio") == 0 && size == 4) {
      std::uint32_t bits = 0;
      for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(file[value + i]);
      float ratio = 0;
      std::memcpy(&ratio, &bits, sizeof ratio);
      return ratio;
    }
    at = value + size;
  }
  return std::nullopt;
}

struct AspectCase {
  const char* name;
  std::vector<std::string> arguments;  // after "render"
  float pixelAspect;
};

class OutputAspect : public test::ToolTest {};

TEST_F(OutputAspect, ImageFilesCarryTheOutputsPixelAspectRatio) {
  if (!imageFilesAvailable()) GTEST_SKIP() << "this build has no image file support";
  const std::string generator = test::fixtureBundle("Generator").string();
  const std::string preferences = test::fixtureBundle("Preferences").string();
  const AspectCase cases[] = {
      {"square pixels", {generator, "--size", "8x4"}, 1.0f},
      {"--par 2", {generator, "--size", "8x4", "--par", "2"}, 2.0f},
      {"--par 2, the render action alone",
       {test::invertBundle().string(), "--in", "pattern:8x4", "--par", "2", "--minimal"},
       2.0f},
      {"clip preferences of 0.5", {preferences, "--in", "pattern:8x4", "--set", "outputAspect=0.5"}, 0.5f},
      {"clip preferences of 1 over --par 2",
       {preferences, "--in", "pattern:8x4", "--par", "2", "--set", "outputAspect=1"},
       1.0f},
  };
  for (const AspectCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments{"render"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.insert(arguments.end(), {"--out", path("out.exr")});
    const test::ToolRun r = run(arguments);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::optional<float> ratio = exrPixelAspectRatio(test::readAll(folder / "out.exr"));
    ASSERT_TRUE(ratio) << "no pixel aspect ratio in the EXR header";
    EXPECT_EQ(*ratio, c.pixelAspect);
  }
}

}  // namespace
}  // namespace ofxhost
