// The transfers between host images and working images, with the master switch and the split
// wipe, seen through the host: the probe plug-in renders through the shared pipeline with an
// image function that inverts red, green and blue, so every output pixel shows whether it came
// from the processed picture, from the source, or from the divider.
#include "transfer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "probe_host.h"

namespace {

using ofxhost::BitDepth;
using ofxhost::Components;
using ofxhost::HostImage;
using ofxhost::RowLayout;

// Fills every stored value with a pattern that covers the whole range of the depth: every
// byte value, every short value across the image, and floats including the awkward ones.
void fillExhaustive(HostImage& image) {
  const float specials[] = {0.0f,
                            -0.0f,
                            1.0f,
                            0.5f,
                            -0.25f,
                            7.5f,
                            1e-40f,
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            3.4e38f,
                            0.1f};
  const int w = image.width();
  const int h = image.height();
  const OfxRectI b = image.imageSpec().bounds;
  // One counter runs on through channels, pixels and rows, so neighbouring channels hold different
  // values and a swapped channel or a shifted row changes the picture.
  std::uint32_t counter = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Addresses are asked for in the image's own coordinates, which need not start at 0, and
      // pixel by pixel, so the fill works for padded and negative row layouts too.
      std::byte* pixel = image.pixelAddress(b.x1 + x, b.y1 + y);
      for (int c = 0; c < image.components(); ++c, ++counter) {
        switch (image.imageSpec().depth) {
          case BitDepth::Byte:
            pixel[c] = static_cast<std::byte>(counter & 0xFF);
            break;
          case BitDepth::Short: {
            // The product is cut to 16 bits and wraps: counter 9363 gives 65541, stored as 5.
            // Because 7 is odd, no value repeats within the first 65536 counts.
            const auto value = static_cast<std::uint16_t>(counter * 7u);
            std::memcpy(pixel + 2 * c, &value, 2);
            break;
          }
          case BitDepth::Float: {
            // The twelve special values repeat in order. With four channels the red one meets
            // entries 0, 4 and 8, which are 0, -0.25 and infinity, while alpha meets 0.5, NaN and
            // 0.1.
            const float value = specials[counter % std::size(specials)];
            std::memcpy(pixel + 4 * c, &value, 4);
            break;
          }
        }
      }
    }
  }
}

// Comparing rows in packed form leaves padding and row direction out of the result, so images with
// different layouts can be compared directly.
std::vector<std::byte> storedRows(const HostImage& image) { return ofxhost::packedRowsTopDown(image); }

// Depths, component sets and row layouts are mixed over the cases, and source and output share the
// same format in each, so nothing may be lost on the way through.
TEST(Transfers, MasterOffGivesTheSourceBackExactly) {
  struct Case {
    const char* name;
    BitDepth depth;
    Components components;
    RowLayout layout;
  };
  const Case cases[] = {
      {"byte rgba packed", BitDepth::Byte, Components::RGBA, RowLayout::Packed},
      {"byte rgb padded", BitDepth::Byte, Components::RGB, RowLayout::Padded},
      {"short rgba negative", BitDepth::Short, Components::RGBA, RowLayout::Negative},
      {"short rgb packed", BitDepth::Short, Components::RGB, RowLayout::Packed},
      {"float rgba padded", BitDepth::Float, Components::RGBA, RowLayout::Padded},
      {"float rgb negative", BitDepth::Float, Components::RGB, RowLayout::Negative},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe::ProbeHost probe(probe::threads(2, 2));
    probe.set("masterActive", {0});
    // 256 x 40 pixels: every byte value in each channel, 40 960 short values, 40 rows threaded.
    const OfxRectI bounds{-7, 3, 249, 43};
    HostImage source = probe::image(c.depth, c.components, bounds, c.layout);
    fillExhaustive(source);
    HostImage output = probe::image(c.depth, c.components, bounds, c.layout);
    probe.render(output, &source);
    // Stored bytes are compared because float comparison would reject a correctly kept NaN and
    // would accept 0.0 in place of -0.0.
    EXPECT_EQ(storedRows(output), storedRows(source));  // bit for bit, NaN payloads included
  }
}

TEST(Transfers, RowLayoutsGiveTheSamePicture) {
  std::vector<std::vector<std::byte>> pictures;
  for (RowLayout layout : {RowLayout::Packed, RowLayout::Padded, RowLayout::Negative}) {
    SCOPED_TRACE(ofxhost::layoutName(layout));
    probe::ProbeHost probe(probe::threads(2, 2));
    // Half of 80 columns puts the split at column 40, so each picture contains processed columns,
    // the divider and source columns, and a layout mistake in any of them shows.
    probe.set("splitWipe", {0.5});
    HostImage source = probe::image(BitDepth::Short, Components::RGBA, {10, 20, 90, 70}, layout);
    fillExhaustive(source);
    HostImage output = probe::image(BitDepth::Short, Components::RGBA, {10, 20, 90, 70}, layout);
    probe.render(output, &source);
    pictures.push_back(storedRows(output));
  }
  // The packed picture is the reference for the other two layouts.
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(pictures[0], pictures[2]);
}

// The formats differ in both depth and components here: a byte source without alpha is read into a
// float output that has one, and the missing alpha must become exactly 1.
TEST(Transfers, RgbSourceGivesOpaqueAlpha) {
  probe::ProbeHost probe(probe::threads(1, 1));
  probe.set("masterActive", {0});
  HostImage source = probe::image(BitDepth::Byte, Components::RGB, {0, 0, 16, 8});
  fillExhaustive(source);
  HostImage output = probe::image(BitDepth::Float, Components::RGBA, {0, 0, 16, 8});
  probe.render(output, &source);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(output.component(x, y, 3), 1.0f) << x << "," << y;
      // Bytes become floats by multiplying with the single-precision 1/255, not by dividing.
      EXPECT_EQ(output.component(x, y, 0),
                static_cast<float>(source.storedInteger(x, y, 0)) * Tessaro::kByteToFloat)
          << x << "," << y;
    }
}

TEST(Transfers, PixelsOutsideTheSourceBoundsAreOpaqueBlack) {
  probe::ProbeHost probe(probe::threads(2, 4));
  probe.set("masterActive", {0});
  // The source covers only the middle of the output and hangs over its right edge.
  HostImage source = probe::image(BitDepth::Float, Components::RGBA, {20, 10, 80, 30});
  for (int y = 10; y < 30; ++y)
    for (int x = 20; x < 80; ++x)
      for (int c = 0; c < 4; ++c) source.setComponent(x, y, c, 0.25f);
  HostImage output = probe::image(BitDepth::Float, Components::RGBA, {0, 0, 64, 40});
  probe.render(output, &source);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) {
      // No right-hand limit is needed in this test, since the source runs to column 80 and the
      // output ends at 64.
      const bool covered = x >= 20 && y >= 10 && y < 30;
      const float expectedColour = covered ? 0.25f : 0.0f;
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(output.component(x, y, 0), expectedColour);
      // Where the source covers the pixel its own alpha of 0.25 is kept. Only the pixels outside
      // it get the opaque 1.
      EXPECT_EQ(output.component(x, y, 3), covered ? 0.25f : 1.0f);
    }
}

// One pixel carries all three awkward values, one per colour channel: 1.5 goes to the largest
// integer, while -0.2 and NaN both go to 0.
TEST(Transfers, OutOfRangeValuesClampIntoIntegerDepthsAndStayInFloat) {
  const float values[] = {1.5f, -0.2f, std::numeric_limits<float>::quiet_NaN()};
  struct Case {
    BitDepth depth;
    unsigned expected[3];
  };
  for (const Case& c : {Case{BitDepth::Byte, {255, 0, 0}}, Case{BitDepth::Short, {65535, 0, 0}}}) {
    SCOPED_TRACE(ofxhost::depthName(c.depth));
    probe::ProbeHost probe(probe::threads(1, 1));
    probe.set("masterActive", {0});
    HostImage source = probe::image(BitDepth::Float, Components::RGBA, {0, 0, 1, 1});
    for (int ch = 0; ch < 3; ++ch) source.setComponent(0, 0, ch, values[ch]);
    HostImage output = probe::image(c.depth, Components::RGBA, {0, 0, 1, 1});
    probe.render(output, &source);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(output.storedInteger(0, 0, ch), c.expected[ch]) << ch;
  }
  // The same pixel sent to a float output must come through without clamping, so the limits belong
  // to the integer conversion and not to the working image.
  probe::ProbeHost probe(probe::threads(1, 1));
  probe.set("masterActive", {0});
  HostImage source = probe::image(BitDepth::Float, Components::RGBA, {0, 0, 1, 1});
  for (int ch = 0; ch < 3; ++ch) source.setComponent(0, 0, ch, values[ch]);
  HostImage output = probe::image(BitDepth::Float, Components::RGBA, {0, 0, 1, 1});
  probe.render(output, &source);
  EXPECT_EQ(output.component(0, 0, 0), 1.5f);
  EXPECT_EQ(output.component(0, 0, 1), -0.2f);
  // NaN never equals itself, so it needs its own check.
  EXPECT_TRUE(std::isnan(output.component(0, 0, 2)));
}

TEST(SplitColumn, RoundsHalfAwayFromZeroAndClampsTheFraction) {
  struct Case {
    int width;
    float fraction;
    int split;
    bool divider;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Halves tell the rounding rules apart: 1921 * 0.5 is 960.5 and must give 961, where rounding to
  // even would give 960. Fractions outside 0 to 1 are clamped, and NaN counts as 0. The divider
  // cases show that it needs at least three columns on each side of the split: 100 columns at 0.97
  // leave three on the right and show it, at 0.98 they leave two and do not.
  const Case cases[] = {
      {1920, 0.5f, 960, true}, {1919, 0.5f, 960, true},   {1921, 0.5f, 961, true},   {6, 0.5f, 3, true},
      {5, 0.5f, 3, false},     {1920, 1.0f, 1920, false}, {1920, 7.0f, 1920, false}, {1920, 0.0f, 0, false},
      {1920, -3.0f, 0, false}, {1920, nan, 0, false},     {100, 0.02f, 2, false},    {100, 0.03f, 3, true},
      {100, 0.97f, 97, true},  {100, 0.98f, 98, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.fraction);
    const int split = Tessaro::splitColumn(c.width, c.fraction);
    EXPECT_EQ(split, c.split);
    EXPECT_EQ(Tessaro::dividerShown(true, split, c.width), c.divider);
    // A false first argument hides the divider whatever the split and width are.
    EXPECT_FALSE(Tessaro::dividerShown(false, split, c.width));
  }
}

TEST(Transfers, SplitShowsProcessedLeftDividerAtTheSplitAndSourceRight) {
  struct Case {
    const char* name;
    int width;
    double fraction;
    int divider;  // -1: none
    int processedColumns;
  };
  // With 1920 columns at half, columns 0 to 959 are processed, 960 is the divider and the source
  // starts again at 961, so the divider replaces a source column. With 5 columns the split is 3
  // and only two remain on the right, so there is no divider and columns 3 and 4 show the source.
  const Case cases[] = {
      {"1920 at half", 1920, 0.5, 960, 960}, {"1919 at half", 1919, 0.5, 960, 960},
      {"1921 at half", 1921, 0.5, 961, 961}, {"6 at half", 6, 0.5, 3, 3},
      {"5 at half", 5, 0.5, -1, 3},          {"above 1 as 1", 40, 1.7, -1, 40},
      {"below 0 as 0", 40, -0.5, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    probe::ProbeHost probe(probe::threads(1, 1));
    probe.set("splitWipe", {c.fraction});
    const OfxRectI bounds{100, -5, 100 + c.width, -3};  // the rectangle does not start at 0
    HostImage source = probe::image(BitDepth::Float, Components::RGBA, bounds);
    for (int y = bounds.y1; y < bounds.y2; ++y)
      for (int x = bounds.x1; x < bounds.x2; ++x) {
        // These values are exact in binary, so the inverted red of 0.75 can be compared for
        // equality. Red then tells the three regions apart: 0.75 processed, 0.25 source and 0.92
        // divider.
        source.setComponent(x, y, 0, 0.25f);
        source.setComponent(x, y, 1, 0.5f);
        source.setComponent(x, y, 2, 0.125f);
        source.setComponent(x, y, 3, 0.75f);
      }
    HostImage output = probe::image(BitDepth::Float, Components::RGBA, bounds);
    probe.render(output, &source);
    for (int x = 0; x < c.width; ++x) {
      // Columns are counted from the left edge of the bounds, so the split must be placed relative
      // to x1 and not at an absolute coordinate.
      const float red = output.component(bounds.x1 + x, bounds.y1, 0);
      const float alpha = output.component(bounds.x1 + x, bounds.y1, 3);
      // The divider is tested first because its column equals processedColumns and would otherwise
      // be expected to show the source.
      const float expected = x == c.divider ? 0.92f : (x < c.processedColumns ? 0.75f : 0.25f);
      ASSERT_EQ(red, expected) << "column " << x;
      // The probe keeps alpha and the divider takes it from the source, so it is the same in all
      // columns.
      ASSERT_EQ(alpha, 0.75f) << "column " << x;
    }
  }
}

TEST(Transfers, DividerGreyInIntegerDepths) {
  // The divider's 0.92 is scaled and rounded for each depth: 0.92 * 255 is 234.6 and gives 235,
  // and 0.92 * 65535 is 60292.2 and gives 60292.
  for (auto [depth, grey] : {std::pair{BitDepth::Byte, 235u}, std::pair{BitDepth::Short, 60292u}}) {
    SCOPED_TRACE(ofxhost::depthName(depth));
    probe::ProbeHost probe(probe::threads(1, 1));
    probe.set("splitWipe", {0.5});
    HostImage source = probe::image(depth, Components::RGBA, {0, 0, 20, 2});
    HostImage output = probe::image(depth, Components::RGBA, {0, 0, 20, 2});
    probe.render(output, &source);
    // Twenty columns at half put the split at column 10, with enough room on both sides for the
    // divider to be drawn.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(output.storedInteger(10, 1, c), grey);
    EXPECT_EQ(output.storedInteger(10, 1, 3), 0u);  // the source's alpha
  }
}

// A missing source is not an error: the fixture's render also expects a successful outcome and no
// recorded faults, so the plug-in has to return quietly.
TEST(Transfers, MissingSourceLeavesTheOutputAsTheHostGaveIt) {
  probe::ProbeHost probe(probe::threads(2, 2));
  HostImage output = probe::image(BitDepth::Byte, Components::RGBA, {0, 0, 8, 40});
  // Red is set to a value other than 0 so that an output cleared to black would differ from the
  // copy taken before the render.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 8; ++x) output.setComponent(x, y, 0, 0.5f);
  const std::vector<std::byte> before = storedRows(output);
  probe.render(output, nullptr);
  EXPECT_EQ(storedRows(output), before);
}

}  // namespace

namespace {

TEST(Transfers, EmptyOutputBoundsWriteNothing) {
  // One rectangle has no width but 40 rows, the other has 40 columns but no rows. The first
  // matters for threading, since 40 rows on two processors would be split if only the height were
  // looked at.
  for (OfxRectI bounds : {OfxRectI{0, 0, 0, 40}, OfxRectI{5, 7, 45, 7}}) {
    SCOPED_TRACE(testing::Message() << bounds.x1 << "," << bounds.y1 << " " << bounds.x2 << "," << bounds.y2);
    probe::ProbeHost probe(probe::threads(2, 2));
    HostImage source = probe::image(BitDepth::Float, Components::RGBA, {0, 0, 50, 50});
    fillExhaustive(source);
    HostImage output = probe::image(BitDepth::Float, Components::RGBA, bounds, RowLayout::Negative);
    probe.render(output, &source);
    // There are no pixels to compare, so a stray write can only be seen in the guards around the
    // image's storage.
    EXPECT_TRUE(output.guardsIntact());
    EXPECT_TRUE(probe.host.multiThreadCalls().empty());  // no pass ran
  }
}

}  // namespace
