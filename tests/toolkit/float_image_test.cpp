// FloatImage sizing: negative sizes count as 0 and every allocation starts at zero.
#include "float_image.h"

#include <gtest/gtest.h>

#include "ofxsImageEffect.h"

// The toolkit's objects carry the support layer, whose plug-in list this test binary defines
// as empty: it is not a plug-in.
namespace OFX::Plugin {
void getPluginIDs(PluginFactoryArray&) {}
}  // namespace OFX::Plugin

namespace {

TEST(FloatImage, AllocateClampsNegativeSizesAndZeroesEveryValue) {
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  };
  Tessaro::FloatImage image;
  for (const Case& c :
       {Case{3, 2, 3, 2}, Case{-4, 5, 0, 5}, Case{7, -1, 7, 0}, Case{0, 0, 0, 0}, Case{2, 2, 2, 2}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    if (!image.data.empty()) image.data[0] = 9.0f;  // a reused buffer must come back zeroed
    image.allocate(c.width, c.height);
    EXPECT_EQ(image.width, c.expectedWidth);
    EXPECT_EQ(image.height, c.expectedHeight);
    ASSERT_EQ(image.data.size(), static_cast<std::size_t>(c.expectedWidth * c.expectedHeight * 4));
    for (float v : image.data) EXPECT_EQ(v, 0.0f);
  }
}

}  // namespace
