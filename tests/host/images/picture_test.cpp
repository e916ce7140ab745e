// Tests of preparing pictures as a production host does: the box filter of a render scale,
// filling an image cut to a region, and converting copies between depths and layouts.
#include "ofxhost/picture.h"

#include <gtest/gtest.h>

#include "ofxhost/pattern.h"

namespace ofxhost {
namespace {

// Checks scaling and copying with pictures whose every value tells where it came from. The value
// is row * 100 + column * 10 + channel, so 123 is row 1, column 2, channel 3; this stays unique up
// to ten columns. Expected results are worked out from the source picture or image, then compared
// with what scaledPicture, copyPictureInto or copyImageInto produced.
PixelBuffer numbered(int width, int height) {
  PixelBuffer p;
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<std::size_t>(width * height * 4));
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) p.pixel(x, r)[c] = static_cast<float>(r * 100 + x * 10 + c);
  return p;
}

TEST(ScaledPicture, FullScaleIsThePictureValueForValue) {
  const PixelBuffer p = makePattern(13, 7);
  const PixelBuffer s = scaledPicture(p, 1.0);
  EXPECT_EQ(s.width, 13);
  EXPECT_EQ(s.height, 7);
  // Compared exactly, so full scale must not bring in any rounding of its own.
  EXPECT_EQ(s.rgba, p.rgba);
}

struct ScaledCase {
  const char* name;
  double scale;
  int x;
  int row;
  // The source pixels (column, row) the scaled pixel is the mean of, equally weighted.
  std::vector<std::pair<int, int>> covered;
};

TEST(ScaledPicture, EachPixelIsTheMeanOfWhatItCovers) {
  const PixelBuffer p = numbered(5, 3);
  const ScaledCase cases[] = {
      {"half: a 2 x 2 block", 0.5, 0, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"half: the last column alone", 0.5, 2, 0, {{4, 0}, {4, 1}}},
      {"half: the corner alone", 0.5, 2, 1, {{4, 2}}},
      {"quarter: a 4 x 3 block cut by the edge",
       0.25,
       0,
       0,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
  };
  for (const ScaledCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Sizes round up, so 5 x 3 at half scale is 3 x 2 and the last column covers source column 4
    // alone. Its red is (40 + 140) / 2 = 90; dividing by a full block of four would darken the
    // edge to 45.
    const PixelBuffer s = scaledPicture(p, c.scale);
    for (int ch = 0; ch < 4; ++ch) {
      double sum = 0;
      for (const auto& [x, r] : c.covered) sum += p.pixel(x, r)[ch];
      EXPECT_FLOAT_EQ(s.pixel(c.x, c.row)[ch],
                      static_cast<float>(sum / static_cast<double>(c.covered.size())))
          << "channel " << ch;
    }
  }
  EXPECT_EQ(scaledPicture(p, 0.5).width, 3);
  EXPECT_EQ(scaledPicture(p, 0.5).height, 2);
  EXPECT_EQ(scaledPicture(p, 0.25).width, 2);
  EXPECT_EQ(scaledPicture(p, 0.25).height, 1);
}

TEST(CopyPictureInto, AnImageCutToARegionHoldsThatPartOfThePicture) {
  const PixelBuffer p = numbered(6, 4);
  // The region starts at x = 2, y = 1 in a picture four rows high, so image row y shows picture
  // row 3 - y: pixel (2, 1) holds red 220 from row 2.
  HostImage image(ImageSpec{BitDepth::Float, Components::RGB, {2, 1, 5, 3}, RowLayout::Negative});
  copyPictureInto(p, image);
  for (int y = 1; y < 3; ++y)
    for (int x = 2; x < 5; ++x)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(image.component(x, y, c), p.pixel(x, 3 - y)[c]) << x << "," << y;
}

TEST(CopyImageInto, ConvertsDepthAndLayoutAndBlanksWhatItDoesNotCover) {
  HostImage from(ImageSpec{BitDepth::Byte, Components::RGB, {0, 0, 4, 3}, RowLayout::Padded});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      for (int c = 0; c < 3; ++c) from.setComponent(x, y, c, static_cast<float>(x * 3 + y + c) / 255.0f);
  HostImage to(ImageSpec{BitDepth::Float, Components::RGBA, {-1, 0, 4, 4}, RowLayout::Packed});
  // New images are zero already, so one pixel outside the source is filled first. Only a copy that
  // really blanks it can pass.
  for (int c = 0; c < 4; ++c) to.setComponent(-1, 3, c, 0.5f);
  copyImageInto(from, to);
  for (int y = 0; y < 4; ++y) {
    for (int x = -1; x < 4; ++x) {
      const bool covered = x >= 0 && y < 3;
      for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(testing::Message() << x << "," << y << " channel " << c);
        // Uncovered pixels are zero in all four channels, alpha included. Covered ones get an
        // alpha of 1, since the RGB source has none to copy.
        const float expected = !covered ? 0.0f : c == 3 ? 1.0f : from.component(x, y, c);
        EXPECT_EQ(to.component(x, y, c), expected);
      }
    }
  }
}

TEST(CopyImageInto, TheSameFormatCopiesStoredValuesExactly) {
  HostImage from(ImageSpec{BitDepth::Short, Components::RGBA, {0, 0, 5, 2}, RowLayout::Packed});
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x)
      for (int c = 0; c < 4; ++c) from.setComponent(x, y, c, static_cast<float>(x + 7 * y + 11 * c) / 97.0f);
  HostImage to(ImageSpec{BitDepth::Short, Components::RGBA, {0, 0, 5, 2}, RowLayout::Negative});
  copyImageInto(from, to);
  // The two images keep their rows in opposite memory order. Packing both from the top down lets
  // their stored bytes be compared directly, without going through floats.
  EXPECT_EQ(packedRowsTopDown(to), packedRowsTopDown(from));
}

}  // namespace
}  // namespace ofxhost
