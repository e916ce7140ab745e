// Renders real photographs (fetched from Debian packages, see scripts/fetch-pictures.sh)
// through the built bundle in the project's host, and checks what each monitoring view
// promises on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "image_io.h"
#include "scope_host_session.h"
#include "scope_names.h"
#include "scope_zones.h"

namespace Tessaro::Scope {
namespace {

using ofxhost::BitDepth;
using ofxhost::PixelBuffer;
using Testing::readBack;
using Testing::ScopeSession;

PixelBuffer readPicture(const std::string& name) {
  PixelBuffer pixels;
  const ofxhost::Outcome outcome =
      ofxhost::readImageFile(std::filesystem::path(TESSARO_PICTURES_DIR) / name, pixels);
  EXPECT_TRUE(outcome.ok()) << outcome.message;
  return pixels;
}

float lumaOf(const float* p) { return 0.7152f * p[1] + 0.2126f * p[0] + 0.0722f * p[2]; }

// An 8-bit or 16-bit channel value of a float, as the back-transfer stores it.
float quantised(float value, float levels) {
  const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
  return std::floor(clamped * levels + 0.5f) / levels;
}

bool isColour(const float* p, const Rgb& colour, float levels) {
  const float tolerance = 0.25f / levels;
  return std::fabs(p[0] - quantised(colour.r, levels)) < tolerance &&
         std::fabs(p[1] - quantised(colour.g, levels)) < tolerance &&
         std::fabs(p[2] - quantised(colour.b, levels)) < tolerance;
}

// Share of pixels in [x0, x1) x [row0, row1) whose channels differ by more than `spread`.
double tintedShare(const PixelBuffer& image, int x0, int row0, int x1, int row1, float spread) {
  int tinted = 0;
  for (int row = row0; row < row1; ++row) {
    for (int x = x0; x < x1; ++x) {
      const float* p = image.pixel(x, row);
      const float high = std::fmax(p[0], std::fmax(p[1], p[2]));
      const float low = std::fmin(p[0], std::fmin(p[1], p[2]));
      tinted += high - low > spread;
    }
  }
  return static_cast<double>(tinted) / ((x1 - x0) * (row1 - row0));
}

class ScopePictures : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.ready()) << session.problem(); }
  ScopeSession session;
};

// The skin check on a portrait: the face is tinted, the dark studio background stays grey.
TEST_F(ScopePictures, SkinCheckTintsTheFaceOfAPortrait) {
  const PixelBuffer portrait = readPicture("astronaut.png");
  ASSERT_EQ(portrait.width, 512);
  ASSERT_TRUE(session.set(Names::kScopeMode, 2));
  const PixelBuffer out = readBack(*session.render(portrait, BitDepth::Byte));
  EXPECT_GT(tintedShare(out, 190, 80, 250, 160, 0.02f), 0.9) << "face";
  EXPECT_LT(tintedShare(out, 380, 290, 500, 340, 0.02f), 0.05) << "background";
  EXPECT_LT(tintedShare(out, 420, 200, 450, 250, 0.02f), 0.05) << "grey shuttle";
}

// Zebras on a high-dynamic-range EXR: every pixel at or above the highlight threshold,
// including those above 1.0, is striped red and white, every crushed one blue and black,
// and every other pixel keeps its float value exactly.
TEST_F(ScopePictures, ZebrasMarkTheClippedHighlightsOfAnHdrPicture) {
  const PixelBuffer ocean = readPicture("ocean.exr");
  ASSERT_EQ(ocean.width, 1255);
  ASSERT_TRUE(session.set(Names::kScopeMode, 3));
  const PixelBuffer out = readBack(*session.render(ocean, BitDepth::Float, 12.0));
  const Rgb highlight[2] = {{0.98f, 0.14f, 0.16f}, {0.98f, 0.94f, 0.86f}};
  const Rgb shadow[2] = {{0.14f, 0.56f, 1.0f}, {0.04f, 0.06f, 0.16f}};
  int overRange = 0;
  int striped[2] = {0, 0};
  int wrong = 0;
  for (int row = 0; row < ocean.height; ++row) {
    for (int x = 0; x < ocean.width; ++x) {
      const float* in = ocean.pixel(x, row);
      const float* o = out.pixel(x, row);
      const float luma = lumaOf(in);
      overRange += luma > 1.0f;
      if (luma >= 0.95f) {
        const bool odd = isColour(o, highlight[1], 1e6f);
        striped[odd] += 1;
        wrong += !(odd || isColour(o, highlight[0], 1e6f));
      } else if (luma <= 0.03f) {
        wrong += !(isColour(o, shadow[0], 1e6f) || isColour(o, shadow[1], 1e6f));
      } else {
        wrong += !(o[0] == in[0] && o[1] == in[1] && o[2] == in[2]);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(overRange, 1000) << "the picture has highlights above 1.0";
  EXPECT_GT(striped[0], 1000);
  EXPECT_GT(striped[1], 1000);
}

// The gamut guard on a colour chart: every pixel is dim grey or flagged magenta; the
// neutral row stays grey, the strong primaries are flagged.
TEST_F(ScopePictures, GamutGuardFlagsTheSaturatedPatchesOfAChart) {
  const PixelBuffer chart = readPicture("colorchecker.jpg");
  ASSERT_EQ(chart.width, 200);
  ASSERT_TRUE(session.set(Names::kScopeMode, 4));
  const PixelBuffer out = readBack(*session.render(chart, BitDepth::Byte));
  int neither = 0;
  for (int row = 0; row < out.height; ++row) {
    for (int x = 0; x < out.width; ++x) {
      const float* p = out.pixel(x, row);
      const bool grey = p[0] == p[1] && p[1] == p[2];
      const bool magenta = p[0] > p[1] + 0.3f && p[2] > p[1] + 0.15f;
      neither += !(grey || magenta);
    }
  }
  EXPECT_EQ(neither, 0);

  // Patch centres of the 6 x 4 chart.
  const int columns[6] = {17, 50, 83, 116, 149, 181};
  const int rows[4] = {22, 55, 88, 120};
  for (int c = 0; c < 6; ++c) {
    SCOPED_TRACE(::testing::Message() << "neutral patch " << c);
    const float* p = out.pixel(columns[c], rows[3]);
    EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]);
  }
  struct Patch {
    const char* name;
    int column;
    int row;
  };
  for (const Patch& patch :
       {Patch{"blue", 0, 2}, Patch{"red", 2, 2}, Patch{"yellow", 3, 2}, Patch{"orange", 0, 1}}) {
    SCOPED_TRACE(patch.name);
    const float* p = out.pixel(columns[patch.column], rows[patch.row]);
    EXPECT_GT(p[0], p[1] + 0.3f);
  }
}

// The luma histogram on a 16-bit photograph: the picture outside the box is untouched, the
// box has its frame, the tallest bar stands at the picture's most common luma, and the
// shadow lamp is lit when the room has crushed blacks.
TEST_F(ScopePictures, HistogramShowsTheLumaOfA16BitPhotograph) {
  const PixelBuffer room = readPicture("hdr_room.png");
  ASSERT_EQ(room.width, 676);
  ASSERT_TRUE(session.set(Names::kScopeMode, 5));
  const auto rendered = session.render(room, BitDepth::Short);
  const PixelBuffer out = readBack(*rendered);
  // 676 x 449: box 189 x 84 (its minimum height is 84 > trunc(449 x 0.18) = 80) at column
  // 676 - 16 - 189 = 471, display row 449 - 16 - 84 = 349.
  const int left = 471;
  const int top = 349;
  const int width = 189;
  const int height = 84;
  int changedOutside = 0;
  for (int row = 0; row < room.height; ++row) {
    for (int x = 0; x < room.width; ++x) {
      const bool inside = x >= left && x < left + width && row >= top && row < top + height;
      if (inside) continue;
      const float* in = room.pixel(x, row);
      const float* o = out.pixel(x, row);
      changedOutside += !(quantised(in[0], 65535) == o[0] && quantised(in[1], 65535) == o[1] &&
                          quantised(in[2], 65535) == o[2]);
    }
  }
  EXPECT_EQ(changedOutside, 0);
  const Rgb frame{0.22f, 0.90f, 0.78f};
  EXPECT_TRUE(isColour(out.pixel(left, top), frame, 65535));
  EXPECT_TRUE(isColour(out.pixel(left + width - 1, top + height - 1), frame, 65535));
  EXPECT_FALSE(isColour(out.pixel(left - 1, top), frame, 65535));

  // The picture's own histogram over the inner bins, and the shadow share.
  std::vector<int> counts(128, 0);
  int crushed = 0;
  for (int row = 0; row < room.height; ++row) {
    for (int x = 0; x < room.width; ++x) {
      const float c = std::fmin(std::fmax(lumaOf(room.pixel(x, row)), 0.0f), 1.0f);
      counts[static_cast<int>(c * 127.0f + 0.5f)] += 1;
      crushed += c <= 0.03f;
    }
  }
  int commonest = 2;
  for (int k = 2; k <= 125; ++k) commonest = counts[k] > counts[commonest] ? k : commonest;
  // The tallest bar: the column whose bar starts highest in the box.
  int tallestColumn = -1;
  int tallestTop = height;
  for (int dx = 2; dx < width - 2; ++dx) {
    for (int dy = 14; dy < height - 2; ++dy) {
      const float* p = out.pixel(left + dx, top + dy);
      if (p[1] > 0.5f) {  // bar colours are bright in green; the darkened picture is not
        if (dy < tallestTop) {
          tallestTop = dy;
          tallestColumn = dx;
        }
        break;
      }
    }
  }
  ASSERT_GE(tallestColumn, 0) << "no bar drawn";
  const int tallestBin = static_cast<int>(static_cast<float>(tallestColumn) / (width - 1) * 127.0f);
  EXPECT_NEAR(tallestBin, commonest, 3);

  const double crushedShare = static_cast<double>(crushed) / (room.width * room.height);
  if (crushedShare > 0.01 || crushedShare < 0.0025) {
    EXPECT_EQ(isColour(out.pixel(left + 12, top + 10), {0.18f, 0.56f, 1.0f}, 65535), crushedShare > 0.01)
        << "shadow share " << crushedShare;
  }
}

struct LegendCase {
  const char* name;
  const char* picture;
  int mode;
};
void PrintTo(const LegendCase& c, std::ostream* out) { *out << c.name; }

// False colour and stop zones on photographs, in 8 bits: every pixel outside the scale bar
// shows the zone colour of its own luma, and the bar shows every zone once, in order.
class ScopeZonePictures : public ScopePictures, public ::testing::WithParamInterface<LegendCase> {};

TEST_P(ScopeZonePictures, EveryPixelShowsItsZoneAndTheBarIsTheLegend) {
  const LegendCase& c = GetParam();
  const PixelBuffer picture = readPicture(c.picture);
  ASSERT_TRUE(session.set(Names::kScopeMode, c.mode));
  const PixelBuffer out = readBack(*session.render(picture, BitDepth::Byte));
  const int barTop = picture.height - std::max(10, static_cast<int>(picture.height * 0.024f)) -
                     std::max(12, static_cast<int>(picture.height * 0.036f));
  const int barFirstRow = barTop - 2;  // with its frame
  int wrong = 0;
  for (int row = 0; row < barFirstRow; ++row) {
    for (int x = 0; x < picture.width; ++x) {
      const float v = std::fmin(std::fmax(lumaOf(picture.pixel(x, row)), 0.0f), 1.0f);
      const Rgb zone = c.mode == 0 ? falseColorZone(v, 0.95f, 0.03f) : stopZone(v);
      wrong += !isColour(out.pixel(x, row), zone, 255);
    }
  }
  EXPECT_EQ(wrong, 0);

  // The zones along the bar's sixth row (below the ticks), left to right.
  const int side = static_cast<int>(picture.width * 0.14f);
  std::vector<int> seen;
  const int zones = c.mode == 0 ? kFalseColorBands : kStopBands;
  for (int x = side; x < picture.width - side; ++x) {
    const float* p = out.pixel(x, barTop + 5);
    for (int z = 0; z < zones; ++z) {
      const Rgb colour = c.mode == 0 ? kFalseColors[z] : kStopColors[z];
      if (isColour(p, colour, 255)) {
        if (seen.empty() || seen.back() != z) seen.push_back(z);
        break;
      }
    }
  }
  std::vector<int> all(zones);
  for (int z = 0; z < zones; ++z) all[z] = z;
  EXPECT_EQ(seen, all);
}

INSTANTIATE_TEST_SUITE_P(Photographs, ScopeZonePictures,
                         ::testing::Values(LegendCase{"FalseColourOnCoffee", "coffee.png", 0},
                                           LegendCase{"FalseColourOnChelsea", "chelsea.png", 0},
                                           LegendCase{"StopZonesOnRocket", "rocket.jpg", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tessaro::Scope
