// Tests of images over a fake property suite: pixel addressing with offset bounds and
// negative row bytes, the properties read at construction and the release on every path.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "FakeSuites.h"
#include "ofxsImageEffect.h"

namespace {

using OfxTest::FakePropertySet;

// Each test describes an image in a FakePropertySet, builds an OFX::Image from its handle and
// compares the getters' answers, or the number of releases, with values worked out by hand. The
// layout holds what varies between images, and describeImage fills in the remaining properties
// with plain defaults. A test that needs another value, or a missing property, edits the store
// after describeImage and before it constructs the image.
struct ImageLayout {
  OfxRectI bounds;
  int rowBytes;
  const char* components;
  const char* depth;
};

// A property set describing an image whose data pointer is base.
void describeImage(FakePropertySet& store, const ImageLayout& layout, void* base) {
  // Each assignment replaces the property's whole vector, so describing a store again undoes edits
  // to the properties listed here. Others, such as an OpenCL image, would stay.
  store.values[kOfxImageEffectPropPixelDepth] = {std::string(layout.depth)};
  store.values[kOfxImageEffectPropComponents] = {std::string(layout.components)};
  store.values[kOfxImageEffectPropPreMultiplication] = {std::string(kOfxImageOpaque)};
  // These must be doubles, because the fake getter does not turn a stored int into one.
  store.values[kOfxImageEffectPropRenderScale] = {1.0, 1.0};
  store.values[kOfxImagePropPixelAspectRatio] = {1.0};
  store.values[kOfxImagePropData] = {base};
  store.values[kOfxImagePropBounds] = {layout.bounds.x1, layout.bounds.y1, layout.bounds.x2,
                                       layout.bounds.y2};
  store.values[kOfxImagePropRegionOfDefinition] = {layout.bounds.x1, layout.bounds.y1, layout.bounds.x2,
                                                   layout.bounds.y2};
  store.values[kOfxImagePropRowBytes] = {layout.rowBytes};
  store.values[kOfxImagePropField] = {std::string(kOfxImageFieldNone)};
  store.values[kOfxImagePropUniqueIdentifier] = {std::string("frame-1")};
}

class ImageTest : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so the release count starts at 0. Images are locals
  // of the test bodies and go before this member does, so their release still reaches the fake
  // suite.
  OfxTest::ScopedFakeSuites suites;
  FakePropertySet store;
  // Room for the images below; addresses are compared, never dereferenced.
  alignas(16) unsigned char memory[4096] = {};
  // Starting halfway leaves room on both sides: the offsets in the address table run from -54 to
  // 880.
  unsigned char* middle = memory + 2048;
};

TEST_F(ImageTest, PixelAddressesFollowBoundsAndSignedRowBytes) {
  struct Case {
    const char* name;
    ImageLayout layout;
    int x, y;
    std::ptrdiff_t expectedOffset;  // from the data pointer; kOutside for nullptr
  };
  // No case can have this as a real offset, so it can stand for a null address.
  constexpr std::ptrdiff_t kOutside = PTRDIFF_MIN;
  // An offset is (y - y1) * rowBytes + (x - x1) * pixel bytes. For "offset bounds inside" that is
  // 2 * 400 + 5 * 16 = 880, and for "negative row bytes, offset bounds" 3 * -24 + 3 * 6 = -54. The
  // upper bounds x2 and y2 are exclusive, so empty bounds contain no pixel, not even their own
  // corner.
  const Case cases[] = {
      {"origin bottom-left", {{0, 0, 4, 3}, 16, kOfxImageComponentRGBA, kOfxBitDepthByte}, 0, 0, 0},
      {"next row up", {{0, 0, 4, 3}, 16, kOfxImageComponentRGBA, kOfxBitDepthByte}, 1, 1, 16 + 4},
      {"padded rows", {{0, 0, 4, 3}, 20, kOfxImageComponentRGBA, kOfxBitDepthByte}, 3, 2, 40 + 12},
      {"offset bounds", {{-5, 10, 20, 30}, 400, kOfxImageComponentRGBA, kOfxBitDepthFloat}, -5, 10, 0},
      {"offset bounds inside",
       {{-5, 10, 20, 30}, 400, kOfxImageComponentRGBA, kOfxBitDepthFloat},
       0,
       12,
       800 + 80},
      {"negative row bytes go down in memory",
       {{0, 0, 4, 3}, -16, kOfxImageComponentRGBA, kOfxBitDepthByte},
       2,
       2,
       -32 + 8},
      {"negative row bytes, offset bounds",
       {{-2, -3, 2, 1}, -24, kOfxImageComponentRGB, kOfxBitDepthShort},
       1,
       0,
       3 * -24 + 3 * 6},
      {"x at the exclusive edge",
       {{0, 0, 4, 3}, 16, kOfxImageComponentRGBA, kOfxBitDepthByte},
       4,
       0,
       kOutside},
      {"y at the exclusive edge",
       {{0, 0, 4, 3}, 16, kOfxImageComponentRGBA, kOfxBitDepthByte},
       0,
       3,
       kOutside},
      {"left of the bounds",
       {{-5, 10, 20, 30}, 400, kOfxImageComponentRGBA, kOfxBitDepthFloat},
       -6,
       10,
       kOutside},
      {"below the bounds",
       {{-5, 10, 20, 30}, 400, kOfxImageComponentRGBA, kOfxBitDepthFloat},
       0,
       9,
       kOutside},
      {"unknown components", {{0, 0, 4, 3}, 16, "OfxImageComponentYUVA", kOfxBitDepthByte}, 0, 0, kOutside},
      {"unknown depth", {{0, 0, 4, 3}, 16, kOfxImageComponentRGBA, "OfxBitDepthDouble"}, 0, 0, kOutside},
      {"empty bounds", {{3, 3, 3, 3}, 16, kOfxImageComponentRGBA, kOfxBitDepthByte}, 3, 3, kOutside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    describeImage(store, c.layout, middle);
    const OFX::Image image(store.handle());
    const void* address = image.getPixelAddress(c.x, c.y);
    // Null is checked apart, since subtracting middle from a null pointer has no defined result.
    if (c.expectedOffset == kOutside) {
      EXPECT_EQ(address, nullptr);
    } else {
      EXPECT_EQ(static_cast<const unsigned char*>(address) - middle, c.expectedOffset);
    }
  }
}

TEST_F(ImageTest, ExtremeCoordinatesDoNotWrap) {
  // (y - y1) does not fit an int here; the 64-bit arithmetic must still place the row.
  describeImage(store, {{0, INT_MIN, 1, INT_MAX}, 0, kOfxImageComponentAlpha, kOfxBitDepthByte}, middle);
  // With one byte per row and one per pixel, the offset equals the row's distance from y1.
  store.values[kOfxImagePropRowBytes] = {1};
  const OFX::Image image(store.handle());
  // y2 is exclusive, so INT_MAX - 1 is the last row inside the bounds.
  const auto* top = static_cast<const unsigned char*>(image.getPixelAddress(0, INT_MAX - 1));
  // The cast comes first so that the expected value, 4294967294, is not itself computed in int.
  EXPECT_EQ(top - middle, static_cast<std::ptrdiff_t>(INT_MAX) - 1 - INT_MIN);
}

TEST_F(ImageTest, ConstructorReadsEveryProperty) {
  // All four bounds differ, so a mixed-up coordinate would show in the checks below.
  describeImage(store, {{-1, -2, 3, 4}, -48, kOfxImageComponentRGB, kOfxBitDepthShort}, middle);
  // These edits must follow describeImage, which would overwrite them with its defaults.
  store.values[kOfxImageEffectPropPreMultiplication] = {std::string(kOfxImageUnPreMultiplied)};
  store.values[kOfxImagePropField] = {std::string("OfxFieldSingle")};
  store.values[kOfxImageEffectPropRenderScale] = {0.5, 0.25};
  const OFX::Image image(store.handle());
  EXPECT_EQ(image.getPixelDepth(), OFX::eBitDepthUShort);
  EXPECT_EQ(image.getPixelComponents(), OFX::ePixelComponentRGB);
  EXPECT_EQ(image.getPixelComponentCount(), 3);
  // Three components of two bytes each.
  EXPECT_EQ(image.getPixelBytes(), 6);
  EXPECT_EQ(image.getRowBytes(), -48);
  EXPECT_EQ(image.getBounds().y1, -2);
  EXPECT_EQ(image.getRegionOfDefinition().x2, 3);
  EXPECT_EQ(image.getPreMultiplication(), OFX::eImageUnPreMultiplied);
  // A bad field value is forgiven, while a bad premultiplication value makes construction throw,
  // as ReleasedWhenConstructionFails checks.
  EXPECT_EQ(image.getField(), OFX::eFieldNone) << "an unreadable field value reads as none";
  EXPECT_EQ(image.getRenderScale().y, 0.25);
  EXPECT_EQ(image.getUniqueIdentifier(), "frame-1");
  EXPECT_EQ(image.getPixelData(), middle);
}

TEST_F(ImageTest, ReleasedOnceWhenDestroyed) {
  describeImage(store, {{0, 0, 2, 2}, 8, kOfxImageComponentRGBA, kOfxBitDepthByte}, middle);
  { const OFX::Image image(store.handle()); }
  // Read after the inner scope has closed, so the destructor has already run.
  EXPECT_EQ(OfxTest::gFakeHost.imagesReleased, 1);
}

TEST_F(ImageTest, ReleasedWhenConstructionFails) {
  struct Case {
    const char* name;
    const char* property;
    OfxTest::PropertyValue value;
    // When set, the property is erased and value is ignored.
    bool remove;
  };
  const Case cases[] = {
      {"unknown premultiplication", kOfxImageEffectPropPreMultiplication, std::string("OfxImageBogus"),
       false},
      {"missing bounds", kOfxImagePropBounds, 0, true},
      {"missing data", kOfxImagePropData, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One fixture serves all rows, so without this reset the second row would count 2.
    OfxTest::gFakeHost.imagesReleased = 0;
    // Describing the store again brings back what the previous row erased or replaced.
    describeImage(store, {{0, 0, 2, 2}, 8, kOfxImageComponentRGBA, kOfxBitDepthByte}, middle);
    if (c.remove) {
      store.values.erase(c.property);
    } else {
      store.values[c.property] = {c.value};
    }
    // A constructor that throws gets no destructor call for its object, so the one release counted
    // below has to come from the construction path itself.
    EXPECT_ANY_THROW(OFX::Image image(store.handle()));
    EXPECT_EQ(OfxTest::gFakeHost.imagesReleased, 1);
  }
}

TEST_F(ImageTest, OpenCLMemIsTheImageWhenTheHostPassedOneElseTheBuffer) {
  alignas(16) unsigned char deviceImage[16] = {};
  struct Case {
    const char* name;
    void* openCLImage;  // nullptr: not set
    bool rowBytesSet;
    const void* expectedMem;
    int expectedRowBytes;  // 5 RGBA float pixels, packed: 80
  };
  // The bounds are 5 pixels wide (-2 to 3) at 16 bytes each, which gives the packed 80; the 96 of
  // the first row includes 16 bytes of padding and must be kept as given.
  const Case cases[] = {
      {"buffer with row bytes", nullptr, true, middle, 96},
      {"buffer without row bytes is packed", nullptr, false, middle, 80},
      {"image", deviceImage, false, deviceImage, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh set for each row, because describeImage does not remove an OpenCL image left by an
    // earlier one.
    FakePropertySet props;
    describeImage(props, {{-2, 1, 3, 4}, 96, kOfxImageComponentRGBA, kOfxBitDepthFloat}, middle);
    if (!c.rowBytesSet) props.values.erase(kOfxImagePropRowBytes);
    if (c.openCLImage) props.values[kOfxImageEffectPropOpenCLImage] = {c.openCLImage};
    const OFX::Image image(props.handle());
    EXPECT_EQ(image.getOpenCLMem(), c.expectedMem);
    EXPECT_EQ(image.isOpenCLImage(), c.openCLImage != nullptr);
    EXPECT_EQ(image.getOpenCLRowBytes(), c.expectedRowBytes);
  }
}

TEST_F(ImageTest, MissingRowBytesAreTolerated) {
  describeImage(store, {{0, 0, 2, 2}, 8, kOfxImageComponentRGBA, kOfxBitDepthByte}, middle);
  store.values.erase(kOfxImagePropRowBytes);
  const OFX::Image image(store.handle());
  EXPECT_EQ(image.getRowBytes(), 0);
  // With row bytes of 0 each row starts at the data pointer, so only the column counts: 1 * 4
  // bytes. Unlike getOpenCLRowBytes, getRowBytes does not fall back to the packed width, which
  // would give 8 + 4 = 12 here.
  EXPECT_EQ(static_cast<const unsigned char*>(image.getPixelAddress(1, 1)) - middle, 4);
}

}  // namespace
