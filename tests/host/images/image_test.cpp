// Tests of host images: row layouts and addressing (negative row bytes put the data
// pointer in the last row in memory), guard bytes that catch stray writes, value
// conversions, file row order, and the fixed synthetic pattern.
#include "ofxhost/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "ofxhost/pattern.h"

namespace ofxhost {
namespace {

// Checks image storage first and the synthetic pattern after it. Values enter an image through
// setComponent, copyIntoImage or fillWithPattern and are read back with component, storedInteger
// or packedRowsTopDown. Image rows count upwards from y1 while picture rows count down from the
// top, and several tests depend on that flip. Bounds are half open, so x2 and y2 lie just outside
// the image.
struct LayoutCase {
  const char* name;
  ImageSpec imageSpec;
  std::ptrdiff_t rowBytes;
};

TEST(HostImage, RowLayoutsAddressEveryPixelInsideTheStorage) {
  const LayoutCase cases[] = {
      {"packed float rgba", {BitDepth::Float, Components::RGBA, {0, 0, 5, 3}, RowLayout::Packed}, 80},
      {"packed byte rgb", {BitDepth::Byte, Components::RGB, {-2, 4, 3, 7}, RowLayout::Packed}, 15},
      {"padded short rgba", {BitDepth::Short, Components::RGBA, {0, 0, 5, 3}, RowLayout::Padded}, 80},
      {"negative float rgb", {BitDepth::Float, Components::RGB, {10, -3, 13, 2}, RowLayout::Negative}, -36},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const HostImage image(c.imageSpec);
    EXPECT_EQ(image.rowBytes(), c.rowBytes);
    const OfxRectI& b = c.imageSpec.bounds;
    // The data pointer belongs to pixel (x1, y1) in every layout. With negative row bytes, adding
    // them moves back in memory, so the same sum finds the next row up: three RGB float pixels
    // take 36 bytes, hence -36.
    EXPECT_EQ(image.pixelAddress(b.x1, b.y1), image.data());
    EXPECT_EQ(image.pixelAddress(b.x1 + 1, b.y1 + 1),
              image.data() + image.rowBytes() + image.bytesPerPixel());
    // One step left of x1, or on row y2, is already outside, and the answer there must be null
    // rather than an address in a guard or a neighbouring row.
    EXPECT_EQ(image.pixelAddress(b.x1 - 1, b.y1), nullptr);
    EXPECT_EQ(image.pixelAddress(b.x1, b.y2), nullptr);
    if (c.imageSpec.layout == RowLayout::Negative) {
      // Top-down storage: the top row comes first in memory, the bottom row (the data
      // pointer) last.
      EXPECT_LT(image.pixelAddress(b.x1, b.y2 - 1), image.data());
    }
  }
}

// Seven RGB byte pixels take 21 bytes, so the distance between rows must exceed 21 and also be a
// multiple of 16.
TEST(HostImage, PaddedRowsAreFurtherApartThanTheirPixelsAndAligned) {
  const HostImage image({BitDepth::Byte, Components::RGB, {0, 0, 7, 2}, RowLayout::Padded});
  EXPECT_GT(image.rowBytes(), 21);
  EXPECT_EQ(image.rowBytes() % 16, 0);
}

// One stray write, placed relative to the row lowest in memory, so that -1 falls before all rows
// whichever way they run.
struct StrayCase {
  const char* name;
  RowLayout layout;
  std::ptrdiff_t offsetFromLowestRow;  // where the stray byte goes
};

TEST(HostImage, GuardsCatchWritesOutsideTheRows) {
  const StrayCase cases[] = {
      {"before the first row in memory, packed", RowLayout::Packed, -1},
      {"before the first row in memory, negative", RowLayout::Negative, -1},
      {"in a row's padding", RowLayout::Padded, 4 * 4 * 3},
  };
  for (const StrayCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A row here holds 3 pixels of 4 floats, 48 bytes, so the offset of 48 in the padded case hits
    // the first byte after the pixels.
    HostImage image({BitDepth::Float, Components::RGBA, {0, 0, 3, 2}, c.layout});
    EXPECT_TRUE(image.guardsIntact());
    // With negative row bytes the top row, y = 1 of two, comes first in memory; otherwise it is y
    // = 0.
    std::byte* lowest = image.rowBytes() > 0 ? image.pixelAddress(0, 0) : image.pixelAddress(0, 1);
    *(lowest + c.offsetFromLowestRow) = std::byte{0};
    EXPECT_FALSE(image.guardsIntact());
  }
  HostImage image({BitDepth::Float, Components::RGBA, {0, 0, 3, 2}, RowLayout::Padded});
  // The last channel of the last pixel in the top row ends right where that row's padding begins,
  // so this also shows that the guarded area doesn't start too early.
  image.setComponent(2, 1, 3, 0.5f);
  EXPECT_TRUE(image.guardsIntact()) << "a write inside the pixels";
}

struct StoreCase {
  const char* name;
  BitDepth depth;
  float value;
  unsigned stored;
};

// A value is clamped to 0 to 1, scaled to the depth's largest integer and rounded: a byte half is
// 127.5 and becomes 128, a short half is 32767.5 and becomes 32768. NaN has no integer equivalent
// and must be stored as 0.
TEST(HostImage, IntegerDepthsStoreClampedScaledRoundedValues) {
  const StoreCase cases[] = {
      {"byte zero", BitDepth::Byte, 0.0f, 0},
      {"byte one", BitDepth::Byte, 1.0f, 255},
      {"byte half", BitDepth::Byte, 0.5f, 128},
      {"byte above one", BitDepth::Byte, 1.7f, 255},
      {"byte negative", BitDepth::Byte, -0.2f, 0},
      {"byte NaN", BitDepth::Byte, std::nanf(""), 0},
      {"short half", BitDepth::Short, 0.5f, 32768},
      {"short one", BitDepth::Short, 1.0f, 65535},
      {"short 1/65535", BitDepth::Short, 1.0f / 65535.0f, 1},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    HostImage image({c.depth, Components::RGB, {0, 0, 1, 1}, RowLayout::Packed});
    image.setComponent(0, 0, 1, c.value);
    EXPECT_EQ(image.storedInteger(0, 0, 1), c.stored);
  }
}

TEST(HostImage, NewImagesAreZeroAndEachGetsItsOwnIdentifier) {
  HostImage a({BitDepth::Short, Components::RGBA, {0, 0, 2, 2}, RowLayout::Negative});
  // Built from the same specification on purpose: identifiers tell images apart, not formats.
  const HostImage b(a.imageSpec());
  EXPECT_EQ(a.component(1, 1, 3), 0.0f);
  EXPECT_NE(a.uniqueIdentifier(), b.uniqueIdentifier());
  // A copy of the string, so that it still holds the old identifier after the renewal.
  const std::string before = a.uniqueIdentifier();
  a.renewIdentifier();
  EXPECT_NE(a.uniqueIdentifier(), before);
}

// The first bounds are inverted, with x1 = 3 and x2 = 1; the second are one pixel wider than the
// limit. Both must throw from the constructor.
TEST(HostImage, BadBoundsAreRefused) {
  EXPECT_THROW(HostImage({BitDepth::Byte, Components::RGBA, {3, 0, 1, 5}, RowLayout::Packed}),
               std::invalid_argument);
  EXPECT_THROW(HostImage({BitDepth::Byte, Components::RGBA, {0, 0, kMaxImageSide + 1, 1}, RowLayout::Packed}),
               std::invalid_argument);
}

TEST(HostImage, EmptyBoundsMakeAnImageWithoutPixels) {
  for (RowLayout layout : {RowLayout::Packed, RowLayout::Padded, RowLayout::Negative}) {
    // One rectangle has no width and the other no height. Even the corner (x1, y1) is then no
    // pixel, so its address is null.
    for (OfxRectI bounds : {OfxRectI{0, 0, 0, 5}, OfxRectI{4, 3, 9, 3}}) {
      HostImage image({BitDepth::Float, Components::RGBA, bounds, layout});
      EXPECT_EQ(image.pixelAddress(bounds.x1, bounds.y1), nullptr);
      EXPECT_TRUE(image.guardsIntact());
    }
  }
}

TEST(HostImage, FilesGoTopDownWhileImageRowsGoUp) {
  PixelBuffer pixels;
  pixels.width = 1;
  pixels.height = 3;
  pixels.rgba = {0.1f, 0, 0, 1, 0.2f, 0, 0, 1, 0.3f, 0, 0, 1};  // rows from the top
  for (RowLayout layout : {RowLayout::Packed, RowLayout::Negative}) {
    SCOPED_TRACE(layoutName(layout));
    HostImage image({BitDepth::Float, Components::RGBA, {0, 5, 1, 8}, layout});
    ASSERT_TRUE(copyIntoImage(pixels, image));
    // The bounds run from y = 5 to 8, so picture row 0 lands on y = 7 and row 2 on y = 5, in
    // either memory layout.
    EXPECT_EQ(image.component(0, 7, 0), 0.1f) << "the file's first row is the image's top row";
    EXPECT_EQ(image.component(0, 5, 0), 0.3f);
    const std::vector<std::byte> rows = packedRowsTopDown(image);
    float first = 0;
    // The rows come back as raw bytes, so the first float is copied out instead of being read
    // through a cast pointer.
    std::memcpy(&first, rows.data(), sizeof first);
    EXPECT_EQ(first, 0.1f);
  }
  // Two pixels wide against the picture's one: the copy reports a mismatch by returning false.
  HostImage wrongSize({BitDepth::Float, Components::RGBA, {0, 0, 2, 3}, RowLayout::Packed});
  EXPECT_FALSE(copyIntoImage(pixels, wrongSize));
}

// The expected levels of one pixel, on a scale of 0 to 65535, with the row counted from the top.
struct PatternCase {
  int x, row;
  unsigned red, green, blue, alpha;
};

TEST(Pattern, LevelsAreFixedForGood) {
  // A 64 x 48 picture, as the cross-platform comparisons use it.
  const PatternCase cases[] = {
      {0, 0, 0, 0, 0, 65535},
      {63, 47, 65535, 65535, 29120, 21845},
      {5, 5, 5201, 6971, 37440, 21845},
      {12, 3, 12482, 4183, 61360, 0},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.row));
    // Red grows with the column and green with the row, cut to whole levels: column 12 of 64 gives
    // 12 * 65535 / 63 = 12482.86, stored as 12482, and row 3 of 48 gives 3 * 65535 / 47, stored as
    // 4183.
    EXPECT_EQ(patternLevel(c.x, c.row, 64, 48, 0), c.red);
    EXPECT_EQ(patternLevel(c.x, c.row, 64, 48, 1), c.green);
    EXPECT_EQ(patternLevel(c.x, c.row, 64, 48, 2), c.blue);
    EXPECT_EQ(patternLevel(c.x, c.row, 64, 48, 3), c.alpha);
  }
  const PixelBuffer pixels = makePattern(64, 48);
  EXPECT_EQ(pixels.pixel(63, 47)[2], 29120.0f / 65535.0f);
}

TEST(Pattern, FilledStraightIntoAnImageItEqualsTheCopiedPicture) {
  // Every depth and layout, with bounds that do not start at the origin.
  for (const BitDepth depth : {BitDepth::Byte, BitDepth::Short, BitDepth::Float}) {
    for (const Components components : {Components::RGBA, Components::RGB}) {
      for (const RowLayout layout : {RowLayout::Packed, RowLayout::Negative}) {
        SCOPED_TRACE(std::string(depthName(depth)) + " " + componentsName(components) + " " + layoutName(layout));
        // These bounds are 34 + 3 = 37 wide and 29 - 5 = 24 high, and the picture made below must
        // have that same size or the copy is refused.
        const ImageSpec imageSpec{depth, components, {-3, 5, 34, 29}, layout};
        HostImage copied(imageSpec);
        HostImage filled(imageSpec);
        ASSERT_TRUE(copyIntoImage(makePattern(37, 24), copied));
        fillWithPattern(filled);
        EXPECT_EQ(packedRowsTopDown(filled), packedRowsTopDown(copied));
      }
    }
  }
}

TEST(Pattern, SpecsNameASizeWithinTheLimits) {
  std::string problem;
  const auto size = parsePatternSpec("pattern:64x48", problem);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 64);
  EXPECT_EQ(size->height, 48);
  // Among these are a missing size or height, a zero or negative side, a third number, a side over
  // the limit, a space and a wrong prefix. "0x5" must be read as width 0 and height 5, not as a
  // hexadecimal number.
  for (const char* bad : {"pattern:", "pattern:64", "pattern:0x5", "pattern:5x-1", "pattern:64x48x2",
                          "pattern:99999x1", "pattern: 4x4", "picture:4x4"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parsePatternSpec(bad, problem).has_value());
    EXPECT_FALSE(problem.empty());
  }
}

}  // namespace
}  // namespace ofxhost
