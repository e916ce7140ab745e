// VeyraBars over real photographs, rendered in the project's host: each render is checked for
// what its settings promise (bars, untouched picture, shift, guide lines, HDR values kept),
// and written to the build tree for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bars_host.h"
#include "image_io.h"

namespace Tessaro::Bars {
namespace {

using ofxhost::BitDepth;
using ofxhost::HostImage;
using Testing::BarsHost;

HostImage loadPhoto(const std::string& name, BitDepth depth) {
  ofxhost::PixelBuffer pixels;
  const ofxhost::Outcome read =
      ofxhost::readImageFile(std::filesystem::path(TESSARO_PICTURES_DIR) / name, pixels);
  EXPECT_TRUE(read.ok()) << read.message;
  HostImage image = Testing::hostImage(depth, {0, 0, std::max(pixels.width, 1), std::max(pixels.height, 1)});
  ofxhost::copyIntoImage(pixels, image);
  return image;
}

struct Render {
  HostImage source;
  HostImage output;
};

// Renders `photo` with the settings and saves the result as renders/<name>.<png|exr>.
Render renderPhoto(const std::string& photo, BitDepth depth, const std::string& name,
                   const std::vector<std::pair<std::string, std::vector<double>>>& settings) {
  Render r{loadPhoto(photo, depth), Testing::hostImage(depth, {0, 0, 1, 1})};
  r.output = Testing::hostImage(depth, r.source.imageSpec().bounds);
  BarsHost h(Testing::quietSettings(2));
  EXPECT_TRUE(h.ready());
  if (!h.ready()) return r;
  for (const auto& [param, value] : settings) h.set(param, value);
  h.render(r.output, r.source);
  std::filesystem::create_directories(BARS_RENDERS_DIR);
  const std::string file =
      std::string(BARS_RENDERS_DIR) + "/" + name + (depth == BitDepth::Float ? ".exr" : ".png");
  const ofxhost::Outcome written = ofxhost::writeOutputImage(file, r.output);
  EXPECT_TRUE(written.ok()) << written.message;
  return r;
}

// Every stored value of pixel (x, y) in both images, as integers (byte, short) or floats.
bool samePixel(const HostImage& a, int ax, int ay, const HostImage& b, int bx, int by) {
  for (int c = 0; c < a.components(); ++c) {
    if (a.imageSpec().depth == BitDepth::Float) {
      const float va = a.component(ax, ay, c);
      const float vb = b.component(bx, by, c);
      if (!(va == vb)) return false;
    } else if (a.storedInteger(ax, ay, c) != b.storedInteger(bx, by, c)) {
      return false;
    }
  }
  return true;
}

// Chelsea, 451 x 300, in the default 2.39 letterbox: 55.6 rows of black above and below,
// the picture between untouched, alpha opaque everywhere.
TEST(BarsPhotos, ChelseaInTheDefaultLetterbox) {
  const Render r = renderPhoto("chelsea.png", BitDepth::Byte, "chelsea_letterbox", {});
  const int w = r.source.width();
  const int h = r.source.height();
  ASSERT_EQ(w, 451);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(r.output.storedInteger(x, y, 3), 255u);
      const bool bar = y <= 54 || y >= h - 55;
      const bool picture = y >= 57 && y < h - 57 && x >= 1 && x < w - 1;
      if (bar) {
        for (int c = 0; c < 3; ++c) ASSERT_EQ(r.output.storedInteger(x, y, c), 0u) << x << ", " << y;
      } else if (picture) {
        ASSERT_TRUE(samePixel(r.output, x, y, r.source, x, y)) << x << ", " << y;
      }
    }
  }
}

// The rocket, 640 x 427, framed 9:16 with red bars: a 240-pixel window between 200-pixel bars,
// the picture inside untouched.
TEST(BarsPhotos, RocketFramedVerticalWithRedBars) {
  const Render r = renderPhoto("rocket.jpg", BitDepth::Byte, "rocket_vertical_red",
                               {{"aspectPreset", {12}}, {"matteColor", {1, 0, 0}}});
  const int h = r.source.height();
  for (int y = 0; y < h; ++y) {
    for (const int x : {0, 100, 197, 442, 639}) {
      ASSERT_EQ(r.output.storedInteger(x, y, 0), 255u) << x << ", " << y;
      ASSERT_EQ(r.output.storedInteger(x, y, 1), 0u) << x << ", " << y;
      ASSERT_EQ(r.output.storedInteger(x, y, 2), 0u) << x << ", " << y;
    }
    // The first and last rows lie on the window's own edge, half a pixel inside.
    if (y == 0 || y == h - 1) continue;
    for (int x = 202; x < 438; ++x) ASSERT_TRUE(samePixel(r.output, x, y, r.source, x, y)) << x << ", " << y;
  }
}

// Coffee, 600 x 400, reframed a quarter right and an eighth down under transparent bars:
// every output pixel is the source pixel 150 columns left and 50 rows up, the uncovered
// edge repeating the source's edge.
TEST(BarsPhotos, CoffeeReframedUnderTransparentBars) {
  const Render r =
      renderPhoto("coffee.png", BitDepth::Byte, "coffee_reframed",
                  {{"aspectPreset", {5}}, {"barOpacity", {0}}, {"offsetX", {0.25}}, {"offsetY", {-0.125}}});
  const int w = r.source.width();
  const int h = r.source.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = std::max(x - 150, 0);
      const int sy = std::min(y + 50, h - 1);
      ASSERT_TRUE(samePixel(r.output, x, y, r.source, sx, sy)) << x << ", " << y;
    }
  }
}

// The astronaut, 512 x 512, in a square window with the thirds at full opacity: lines one
// pixel wide each side cover columns and rows 170, 171, 340 and 341 in white (245 in 8 bits);
// everything else inside the soft outer ring is untouched.
TEST(BarsPhotos, AstronautWithRuleOfThirds) {
  const Render r = renderPhoto("astronaut.png", BitDepth::Byte, "astronaut_thirds",
                               {{"aspectPreset", {10}}, {"guideOverlay", {1}}, {"guideOpacity", {1}}});
  const auto onLine = [](int v) { return v == 170 || v == 171 || v == 340 || v == 341; };
  for (int y = 1; y < 511; ++y) {
    for (int x = 1; x < 511; ++x) {
      if (onLine(x) || onLine(y)) {
        for (int c = 0; c < 3; ++c) ASSERT_EQ(r.output.storedInteger(x, y, c), 245u) << x << ", " << y;
      } else {
        ASSERT_TRUE(samePixel(r.output, x, y, r.source, x, y)) << x << ", " << y;
      }
    }
  }
}

// The ocean, an HDR picture in float, in the 2.76 letterbox at half opacity: the bars halve
// the picture exactly, and the window keeps every value, those above 1 included.
TEST(BarsPhotos, OceanHdrKeepsItsValues) {
  const Render r = renderPhoto("ocean.exr", BitDepth::Float, "ocean_epic_half",
                               {{"aspectPreset", {3}}, {"barOpacity", {0.5}}});
  const int w = r.source.width();
  const int h = r.source.height();
  ASSERT_EQ(w, 1255);
  float brightestInside = 0.0f;
  for (int y = 0; y < h; ++y) {
    const bool bar = y < 209 || y >= h - 209;
    const bool picture = y >= 213 && y < h - 213;
    for (int x = 1; x < w - 1; ++x) {
      if (bar) {
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(r.output.component(x, y, c), r.source.component(x, y, c) * 0.5f);
      } else if (picture) {
        ASSERT_TRUE(samePixel(r.output, x, y, r.source, x, y)) << x << ", " << y;
        brightestInside = std::max(brightestInside, r.output.component(x, y, 0));
      }
    }
  }
  EXPECT_GT(brightestInside, 1.0f) << "the picture should carry HDR values";
}

// The 16-bit room, 9:16 with rounded corners and the gold border: the picture inside is
// untouched to the last bit, and the edge in the middle row leans gold.
TEST(BarsPhotos, HdrRoomWithGoldBorderIn16Bits) {
  const Render r = renderPhoto("hdr_room.png", BitDepth::Short, "hdr_room_vertical_gold",
                               {{"aspectPreset", {12}}, {"cornerRound", {1}}, {"hairlineBorder", {1}}});
  const int w = r.source.width();
  const int h = r.source.height();
  // Window 252.6 wide from column 211.7; corner radius 35.4.
  for (int y = 40; y < h - 40; ++y) {
    for (int x = 215; x < w - 215; ++x)
      ASSERT_TRUE(samePixel(r.output, x, y, r.source, x, y)) << x << ", " << y;
  }
  const int y = h / 2;
  EXPECT_GT(r.output.storedInteger(211, y, 0), r.output.storedInteger(211, y, 1));
  EXPECT_GT(r.output.storedInteger(211, y, 1), r.output.storedInteger(211, y, 2));
  EXPECT_EQ(r.output.storedInteger(5, y, 0), 0u);
}

}  // namespace
}  // namespace Tessaro::Bars
